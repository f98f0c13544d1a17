/*
 * Registers one object's handlers with the hub and remembers their type names, so that clear() can
 * withdraw those still its own.
 */
#include "gamebase/Handlers.h"

#include "gamebase/GameManager.h"

#include <algorithm>

void Handlers::clear()
{
    for (const std::string& typeName : std::exchange(typeNames_, {}))
        unregister(typeName);
}

void Handlers::add(std::string typeName, DelegatePtr delegate)
{
    GameManager* hub = GameManager::getInstance();
    if (!hub)
        return;

    if (std::ranges::find(typeNames_, typeName) == typeNames_.end())
        typeNames_.push_back(typeName);
    hub->regMsgHandler(typeName, std::move(delegate));
}

void Handlers::remove(const std::string& typeName)
{
    std::erase(typeNames_, typeName);
    unregister(typeName);
}

void Handlers::unregister(const std::string& typeName) const
{
    GameManager* hub = GameManager::getInstance();
    const GameDelegateBase* registered = hub ? hub->findMsgHandler(typeName) : nullptr;
    // on() builds each delegate with this object as its target, so a different target means
    // another owner has since taken the type.
    if (registered && registered->GetObject() == this)
        hub->removeAndDestroyMsgHandler(typeName);
}
