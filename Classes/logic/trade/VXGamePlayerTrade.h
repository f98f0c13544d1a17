#pragma once

// The game's market module.

#include "logic/trade/GamePlayerTrade.h"

using VXGamePlayerTradeItem = GamePlayerTradeItem;

class VXGamePlayerTrade : public DataModule<VXGamePlayerTrade, GamePlayerTrade> {
public:
    // No loading step starts this module, so a role's instance listens from the moment it is made.
    std::unique_ptr<GamePlayerData> New() const override;

    // Trading is never barred.
    bool canOperate() const { return true; }
    // How many of the listings held are the role's own.
    int findMyTradeCount() const;
};
