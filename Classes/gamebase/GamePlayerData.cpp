#include "gamebase/GamePlayerData.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<GamePlayerDataPool::Factory>& factories()
{
    static std::vector<GamePlayerDataPool::Factory> registered;
    return registered;
}

} // namespace

GamePlayerDataPool::GamePlayerDataPool()
{
    for (const auto factory : factories())
        regDataPrototype(factory());
}

void GamePlayerDataPool::addFactory(Factory factory)
{
    factories().push_back(factory);
}

void GamePlayerDataPool::regDataPrototype(std::unique_ptr<GamePlayerData> prototype)
{
    const std::string typeName(prototype->getTypeName());
    prototypes_[typeName] = std::move(prototype);
}

std::unique_ptr<GamePlayerData> GamePlayerDataPool::createData(GamePlayer* player, std::string_view typeName) const
{
    const auto found = prototypes_.find(typeName);
    if (found == prototypes_.end())
        return nullptr;
    auto module = found->second->New();
    module->player_ = player;
    return module;
}

bool GamePlayerDataPool::foreach (const std::function<bool(std::string_view)>& visitor) const
{
    return std::ranges::all_of(prototypes_, [&](const auto& entry) { return visitor(entry.first); });
}
