#pragma once

// Holds one value of each type that is asked for, so that features keep and share state
// without a common list of it. Nothing here is saved.

#include <map>
#include <memory>
#include <typeindex>

namespace sandbox {

class Scratch {
public:
    template <class T>
    T& get()
    {
        std::shared_ptr<void>& value = values_[typeid(T)];
        if (!value)
            value = std::make_shared<T>();
        return *static_cast<T*>(value.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> values_;
};

} // namespace sandbox
