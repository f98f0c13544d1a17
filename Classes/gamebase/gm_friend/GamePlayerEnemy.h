#pragma once

// The players whom the server lists as the role's enemies. The game uses VXGamePlayerEnemy.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/gm_friend/GameBuddy.h"

namespace gm {
class rsp_delenemy;
class rsp_enemy;
class rsp_sync_enemy;
} // namespace gm

class GamePlayerEnemyItem : public GameBuddy {};

class GamePlayerEnemy : public DataModule<GamePlayerEnemy> {
public:
    static constexpr std::string_view kTypeName = "DATA_ENEMY";

    enum class Change { Added = 1, Deleted, Updated };

    bool initDefaultValue() override;

    // In the order of arrival. Null when there is none.
    int getEnemyItemCount() const { return entries_.size(); }
    GamePlayerEnemyItem* getEnemy(int index) const { return entries_.at(index); }
    GamePlayerEnemyItem* getEnemyById(int userId, int playerId) const { return entries_.find(userId, playerId); }

    bool reqDelEnemy(int userId, int playerId);

    // The observers get the Change of each push.
    Subscription regObserver(Observer<Change> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

protected:
    virtual std::unique_ptr<GamePlayerEnemyItem> createEnemyItem() const;

private:
    void onRespRoster(const gm::rsp_enemy& answer);
    void onRespSyncRoster(const gm::rsp_sync_enemy& notice);
    void rspDelEnemy(const gm::rsp_delenemy& answer);
    void onAddEnemyItem(const gm::ObjBuddy& buddy);
    void onDeleteEnemy(const gm::ObjBuddy& buddy);
    void onUpdateEnemy(const gm::ObjBuddy& buddy);

    PlayerList<GamePlayerEnemyItem> entries_;
    ObserverList<Change> observers_;
    Handlers handlers_;
};
