/*
 * Keeps a remover for each living singleton, oldest first.
 */
#include "gamebase/Singleton.h"

#include <vector>

namespace {

std::vector<detail::RemoveSingleton>& alive()
{
    static auto* const removers = new std::vector<detail::RemoveSingleton>;
    return *removers;
}

} // namespace

void detail::noteSingletonMade(RemoveSingleton remove)
{
    alive().push_back(remove);
}

void detail::noteSingletonRemoved(RemoveSingleton remove)
{
    std::erase(alive(), remove);
}

void removeAllSingletons()
{
    // A remover takes itself off the list and a destructor may add others, so the end is read
    // afresh.
    while (!alive().empty())
        alive().back()();
}
