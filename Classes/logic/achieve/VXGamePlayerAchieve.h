#pragma once

// The achievement module of the role: the tables of achievements, titles, point awards and plunder titles (all cached
// in "achieve.db"), the title that the role wears, and the next award that it may claim.

#include "gamebase/GamePlayerAchieve.h"
#include "gamebase/Handlers.h"
#include "gamebase/VXGameFightAttrSpan.h"

namespace vx {
class obj_myachieve_item;
class rsp_achieve;
class rsp_achieve_award;
class rsp_myachieve;
class rsp_plunder_title;
class rsp_updatemyachieve;
class rsq_myachieveaward;
class rsq_settitle;
} // namespace vx

class VXGamePlayerAchieveItem : public GamePlayerAchieveItem {
public:
    // A vx::obj_achieve::ACHIEVETYPE.
    int getAchieveType() const { return type_; }
    void setAchieveType(int type) { type_ = type; }
    // The points that it is worth.
    int getAchieveValue() const { return value_; }
    void setAchieveValue(int value) { value_ = value; }
    int getNeedNum() const { return needNum_; }
    void setNeedNum(int count) { needNum_ = count; }
    int getTitleId() const { return titleId_; }
    void setTitleId(int id) { titleId_ = id; }

private:
    int type_ = 0;
    int value_ = 0;
    int needNum_ = 0;
    int titleId_ = 0;
};

class VXGamePlayerTitleItem : public GamePlayerTitleItem {
public:
    VXGameFightAttrSpan fightSpan;
    VXGameFightAttrSpan fightSpanPercent;
};

struct VXGamePlayerAchieveAward {
    int index = 0; // from 1
    int needValue = 0;
    int boxId = 0;
};

struct VXGamePlunderTitleItem {
    int min = 0;
    int max = 0;
    std::string name;
};

class VXGamePlayerAchieve : public DataModule<VXGamePlayerAchieve, GamePlayerAchieve> {
public:
    static constexpr int kAllClaimed = -1;

    bool initDefaultValue() override;
    bool isComplete() const override;

    // All look-ups give null when there is none.
    const std::deque<VXGamePlayerAchieveItem>& getAchieves() const { return achieves_; }
    const VXGamePlayerAchieveItem* getAchieveItem(int achieveId) const;
    int getAchieveItemCountByType(int type) const;
    // The first sum above 0 is kept for good.
    int getAchieveTotalValue();
    int getFinishAchieveTotalValue() const;

    const std::deque<VXGamePlayerTitleItem>& getTitles() const { return titles_; }
    const VXGamePlayerTitleItem* getTitleItem(int titleId) const;
    // 0 is none.
    int getCurTitleId() const { return titleId_; }
    bool isCurUsingTitle(int titleId) const { return titleId == titleId_; }
    void reqUseTitle(int titleId);

    const VXGamePlayerAchieveAward* getAchieveAwardItem(int index) const;
    // Counts from 1, or is kAllClaimed.
    int getNextAwardIndex() const { return nextAward_; }
    // That of the last award once all are claimed; 0 when the index names no award.
    int getNextAwardNeedValue();
    // The awards that can be claimed now.
    int getAchieveCanDoCount() const;
    void reqAchieveAward(int index);

    const char* getPlunderTitle(int value) const;

private:
    void loadFromDb();
    void sortAwardList();
    void wearTitle(int titleId);
    void advanceAward();

    void onRspAchieveDB(const vx::rsp_achieve& answer);
    void onRspMyAchieve(const vx::rsp_myachieve& answer);
    void onRspUpDateMyAchieve(const vx::rsp_updatemyachieve& notice);
    void onRspAchieveAward(const vx::rsq_myachieveaward& answer);
    void onRspTitle(const vx::rsq_settitle& answer);
    void onRspPlunderTitle(const vx::rsp_plunder_title& answer);
    void onRspAchieveAwardList(const vx::rsp_achieve_award& answer);

    std::deque<VXGamePlayerAchieveItem> achieves_;
    std::deque<VXGamePlayerTitleItem> titles_;
    GrowingRowIndex<std::deque<VXGamePlayerAchieveItem>, int (GamePlayerAchieveItem::*)() const> achieveIndex_{
        achieves_, &GamePlayerAchieveItem::getAchieveId};
    GrowingRowIndex<std::deque<VXGamePlayerTitleItem>, int (GamePlayerTitleItem::*)() const> titleIndex_{
        titles_, &GamePlayerTitleItem::getTitleId};
    std::vector<VXGamePlunderTitleItem> plunderTitles_;
    std::vector<VXGamePlayerAchieveAward> awards_;
    int titleId_ = 0;
    int nextAward_ = 1;
    int totalValue_ = 0;
    bool achievesLoaded_ = false;
    bool progressLoaded_ = false;
    bool plunderLoaded_ = false;
    bool awardsLoaded_ = false;
    Handlers handlers_;
};
