#pragma once

// The role's activities, the reward tiers of its daily activity score, the day's time windows, and the
// collect-and-hand-in step that some activities have at an NPC. It lives across logins.

#include "gamebase/Articles.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Rows.h"
#include "gamebase/Singleton.h"

#include <array>
#include <optional>

namespace vx {
class obj_activityinf;
class rsp_activityinf;
class rsp_activityplan;
class rsp_dbdr_collect;
class rsp_dbdr_over;
class rsp_myactivity;
class rsp_recieve_myact;
} // namespace vx

struct VXGameObjActivityBase {
    virtual ~VXGameObjActivityBase() = default;
};

struct VXGameObjActivity_DBDR : VXGameObjActivityBase {
    int activityId = 0;
    std::string collectDesc;
    articleItem wanted;
    int status = 0;
    std::string overDesc;
    std::vector<VXGameArticlesItem> awards;
};

class VXGameObjActivityInfo {
public:
    enum Status { kNotOpenYet, kOpen }; // any other is over

    // Takes what the record carries.
    void apply(const vx::obj_activityinf& record);

    int getActivityId() const { return activityId_; }
    int getStatus() const { return status_; }
    // A moment in seconds since 1970: before the activity opens, its opening.
    int getRemainTime() const { return remainTime_; }
    int getMinLevel() const { return minLevel_; }
    int getMapId() const { return mapId_; }
    int getNpcId() const { return npcId_; }
    int getDoX() const { return doX_; }
    int getDoY() const { return doY_; }
    int getDoCount() const { return doCount_; }
    int getAllCount() const { return allCount_; }
    int getActValue() const { return actValue_; }
    int getAllActValue() const { return allActValue_; }
    int getImageType() const { return imageType_; }
    const std::string& getName() const { return name_; }

    // Null while no step is under way.
    VXGameObjActivityBase* getObjActivityBase() const { return step_.get(); }
    VXGameObjActivity_DBDR* getDbdr() const { return dynamic_cast<VXGameObjActivity_DBDR*>(step_.get()); }
    void setObjActivityBase(std::unique_ptr<VXGameObjActivityBase> step) { step_ = std::move(step); }

private:
    int activityId_ = 0;
    int status_ = kNotOpenYet;
    int remainTime_ = 0;
    int minLevel_ = 0;
    int mapId_ = 0;
    int npcId_ = 0;
    int doX_ = 0;
    int doY_ = 0;
    int doCount_ = 0;
    int allCount_ = 0;
    int actValue_ = 0;
    int allActValue_ = 0;
    int imageType_ = 0;
    std::string name_;
    std::unique_ptr<VXGameObjActivityBase> step_;
};

// A time window, in seconds since local midnight.
struct VXGameObjActivityPlan {
    int activityId = 0;
    int beginTick = 0;
    int endTick = 0;

    bool operator==(const VXGameObjActivityPlan&) const = default;
};

class VXGameActivityMgr : public Singleton<VXGameActivityMgr> {
public:
    // The observers of a kind are called until one returns false.
    // kActivities is called with a changed activity, or with the manager after a tier's reward: so its observers take
    // no argument.
    static constexpr RecordKey<std::nullptr_t> kActivities{0};
    static constexpr RecordKey<vx::rsp_dbdr_collect> kCollected{1};
    static constexpr RecordKey<vx::rsp_dbdr_over> kHandedIn{2};
    static constexpr RecordKey<vx::rsp_activityplan> kPlans{3};
    static constexpr int kObserverKinds = 4;
    static constexpr int kAnyBegin = -1;

    VXGameActivityMgr();

    template <class Record>
    Subscription appendDelegate(std::type_identity_t<Observer<Record>> delegate, RecordKey<Record> kind)
    {
        return observers_[kind.key].add(std::move(delegate).release());
    }
    void removeDelegate(const GameDelegateBase* delegate, int kind);

    // The two requests of a login. The first forgets all that was held for the last role.
    void onReqMyActivityInfos();
    void onReqActivityPlan();
    bool isComplete() const { return activitiesLoaded_ && plansLoaded_; }

    // The caller shows and closes the wait dialog.
    void onReqRecieveMyact(int tier);
    bool onReqDbdrCollect(int activityId);
    void onReqDbdrOver(int activityId);

    int getActiveCount() const { return static_cast<int>(activities_.size()); }
    // Null when there is none.
    VXGameObjActivityInfo* getInfoById(int activityId) const;
    VXGameObjActivityInfo* getInfoByIndex(int index) const;
    void removeActivityInfo(const VXGameObjActivityInfo* info);

    int getCurActValue() const { return actValue_; }
    int getStatusCount() const { return tiers_ ? static_cast<int>(tiers_->size()) : 0; }
    // 1 once the tier's reward is taken; 0 outside the list.
    int getStatusByIndex(int tier) const;
    bool hasActAward() const;

    const std::vector<VXGameObjActivityPlan>& getActivityPlans() const { return plans_; }
    int getActivityPlanCount() const { return static_cast<int>(plans_.size()); }
    // With kAnyBegin, the activity's earliest window. Null when there is none.
    const VXGameObjActivityPlan* getActivityPlan(int activityId, int beginTick) const;
    bool hasActivityPlan(int activityId, int beginTick) const { return getActivityPlan(activityId, beginTick); }
    // Both append: the windows that are open now; every window of the activities that are over for today.
    void getCurTimeActivityPlan(std::vector<VXGameObjActivityPlan>& plans) const;
    void getOverTimeActivityPlan(std::vector<VXGameObjActivityPlan>& plans) const;
    int getOverTimeActivityPlanCount() const;

private:
    struct Observers : ObserverListBase {
        using ObserverListBase::add;
        using ObserverListBase::invoke;
    };

    template <class Record>
    void notifyUntilFalse(RecordKey<Record> kind, const std::type_identity_t<Record>& record) const
    {
        observers_[kind.key].invoke(&record, true);
    }
    void notifyUntilFalse(RecordKey<std::nullptr_t> kind) const { observers_[kind.key].invoke(nullptr, true); }

    using Activities =
        RowIndex<std::vector<std::unique_ptr<VXGameObjActivityInfo>>, int (VXGameObjActivityInfo::*)() const>;
    static VXGameObjActivityInfo& apply(Activities& activities, const vx::obj_activityinf& record);
    void onRspMyActivity(const vx::rsp_myactivity& answer);
    void onRspActivityInf(const vx::rsp_activityinf& notice);
    void onRspRecieveMyact(const vx::rsp_recieve_myact& answer);
    void onRspDbdrCollect(const vx::rsp_dbdr_collect& answer);
    void onRspDbdrOver(const vx::rsp_dbdr_over& answer);
    void onRspActivityPlan(const vx::rsp_activityplan& answer);

    std::vector<std::unique_ptr<VXGameObjActivityInfo>> activities_;
    std::optional<std::vector<int>> tiers_; // the first answer fixes their number
    int actValue_ = 0;
    std::vector<VXGameObjActivityPlan> plans_;
    bool activitiesLoaded_ = false;
    bool plansLoaded_ = false;
    std::array<Observers, kObserverKinds> observers_;
    Handlers handlers_;
};
