#pragma once

// Counted objects. `make<T>()` hands a new object to a pool that is drained after every frame; whoever
// wants it for longer holds a `Ref<T>` (a parent holds its children that way). Main thread only.

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++references_; }
    // Dropping the last reference destroys the object at once.
    void release();
    int referenceCount() const { return references_; }

    // Expires when the object's destruction begins.
    std::weak_ptr<void> lifetime() const;

    static int liveCount();

private:
    // The first reference is the maker's, so that a constructor may already hand out others.
    int references_ = 1;
    mutable std::shared_ptr<void> lifetime_;
};

// Keeps an object alive. T may be incomplete wherever the Ref is only copied or destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : pointer_(object), counted_(object) { hold(); }
    Ref(const Ref& other) : pointer_(other.pointer_), counted_(other.counted_) { hold(); }
    Ref(Ref&& other) noexcept { swap(other); }
    ~Ref()
    {
        if (counted_)
            counted_->release();
    }

    Ref& operator=(Ref other) noexcept
    {
        swap(other);
        return *this;
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    operator T*() const { return pointer_; }
    void reset() { *this = nullptr; }

private:
    void hold()
    {
        if (counted_)
            counted_->retain();
    }

    void swap(Ref& other) noexcept
    {
        std::swap(pointer_, other.pointer_);
        std::swap(counted_, other.counted_);
    }

    T* pointer_ = nullptr;
    Object* counted_ = nullptr;
};

// Points at an object without keeping it alive, and reads as null once it is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : pointer_(object), lifetime_(object ? object->lifetime() : std::weak_ptr<void>()) {}

    T* get() const { return lifetime_.expired() ? nullptr : pointer_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    T* pointer_ = nullptr;
    std::weak_ptr<void> lifetime_;
};

// Holds a reference to `object` until the pool is next drained.
void keepForFrame(Object* object);
void drainPool();

// The one way to construct an object. A `create` whose initialiser fails just returns null:
//     auto* dialog = engine::make<Dialog>(level);
//     return dialog->initSelf(title) ? dialog : nullptr;
template <class T, class... Args>
T* make(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    keepForFrame(object);
    object->release();
    return object;
}

} // namespace engine
