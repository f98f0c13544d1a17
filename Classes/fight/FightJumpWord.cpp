#include "fight/FightJumpWord.h"

FightJumpWord* FightJumpWord::create(int kind, std::string_view text, int a, int b)
{
    auto* word = engine::make<FightJumpWord>();
    return word->initItem(kind, text, a, b) ? word : nullptr;
}

bool FightJumpWord::initItem(int kind, std::string_view, int, int)
{
    kind_ = kind;
    return true;
}

void FightJumpWord::destroySelf()
{
    stopAllActions();
    removeFromParent(true);
}
