#pragma once

// One list of observers per key, where each key reports a record of its own type.

#include "gamebase/Observers.h"

class FarmObservers {
public:
    Subscription add(int key, DelegatePtr delegate) { return lists_[key].add(std::move(delegate)); }

    bool remove(const GameDelegateBase* delegate)
    {
        return std::ranges::any_of(lists_, [&](auto& entry) { return entry.second.remove(delegate); });
    }

    void notify(int key, const void* record) { lists_[key].invoke(record, false); }

private:
    struct List : ObserverListBase {
        using ObserverListBase::invoke;
    };

    std::map<int, List> lists_;
};
