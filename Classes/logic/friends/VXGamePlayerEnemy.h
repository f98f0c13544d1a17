#pragma once

// The game's enemy list, whose entries have a profile and keep their private messages.

#include "gamebase/gm_friend/GamePlayerEnemy.h"
#include "logic/friends/BuddyDetails.h"

class VXGamePlayerEnemyItem : public GamePlayerEnemyItem, public BuddyDetails {
private:
    void parseData(const std::string& bytes) override;
};

class VXGamePlayerEnemy : public DataModule<VXGamePlayerEnemy, GamePlayerEnemy> {
public:
    VXGamePlayerEnemyItem* getEnemy(int index) const;
    VXGamePlayerEnemyItem* getEnemyById(int userId, int playerId) const;

private:
    std::unique_ptr<GamePlayerEnemyItem> createEnemyItem() const override;
};
