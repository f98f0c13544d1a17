/*
 * Merges the server's activity records into rows owned by the manager, answers queries on them and
 * tells observers what changed. A login clears the rows and asks for the activities and the time
 * windows; the answers arrive at handlers registered in the constructor. A record updates the row
 * with its id or adds one, so partial notices and full lists go through the same code. The NPC
 * step is built by the collect answer and filled in by the hand-in answer, which does nothing
 * unless that step exists.
 */
#include "logic/activity/VXGameActivityMgr.h"

#include "engine/Environment.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_activity.pb.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Plan = VXGameObjActivityPlan;

// One tier is reached per full 20 points, so 45 points reach 45 / 20 = 2 tiers.
constexpr int kPointsPerTier = 20;
constexpr int kTierTaken = 1;

// Turns the server's clock into the unit of the plans' ticks, so that the two compare directly:
// 13:05:09 gives 13 * 3600 + 5 * 60 + 9 = 47109.
int timeOfDay()
{
    const std::tm now = engine::toLocalTime(GameComm::getCurServerTime());
    return now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
}

template <class Request>
bool sendForActivity(int activityId)
{
    auto request = ownRequest<Request>();
    request.set_activityid(activityId);
    return send(request);
}

} // namespace

// A field that the record lacks keeps its held value, so a notice with only an id and a status
// leaves the name, the place and the counts alone. The NPC step is not part of a record and stays
// as well.
void VXGameObjActivityInfo::apply(const vx::obj_activityinf& record)
{
    activityId_ = record.activityid();
    if (record.has_status())
        status_ = record.status();
    if (record.has_remaintime())
        remainTime_ = record.remaintime();
    if (record.has_minlevel())
        minLevel_ = record.minlevel();
    if (record.has_mapid())
        mapId_ = record.mapid();
    if (record.has_npcid())
        npcId_ = record.npcid();
    if (record.has_dox())
        doX_ = record.dox();
    if (record.has_doy())
        doY_ = record.doy();
    if (record.has_docount())
        doCount_ = record.docount();
    if (record.has_allcount())
        allCount_ = record.allcount();
    if (record.has_actvalue())
        actValue_ = record.actvalue();
    if (record.has_allactvalue())
        allActValue_ = record.allactvalue();
    if (record.has_imagetype())
        imageType_ = record.imagetype();
    if (record.has_actname())
        name_ = record.actname();
}

VXGameActivityMgr::VXGameActivityMgr()
{
    handlers_.on(this, &VXGameActivityMgr::onRspMyActivity);
    handlers_.on(this, &VXGameActivityMgr::onRspRecieveMyact);
    handlers_.on(this, &VXGameActivityMgr::onRspActivityInf);
    handlers_.on(this, &VXGameActivityMgr::onRspDbdrCollect);
    handlers_.on(this, &VXGameActivityMgr::onRspDbdrOver);
    handlers_.on(this, &VXGameActivityMgr::onRspActivityPlan);
}

void VXGameActivityMgr::removeDelegate(const GameDelegateBase* delegate, int kind)
{
    if (auto* list = rowAt(observers_, kind))
        list->remove(delegate);
}

// The held rows are destroyed before the request goes out, so pointers from getInfoById end here.
// Resetting the tiers, rather than emptying their list, lets the next answer set their number
// anew.
void VXGameActivityMgr::onReqMyActivityInfos()
{
    activitiesLoaded_ = false;
    activities_.clear();
    tiers_.reset();
    actValue_ = 0;
    send(ownRequest<vx::req_myactivity>());
}

// The old windows stay readable until an answer brings new ones; meanwhile isComplete is false.
void VXGameActivityMgr::onReqActivityPlan()
{
    plansLoaded_ = false;
    send(ownRequest<vx::req_activityplan>());
}

// The tier is a position from 0, the way onRspRecieveMyact reads it back from the answer.
void VXGameActivityMgr::onReqRecieveMyact(int tier)
{
    auto request = ownRequest<vx::req_recieve_myact>();
    request.set_actseq(tier);
    send(request);
}

bool VXGameActivityMgr::onReqDbdrCollect(int activityId)
{
    return sendForActivity<vx::req_dbdr_collect>(activityId);
}

void VXGameActivityMgr::onReqDbdrOver(int activityId)
{
    sendForActivity<vx::req_dbdr_over>(activityId);
}

VXGameObjActivityInfo* VXGameActivityMgr::getInfoById(int activityId) const
{
    return ownedBy(findRow(activities_, &VXGameObjActivityInfo::getActivityId, activityId));
}

VXGameObjActivityInfo* VXGameActivityMgr::getInfoByIndex(int index) const
{
    return ownedBy(rowAt(activities_, index));
}

// Compares addresses and destroys the row: the caller's pointer is dead afterwards, and the rows
// behind it move up one position for getInfoByIndex.
void VXGameActivityMgr::removeActivityInfo(const VXGameObjActivityInfo* info)
{
    std::erase_if(activities_, [info](const auto& held) { return held.get() == info; });
}

int VXGameActivityMgr::getStatusByIndex(int tier) const
{
    const int* state = tiers_ ? rowAt(*tiers_, tier) : nullptr;
    return state ? *state : 0;
}

// Only a reached tier can wait. With 45 points and the states {1, 0, 0}, tiers 0 and 1 are looked
// at and tier 1 gives true; with {1, 1, 0} the result is false, since tier 2 is not reached.
// Before the first answer there are no tiers, which also gives false.
bool VXGameActivityMgr::hasActAward() const
{
    const int reached = std::min(getStatusCount(), actValue_ / kPointsPerTier);
    for (int tier = 0; tier < reached; ++tier) {
        if (getStatusByIndex(tier) == 0)
            return true;
    }
    return false;
}

// For windows beginning at 36000 and 72000, kAnyBegin gives the first, 72000 gives the second and
// 40000 gives null. If two windows share the earliest beginning, the one listed later is returned.
const Plan* VXGameActivityMgr::getActivityPlan(int activityId, int beginTick) const
{
    const Plan* earliest = nullptr;
    for (const auto& plan : plans_) {
        if (plan.activityId != activityId)
            continue;
        if (beginTick != kAnyBegin && plan.beginTick == beginTick)
            return &plan;
        if (!earliest || plan.beginTick <= earliest->beginTick)
            earliest = &plan;
    }
    return beginTick == kAnyBegin ? earliest : nullptr;
}

// Both ends belong to a window: one from 36000 to 39600 is still open at 39600. The clock is read
// once, so all windows are measured against the same moment.
void VXGameActivityMgr::getCurTimeActivityPlan(std::vector<Plan>& plans) const
{
    const int now = timeOfDay();
    std::ranges::copy_if(plans_, std::back_inserter(plans),
                         [now](const Plan& plan) { return plan.beginTick <= now && now <= plan.endTick; });
}

void VXGameActivityMgr::getOverTimeActivityPlan(std::vector<Plan>& plans) const
{
    // An activity is over for today when the latest of its windows has ended.
    std::unordered_map<int, int> latestEnd;
    // Every window has to be seen before one is copied, since a later one keeps the whole activity
    // going. With windows ending at 39600 and 75600, neither is copied at 43200, and both are at
    // 77400.
    for (const auto& plan : plans_) {
        const auto [held, added] = latestEnd.try_emplace(plan.activityId, plan.endTick);
        if (!added)
            held->second = std::max(held->second, plan.endTick);
    }
    const int now = timeOfDay();
    // Each plan's activity is in the map by now, so this lookup adds no entry.
    std::ranges::copy_if(plans_, std::back_inserter(plans),
                         [&](const Plan& plan) { return latestEnd[plan.activityId] < now; });
}

// Counts windows, not activities: an activity that is over and had two windows adds 2.
int VXGameActivityMgr::getOverTimeActivityPlanCount() const
{
    std::vector<Plan> over;
    getOverTimeActivityPlan(over);
    return static_cast<int>(over.size());
}

VXGameObjActivityInfo& VXGameActivityMgr::apply(Activities& activities, const vx::obj_activityinf& record)
{
    if (auto* held = ownedBy(activities.find(record.activityid()))) {
        held->apply(record);
        return *held;
    }
    // The row is filled before it is appended, because the index goes by the row's activity id.
    // The list holds pointers, so its growth does not move the rows themselves.
    auto added = std::make_unique<VXGameObjActivityInfo>();
    added->apply(record);
    return *activities.append(std::move(added));
}

void VXGameActivityMgr::onRspMyActivity(const vx::rsp_myactivity& answer)
{
    activitiesLoaded_ = true;
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    Activities activities(activities_, &VXGameObjActivityInfo::getActivityId);
    for (const auto& record : answer.activityinf())
        apply(activities, record);
    if (answer.has_actvalue())
        actValue_ = answer.actvalue();

    // After a first answer with five states, one with three overwrites the first three, and one
    // with seven is cut to five. The copy thus stays within the list.
    if (!tiers_)
        tiers_.emplace(answer.actstatus_size());
    std::copy_n(answer.actstatus().begin(), std::min(answer.actstatus_size(), getStatusCount()), tiers_->begin());
}

void VXGameActivityMgr::onRspActivityInf(const vx::rsp_activityinf& notice)
{
    using Info = VXGameObjActivityInfo;
    Activities activities(activities_, &VXGameObjActivityInfo::getActivityId);
    for (const auto& record : notice.activityinf()) {
        apply(activities, record);
        if (record.has_status()) {
            // Statuses 0 and 1 give false, 2 gives true. A record without a status shows no tip,
            // but the observers are still told of it.
            const bool isOver = record.status() != Info::kNotOpenYet && record.status() != Info::kOpen;
            screens::mainScene().showActivityTip(record.activityid(), isOver);
        }
        notifyUntilFalse(kActivities);
    }
}

void VXGameActivityMgr::onRspRecieveMyact(const vx::rsp_recieve_myact& answer)
{
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    if (answer.has_tip())
        screens::tip(answer.tip());
    if (!answer.result())
        return;
    // Marking the tier here makes hasActAward pass over it without a new list from the server. The
    // tip above has been shown by then, for a refused request too.
    if (int* state = tiers_ ? rowAt(*tiers_, answer.actseq()) : nullptr)
        *state = kTierTaken;
    notifyUntilFalse(kActivities);
}

void VXGameActivityMgr::onRspDbdrCollect(const vx::rsp_dbdr_collect& answer)
{
    auto* info = getInfoById(answer.activityid());
    if (!info)
        return;
    auto step = std::make_unique<VXGameObjActivity_DBDR>();
    step->activityId = answer.activityid();
    step->collectDesc = answer.desc();
    step->wanted = {answer.articlesid(), answer.articlescount()};
    step->status = answer.status();
    // Replaces the step of an earlier collection, together with its hand-in text and awards.
    info->setObjActivityBase(std::move(step));
    notifyUntilFalse(kCollected, answer);
}

void VXGameActivityMgr::onRspDbdrOver(const vx::rsp_dbdr_over& answer)
{
    const auto* info = getInfoById(answer.activityid());
    auto* step = info ? info->getDbdr() : nullptr;
    if (!step)
        return;
    step->overDesc = answer.desc();
    std::ranges::copy(toArticleItems(answer.award()), std::back_inserter(step->awards));
    notifyUntilFalse(kHandedIn, answer);
}

void VXGameActivityMgr::onRspActivityPlan(const vx::rsp_activityplan& answer)
{
    plansLoaded_ = true;
    // An empty answer completes the loading but keeps the held windows; a filled one replaces the
    // whole list.
    if (!answer.activityplans().empty())
        plans_.clear();
    for (const auto& plan : answer.activityplans())
        plans_.push_back({plan.actid(), plan.begintick(), plan.endtick()});
    notifyUntilFalse(kPlans, answer);
}
