#pragma once

// The shape of every manager: made by the first getInstance(), ended by removeSelf().
//
//     class VXGameBuffMgr : public Singleton<VXGameBuffMgr> { ... };

// Ends every singleton that is alive, the youngest first.
void removeAllSingletons();

namespace detail {
using RemoveSingleton = void (*)();
void noteSingletonMade(RemoveSingleton remove);
void noteSingletonRemoved(RemoveSingleton remove);
} // namespace detail

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* getInstance()
    {
        if (!instance_) {
            instance_ = new T;
            detail::noteSingletonMade(&removeSelf);
        }
        return instance_;
    }

    // The instance if there is one; never makes it.
    static T* existing() { return instance_; }

    static void removeSelf()
    {
        if (!instance_)
            return;
        detail::noteSingletonRemoved(&removeSelf);
        // Cleared last, so that a destructor which reaches for the instance does not make another.
        delete instance_;
        instance_ = nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // Not a smart pointer: the order of teardown is the application's, not that of static destructors.
    static inline T* instance_ = nullptr;
};
