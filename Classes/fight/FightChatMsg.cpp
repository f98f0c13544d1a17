#include "fight/FightChatMsg.h"

FightChatMsg* FightChatMsg::create(const GameRoomChatMsg& message, int slot)
{
    auto* bubble = engine::make<FightChatMsg>();
    return bubble->initItem(message, slot) ? bubble : nullptr;
}

bool FightChatMsg::initItem(const GameRoomChatMsg&, int)
{
    return true;
}

void FightChatMsg::onActionBack()
{
    stopAllActions();
    removeFromParent(true);
}
