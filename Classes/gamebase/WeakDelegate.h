#pragma once

// A delegate for a node that its holder may outlive, as the hub and the account outlive the login scene. Once the node
// is gone it does nothing.

#include "engine/Object.h"
#include "gamebase/GameDelegate.h"

template <class T, class Record>
TypedDelegate<const Record&> MakeWeakDelegate(T* target, void (T::*method)(const Record&))
{
    return MakeDelegate([weak = engine::WeakRef<T>(target), method](const Record& record) {
        if (const engine::Ref<T> alive = weak.get())
            (alive.get()->*method)(record);
    });
}
