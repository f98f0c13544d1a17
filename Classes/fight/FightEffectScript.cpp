#include "fight/FightEffectScript.h"

std::optional<std::vector<FightEffectElement>> parseFightEffectScript(std::string_view)
{
    return std::nullopt;
}

std::vector<int> fightScriptNumbers(std::string_view)
{
    return {};
}
