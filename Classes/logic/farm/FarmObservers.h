/*
 * Keeps delegates without their record type and relies on the typed key given to add and notify to
 * pair them with the right record.
 */
#pragma once

// One list of observers per key, where each key reports a record of its own type.

#include "gamebase/Observers.h"

class FarmObservers {
public:
    // The number alone picks the list, so within one FarmObservers two keys with the same number
    // must name the same Record.
    template <class Record>
    Subscription add(RecordKey<Record> key, std::type_identity_t<Observer<Record>> delegate)
    {
        return lists_[key.key].add(std::move(delegate).release());
    }

    bool remove(const GameDelegateBase* delegate)
    {
        return std::ranges::any_of(lists_, [&](auto& entry) { return entry.second.remove(delegate); });
    }

    template <class Record>
    void notify(RecordKey<Record> key, const std::type_identity_t<Record>& record)
    {
        lists_[key.key].invoke(&record, false);
    }
    void notify(RecordKey<std::nullptr_t> key) { lists_[key.key].invoke(nullptr, false); }

private:
    struct List : ObserverListBase {
        using ObserverListBase::add;
        using ObserverListBase::invoke;
    };

    std::map<int, List> lists_;
};
