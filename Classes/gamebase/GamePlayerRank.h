#pragma once

// What a row of a ranking is in any game. The role's module is always a VXGamePlayerRank.

#include "gamebase/GamePlayerData.h"

struct GamePlayerRankPlayer {
    int userId = 0;
    int playerId = 0;
    std::string nickname;
    int position = 0; // from 0
};

struct GamePlayerRankPet {
    std::string nickname;
};

class GamePlayerRank : public GamePlayerData {
public:
    static constexpr std::string_view kTypeName = "DATA_RANK";

    virtual void clearData() = 0;
};
