#pragma once

// The base of the interfaces through which a widget reports to its owner or asks it for data. A widget does not keep
// its delegate alive and never calls one that is gone, so nobody has to unregister.

#include "engine/Object.h"

#include <memory>

namespace engine {

class Delegate {
public:
    Delegate() = default;
    Delegate(const Delegate&) = delete;
    Delegate& operator=(const Delegate&) = delete;

protected:
    virtual ~Delegate() = default;

private:
    template <class>
    friend class DelegateRef;

    std::shared_ptr<void> delegateLifetime_ = std::make_shared<char>();
};

template <class Interface>
class DelegateRef {
public:
    DelegateRef() = default;
    DelegateRef(Interface* delegate) : delegate_(delegate), object_(dynamic_cast<Object*>(delegate))
    {
        // A counted object counts as gone from the start of its destruction.
        if (Object* object = dynamic_cast<Object*>(delegate))
            lifetime_ = object->lifetime();
        else if (delegate)
            lifetime_ = delegate->delegateLifetime_;
    }

    Interface* get() const { return lifetime_.expired() ? nullptr : delegate_; }

    // A counted delegate lives until the call returns. One that is gone answers with an empty value.
    template <class Result, class Base, class... Parameters, class... Arguments>
    Result call(Result (Base::*method)(Parameters...), Arguments&&... arguments) const
    {
        if (!get())
            return Result();
        const Ref<Object> held = object_;
        return (delegate_->*method)(std::forward<Arguments>(arguments)...);
    }

private:
    Interface* delegate_ = nullptr;
    Object* object_ = nullptr;
    std::weak_ptr<void> lifetime_;
};

} // namespace engine
