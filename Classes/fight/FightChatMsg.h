#pragma once

// The speech bubble over a fighter whose player chats during the battle. It goes by itself after 4 s.

#include "engine/Node.h"

struct GameRoomChatMsg;

class FightChatMsg : public engine::Node {
public:
    static constexpr float kLifeSeconds = 4;

    static FightChatMsg* create(const GameRoomChatMsg& message, int slot);
    void onActionBack();

private:
    bool initItem(const GameRoomChatMsg& message, int slot);
};
