#pragma once

// A counted list of counted objects, for the places where a script hands over several nodes at once.

#include "engine/Object.h"

#include <vector>

namespace engine {

class Array : public Object {
public:
    static Array* create() { return make<Array>(); }

    void addObject(Object* object)
    {
        if (object)
            objects_.emplace_back(object);
    }
    int count() const { return static_cast<int>(objects_.size()); }
    // Null outside the list.
    Object* objectAtIndex(int index) const
    {
        return index >= 0 && index < count() ? objects_[static_cast<std::size_t>(index)].get() : nullptr;
    }
    void removeAllObjects() { objects_.clear(); }

    // The objects of one class, in order.
    template <class T>
    std::vector<T*> objectsOf() const
    {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (auto* typed = dynamic_cast<T*>(object.get()))
                found.push_back(typed);
        }
        return found;
    }

private:
    std::vector<Ref<Object>> objects_;
};

} // namespace engine
