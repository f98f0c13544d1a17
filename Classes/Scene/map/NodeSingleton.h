#pragma once

// Keeps the one instance of a node class, and lets it go with the other singletons.

#include "engine/Object.h"
#include "gamebase/Singleton.h"

template <class T>
struct NodeSingleton : Singleton<NodeSingleton<T>> {
    static T* find() { return NodeSingleton::existing() ? NodeSingleton::existing()->node.get() : nullptr; }
    static T* keep(T* instance) { return NodeSingleton::getInstance()->node = instance; }

    // So that the node's destructor does not find it.
    ~NodeSingleton() { node.reset(); }

    engine::Ref<T> node;
};
