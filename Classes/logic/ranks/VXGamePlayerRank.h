#pragma once

// The four rankings of the ranking screen: by level, by fight value, of pets and of the quiz.

#include "gamebase/GamePlayerRank.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

namespace vx {
class rsp_rank_all;
}

struct VXGamePlayerRankPlayer : GamePlayerRankPlayer {
    int level = 0;
    int phyle = 0;
    int fightValue = 0;
};

struct VXGamePlayerRankPet : GamePlayerRankPet {
    int quality = 0;
    int level = 0;
    int fightValue = 0;
    std::string ownerName;
    int position = 0;
};

struct VXGamePlayerRankDt {
    int userId = 0;
    int playerId = 0;
    int position = 0;
    int rank = 0;
    int rightNum = 0;
    std::string name;
    int level = 0;
    std::string title;
};

class VXGamePlayerRank : public DataModule<VXGamePlayerRank, GamePlayerRank> {
public:
    bool initDefaultValue() override;
    void clearData() override;
    // Empties the rankings and asks for them again.
    void onReqRankData();

    int getLevelRankCount() const { return static_cast<int>(byLevel_.size()); }
    int getFightValueRankCount() const { return static_cast<int>(byFightValue_.size()); }
    int getPetRankCount() const { return static_cast<int>(pets_.size()); }
    int getDtRankCount() const { return static_cast<int>(quiz_.size()); }

    // Null outside the list. Valid until the next request or answer.
    const VXGamePlayerRankPlayer* getLevelRankItem(int index) const;
    const VXGamePlayerRankPlayer* getFightValueRankItem(int index) const;
    const VXGamePlayerRankPet* getPetRankItem(int index) const;
    const VXGamePlayerRankDt* getDtRankItem(int index) const;

    // The own place, from 1; 0 for a role that is not listed.
    int getSelfLevelRank() const;
    int getSelfFightValueRank() const;
    int getSelfPetRank() const;
    int getSlefDtRank() const;

    // Called, with nothing, after each answer.
    Subscription setObserver(Observer<std::nullptr_t> delegate) { return observer_.set(std::move(delegate)); }

private:
    void onRspRankData(const vx::rsp_rank_all& answer);

    std::vector<VXGamePlayerRankPlayer> byLevel_;
    std::vector<VXGamePlayerRankPlayer> byFightValue_;
    std::vector<VXGamePlayerRankPet> pets_;
    std::vector<VXGamePlayerRankDt> quiz_;
    ObserverSlot<> observer_;
    Handlers handlers_;
};
