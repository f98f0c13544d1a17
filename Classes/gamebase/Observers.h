#pragma once

// How the model tells the screens of a change: a list of observers, a single slot, and slots by key. They own their
// delegates. During a call, observers may be added (they hear the next report), removed or replaced, and the holder
// itself may be destroyed. `Record` is what the observers are invoked with; a callee that takes anything else does not
// compile, so a holder takes `Observer<Record>` where it passes a delegate on to its list.
//
//     // the holder
//     Subscription appendObserver(Observer<vx::rsp_buff> delegate) { return observers_.add(std::move(delegate)); }
//     bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }
//     observers_.notify(answer);
//
//     // a dialog, whose registrations end when it closes
//     registrations() += VXGameBuffMgr::getInstance()->appendObserver(MakeDelegate(this, &DialogBuff::onBuffExpired));
//
//     // any other owner, with a member `Subscriptions subscriptions_`
//     subscriptions_ += VXGameBuffMgr::getInstance()->appendObserver(MakeDelegate(this, &CCHeadItem::onBuffExpired));

#include "gamebase/GameDelegate.h"

#include <algorithm>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

// Ends a registration when it is destroyed or assigned to. Harmless once the registration, or its holder, is gone.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<DelegatePtr> place) : place_(std::move(place)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { end(); }

    void end();
    // Leaves the registration to its holder, and returns the delegate by which it can be removed.
    const GameDelegateBase* detach();
    // Null once the registration has ended.
    const GameDelegateBase* delegate() const;

private:
    std::weak_ptr<DelegatePtr> place_;
};

class Subscriptions {
public:
    void operator+=(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    void clear() { subscriptions_.clear(); }

private:
    std::vector<Subscription> subscriptions_;
};

// A delegate whose callee hears `Record` (see `Hears`), or null.
template <class Record>
class Observer {
public:
    Observer(std::nullptr_t) {}
    template <class Parameter>
    requires Hears<Parameter, Record> Observer(TypedDelegate<Parameter> delegate)
        : delegate_(std::move(delegate).release())
    {
    }

    DelegatePtr release() && { return std::move(delegate_); }

private:
    DelegatePtr delegate_;
};

// A key whose observer hears a record of its own type, for a holder whose keys report different records.
template <class Record, class Key = int>
struct RecordKey {
    Key key;

    constexpr operator Key() const { return key; }
};

// The part of ObserverList that does not depend on the record. A null delegate is ignored.
class ObserverListBase {
public:
    ObserverListBase() = default;
    ObserverListBase(ObserverListBase&&) = default;
    ObserverListBase& operator=(ObserverListBase&&) = default;

    // False when the list does not hold it.
    bool remove(const GameDelegateBase* delegate);
    void clear() { places_.clear(); }
    bool empty() const;

protected:
    Subscription add(DelegatePtr delegate) { return insert(std::move(delegate), false); }
    Subscription addFront(DelegatePtr delegate) { return insert(std::move(delegate), true); }
    // False when an observer returned false.
    bool invoke(const void* record, bool stopAtFalse) const;

private:
    Subscription insert(DelegatePtr delegate, bool atFront);

    // A place whose registration has ended is empty until the next insertion sweeps it away.
    std::vector<std::shared_ptr<DelegatePtr>> places_;
};

template <class Record = std::nullptr_t>
class ObserverList : public ObserverListBase {
public:
    Subscription add(Observer<Record> delegate) { return ObserverListBase::add(std::move(delegate).release()); }
    Subscription addFront(Observer<Record> delegate)
    {
        return ObserverListBase::addFront(std::move(delegate).release());
    }

    // Calls all, in order.
    void notify(const Record& record) const { invoke(&record, false); }
    void notify() const { invoke(nullptr, false); }
    // Stops at the first that returns false, and then returns false.
    bool notifyUntilFalse(const Record& record) const { return invoke(&record, true); }
};

// At most one observer; a new one replaces the old, whose subscription then means nothing.
template <class Record = std::nullptr_t>
class ObserverSlot : private ObserverListBase {
public:
    Subscription set(Observer<Record> delegate) { return replace(std::move(delegate).release()); }

    using ObserverListBase::clear;
    using ObserverListBase::empty;
    using ObserverListBase::remove;

    // The observer's result; true without one.
    bool notify(const Record& record) const { return invoke(&record, false); }
    bool notify() const { return invoke(nullptr, false); }

private:
    template <class, class>
    friend class KeyedObservers;

    Subscription replace(DelegatePtr delegate)
    {
        clear();
        return add(std::move(delegate));
    }
    // Only for a key that carries its record's type.
    template <class Other>
    bool notifyWith(const Other& record) const
    {
        return invoke(&record, false);
    }
};

// One slot per key.
template <class Key, class Record = std::nullptr_t>
class KeyedObservers {
public:
    Subscription set(const Key& key, Observer<Record> delegate) { return slots_[key].set(std::move(delegate)); }
    template <class Other>
    Subscription set(RecordKey<Other, Key> key, std::type_identity_t<Observer<Other>> delegate)
    {
        return slots_[key.key].replace(std::move(delegate).release());
    }

    // Searches the keys in ascending order.
    bool remove(const GameDelegateBase* delegate)
    {
        return std::ranges::any_of(slots_, [&](auto& entry) { return entry.second.remove(delegate); });
    }

    void clear(const Key& key) { slots_.erase(key); }
    void clear() { slots_.clear(); }
    bool has(const Key& key) const { return slots_.contains(key) && !slots_.at(key).empty(); }

    // The observer's result; true without one.
    bool notify(const Key& key, const Record& record) const { return !has(key) || slots_.at(key).notify(record); }
    bool notify(const Key& key) const { return !has(key) || slots_.at(key).notify(); }

    // For a holder whose keys each report a record of their own type.
    template <class Other>
    bool notifyWith(RecordKey<Other, Key> key, const std::type_identity_t<Other>& record) const
    {
        return !has(key.key) || slots_.at(key.key).notifyWith(record);
    }

private:
    std::map<Key, ObserverSlot<Record>> slots_;
};
