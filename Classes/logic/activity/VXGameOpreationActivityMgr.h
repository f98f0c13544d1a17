#pragma once

// The time-limited events that the server runs for the role, each behind a button of the main menu, and the recipes
// of those that offer exchanges.

#include "gamebase/Articles.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <deque>
#include <set>

namespace vx {
class obj_myoptact;
class rsp_myoptact;
class rsp_opt_synthesis;
} // namespace vx

struct VXGamePluteRewardData {
    int getRank() const { return rank; }
    int getBoxId() const { return boxId; }

    int rank = 0;
    int boxId = 0;
};

class VXGameObjMyOptAct {
public:
    explicit VXGameObjMyOptAct(const vx::obj_myoptact& record);

    int getOptId() const { return optId_; }
    int getButtonId() const { return buttonId_; }
    int getStatus() const { return status_; }
    bool isOn() const { return status_ == 1; }
    // Not 0 for an exchange activity.
    int getOptType() const { return type_; }
    const std::string& getoptname() const { return name_; }
    void setoptname(std::string_view name) { name_ = name; }
    // A serialised record, whose type depends on the activity.
    const std::string& getOptData() const { return data_; }

    int getBeginTime() const { return beginTime_; }
    int getEndTime() const { return endTime_; }
    // Local time, as "2024/5/15 12:00:00".
    const std::string& getBeginTimeString() const { return beginText_; }
    const std::string& getEndTimeString() const { return endText_; }
    void setBeginTime(int time);
    void setEndTime(int time);

    // Null when exactly that rank has no reward.
    const VXGamePluteRewardData* getPluteRewardDataByRank(int rank) const;

private:
    void parseRankRewards();

    int optId_;
    int buttonId_;
    int status_;
    int type_;
    std::string name_;
    std::string data_;
    int beginTime_ = 0;
    int endTime_ = 0;
    std::string beginText_;
    std::string endText_;
    std::map<int, VXGamePluteRewardData> rankRewards_;
};

struct VXGameOptSynthesisObj {
    static constexpr int kUnlimited = -1;

    int getSynthesisId() const { return synthesisId; }
    void setSynthesisId(int id) { synthesisId = id; }
    int getMaxCount() const { return maxCount; }
    void setMaxCount(int count) { maxCount = count; }
    // A material; null outside the list.
    const VXGameArticlesItem* getArticlesItem(int index) const;

    int synthesisId = 0;
    int maxCount = 0;
    VXGameArticlesItem target;
    std::vector<VXGameArticlesItem> costs;
};

struct VXGameOptSynthesisData {
    int getOptId() const { return optId; }
    void setOptId(int id) { optId = id; }

    int optId = 0;
    std::vector<VXGameOptSynthesisObj> recipes;
};

class VXGameOpreationActivityMgr : public Singleton<VXGameOpreationActivityMgr> {
public:
    enum Event { kRecipesArrived = 55 };

    VXGameOpreationActivityMgr();

    // The request of a login. It forgets what a login that broke off has left here.
    void onReqMyOptAct();
    bool isComplete() const { return loaded_; }

    // What is missing is null, 0 or empty.
    int getObjMyOptActCount() const { return static_cast<int>(activities_.size()); }
    const VXGameObjMyOptAct* findObjMyOptActByIndex(int index) const;
    const VXGameObjMyOptAct* findObjMyOptAct(int optId) const;
    const VXGameObjMyOptAct* findObjMyOptByButtonId(int buttonId) const;
    std::string getBeginTimeString(int optId) const;
    std::string getEndTimeString(int optId) const;

    // Shows no wait dialog, though the answer closes one. A recipe is valid until the next such answer.
    void onReqOptSynthesis(int optId);
    bool isOptSynCompleteById(int optId) const { return withRecipes_.contains(optId); }
    int getOptSynthesisAmount(int optId) const;
    const VXGameOptSynthesisObj* getOptSynthesisObj(int optId, int index) const;
    const VXGameOptSynthesisData* getOptSynData(int optId) const;
    static const VXGameOptSynthesisObj* getOptSynObj(const VXGameOptSynthesisData* list, int synthesisId);
    static const VXGameArticlesItem* getOptSynObjArt(const VXGameOptSynthesisObj* recipe, int articleId);

    // The observers get kRecipesArrived.
    Subscription regObserver(Observer<Event> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void onRspMyOptAct(const vx::rsp_myoptact& answer);
    void onRspOptSynthesis(const vx::rsp_opt_synthesis& answer);

    bool loaded_ = false;
    std::deque<VXGameObjMyOptAct> activities_;
    std::set<int> withRecipes_;
    std::vector<VXGameOptSynthesisData> recipeLists_;
    ObserverList<Event> observers_;
    Handlers handlers_;
};
