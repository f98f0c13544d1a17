/*
 * Merges the seven-day answers into a tree of days, tabs and objectives, and answers queries on
 * that tree. While an answer is merged, the objectives of each tab it touches are moved out into
 * sorted runs, and they return to the tree when the merge object is destroyed. Observers are told
 * after that, since the tree is incomplete until then. The queries on tabs and objectives go by
 * position or by id, depending on the method, while days are found by their day index.
 */
#include "logic/activity/VXGameActivityNewMgr.h"

#include "engine/Log.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_sevenday.pb.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

namespace {

using Day = VXGameActivityNewDay;
using Group = VXGameActivityNewGroup;
using Goal = VXGameActivityNewObj;

// Both ends belong to the range: shop ids 413 and 419 are half-price offers, 412 and 420 are not.
constexpr int kFirstHalfPriceId = 413;
constexpr int kLastHalfPriceId = 419;

// Leaves out the status and the progress, which SevenDayMerge::apply sets for new and known
// objectives alike.
Goal newGoal(const vx::obj_sevenday& record)
{
    Goal goal;
    goal.setActivityId(record.activityid());
    goal.setDesc(record.desc());
    goal.setAward(record.award());
    goal.setNeedCount(record.needcount());
    goal.setShopId(record.withid());
    return goal;
}

// A group's objectives while an answer is merged, in one run per sort index. The group is sorted by that index after
// each record, and a stable sort of a sorted group keeps equal objectives in their order: so an objective whose index
// rises goes first among its new equals, and one whose index falls, or a new one, goes last.
class SortedGoals {
public:
    // Takes the objectives out of the group, whose vector then stays empty until the result of
    // take() is put back.
    explicit SortedGoals(std::vector<Goal>& goals)
    {
        for (Goal& goal : goals)
            add(std::move(goal));
        goals.clear();
    }

    // The first with that id, or null.
    Goal* find(int activityId)
    {
        const auto found = places_.find(activityId);
        return found == places_.end() ? nullptr : &*found->second;
    }

    Goal& add(Goal goal)
    {
        auto& run = runs_[runOf(goal)];
        const auto place = run.insert(run.end(), std::move(goal));
        // A list iterator stays valid when its node is spliced into another run, so resort need
        // not touch this map. Of two objectives with the same id, the first keeps the entry.
        places_.try_emplace(place->activityId, place);
        return *place;
    }

    // After the objective of that id, which find gave, has changed its sort index from `before`.
    void resort(int activityId, int before)
    {
        const auto place = places_.at(activityId);
        const int after = runOf(*place);
        // From open to reached the index falls from 1 to 0, and the objective goes to the end of
        // run 0. From reached to taken it rises from 0 to 2, and the objective goes to the front
        // of run 2.
        if (after != before)
            runs_[after].splice(after > before ? runs_[after].begin() : runs_[after].end(), runs_[before], place);
    }

    // The clamp keeps the result a valid position in runs_, whatever the sort index is.
    static int runOf(const Goal& goal) { return std::clamp(goal.getSortIndex(), 0, kRuns - 1); }

    // Joining the runs from 0 to 2 gives the sorted order without a sort. The objectives are moved
    // out, so this is called once, at the end of the merge.
    std::vector<Goal> take()
    {
        std::vector<Goal> goals;
        for (auto& run : runs_)
            std::ranges::move(run, std::back_inserter(goals));
        return goals;
    }

private:
    static constexpr int kRuns = 3;
    std::array<std::list<Goal>, kRuns> runs_;
    std::unordered_map<int, std::list<Goal>::iterator> places_;
};

// The days, their groups and the groups' objectives, found by their ids while an answer is merged.
class SevenDayMerge {
public:
    explicit SevenDayMerge(std::vector<Day>& days) : days_(days, &Day::dayIndex) {}
    // A copy would write its objectives back a second time when it is destroyed.
    SevenDayMerge(const SevenDayMerge&) = delete;
    SevenDayMerge& operator=(const SevenDayMerge&) = delete;

    // Groups are reached by day index and position, not by kept pointers, because adding days or
    // tabs may have moved them in memory. Tabs that the answer did not touch are not in goals_ and
    // keep their objectives as they are.
    ~SevenDayMerge()
    {
        for (auto& [key, goals] : goals_)
            days_.find(key.first)->groups[groupPlaces_.at(key)].objectives = goals.take();
    }

    void apply(const vx::obj_sevenday& record)
    {
        auto& goals = goalsOf(record);
        if (auto* held = goals.find(record.activityid())) {
            // The old run must be read before the status changes, since resort takes the objective
            // out of that run. A known objective gets only its progress and status from the
            // record; its text, award, needed count and shop id stay as first received.
            const int before = SortedGoals::runOf(*held);
            held->setDoCount(record.docount());
            held->setStatus(record.status());
            goals.resort(record.activityid(), before);
            return;
        }
        Goal goal = newGoal(record);
        goal.setDoCount(record.docount());
        // The status has to be set before the objective is added, because add chooses the run by
        // it.
        goal.setStatus(record.status());
        goals.add(std::move(goal));
    }

private:
    using GroupKey = std::pair<int, int>; // day index and tab id

    // The first record of a tab finds or creates the day and the group and moves the objectives
    // out; later records of that tab get the same SortedGoals back.
    SortedGoals& goalsOf(const vx::obj_sevenday& record)
    {
        const GroupKey key{record.dayindex(), record.tabid()};
        if (const auto found = goals_.find(key); found != goals_.end())
            return found->second;

        Day& day = days_.findOrAdd(record.dayindex());
        // A day's existing tabs are indexed once, when the answer first reaches that day. Tabs
        // added afterwards enter the map one by one below.
        if (indexedDays_.insert(day.dayIndex).second) {
            for (std::size_t place = 0; place < day.groups.size(); ++place)
                groupPlaces_.try_emplace({day.dayIndex, day.groups[place].tabId}, place);
        }
        auto place = groupPlaces_.find(key);
        if (place == groupPlaces_.end()) {
            // The size before the push is the new group's position: with two tabs held, the third
            // gets place 2.
            place = groupPlaces_.emplace(key, day.groups.size()).first;
            day.groups.push_back(Group{record.tabid(), record.tabname(), {}});
        }
        return goals_.try_emplace(key, day.groups[place->second].objectives).first->second;
    }

    RowIndex<std::vector<Day>, int Day::*> days_;
    std::set<int> indexedDays_;
    std::map<GroupKey, std::size_t> groupPlaces_;
    std::map<GroupKey, SortedGoals> goals_;
};

} // namespace

bool VXGameActivityNewObj::isHalfPrice() const
{
    return shopId >= kFirstHalfPriceId && shopId <= kLastHalfPriceId;
}

VXGameActivityNewMgr::VXGameActivityNewMgr()
{
    handlers_.on(this, &VXGameActivityNewMgr::onRspActivityNew);
}

void VXGameActivityNewMgr::onReqActivityNew()
{
    send(ownRequest<vx::req_my_seven_day>());
}

// The wait dialog opened here is closed by onRspActivityNew.
void VXGameActivityNewMgr::onReqTakeAward(int activityId)
{
    screens::showWait();
    auto request = ownRequest<vx::req_award>();
    request.set_activityid(activityId);
    send(request);
}

const Day* VXGameActivityNewMgr::getDayData(int day) const
{
    return dayIndex_.find(day);
}

const Group* VXGameActivityNewMgr::groupAt(int day, int group) const
{
    const auto* data = getDayData(day);
    return data ? rowAt(data->groups, group) : nullptr;
}

int VXGameActivityNewMgr::getGroupCount(int day) const
{
    const auto* data = getDayData(day);
    return data ? static_cast<int>(data->groups.size()) : 0;
}

std::string VXGameActivityNewMgr::getGroupName(int day, int group) const
{
    const auto* data = groupAt(day, group);
    return data ? data->tabName : std::string();
}

int VXGameActivityNewMgr::getGroupItemCount(int day, int group) const
{
    const auto* data = groupAt(day, group);
    return data ? static_cast<int>(data->objectives.size()) : 0;
}

const Goal* VXGameActivityNewMgr::getActivityObj(int day, int group, int item) const
{
    const auto* data = groupAt(day, group);
    return data ? rowAt(data->objectives, item) : nullptr;
}

const Group* VXGameActivityNewMgr::getGroupData(const Day* day, int tabId)
{
    return day ? findRow(day->groups, &Group::tabId, tabId) : nullptr;
}

const Goal* VXGameActivityNewMgr::getObjData(const Group* group, int activityId)
{
    return group ? findRow(group->objectives, &Goal::activityId, activityId) : nullptr;
}

int VXGameActivityNewMgr::getGruopHaveAwardCnt(const Group* group)
{
    return group ? static_cast<int>(std::ranges::count(group->objectives, Goal::kReached, &Goal::status)) : 0;
}

int VXGameActivityNewMgr::getDayHaveAwardCnt(int day) const
{
    const auto* data = getDayData(day);
    if (!data)
        return 0;
    int count = 0;
    for (const auto& group : data->groups)
        count += getGruopHaveAwardCnt(&group);
    return count;
}

// With seven days held and day 3 current, days 1 to 3 are summed. A current day of 0 gives 0, and
// an index that is not held adds nothing.
int VXGameActivityNewMgr::getAvtivityHaveAwardCnt() const
{
    int count = 0;
    for (int day = 1; day <= std::min(getDayCount(), currentDay_); ++day)
        count += getDayHaveAwardCnt(day);
    return count;
}

// A group that starts with an offer, or has no objectives, counts as complete because the checked
// range is empty. A null group does not.
bool VXGameActivityNewMgr::isGroupComplete(const Group* group)
{
    if (!group)
        return false;
    const auto firstOffer = std::ranges::find_if(group->objectives, &Goal::isHalfPrice);
    return std::all_of(group->objectives.begin(), firstOffer,
                       [](const Goal& goal) { return goal.status == Goal::kTaken; });
}

// A day that is not held counts as complete, and so does one without groups.
bool VXGameActivityNewMgr::isDayComplete(int day) const
{
    const auto* data = getDayData(day);
    return !data || std::ranges::all_of(data->groups, [](const Group& group) { return isGroupComplete(&group); });
}

bool VXGameActivityNewMgr::isGroupShopHalf(int day, int group) const
{
    const auto* data = groupAt(day, group);
    // A group without objectives ends here; the all_of below would be true for it. A true result
    // therefore needs at least one offer and nothing but offers.
    if (!data || std::ranges::none_of(data->objectives, &Goal::isHalfPrice))
        return false;
    if (std::ranges::all_of(data->objectives, &Goal::isHalfPrice))
        return true;
    engine::log("[er]error: Group contain some items which is not shophalf");
    return false;
}

void VXGameActivityNewMgr::onRspActivityNew(const vx::rsp_my_seven_day& answer)
{
    screens::closeWait();
    loaded_ = true;
    if (answer.has_nowday())
        currentDay_ = answer.nowday();
    {
        // The inner scope ends the merge before the observers are called. Without it they would
        // read tabs whose objectives are still moved out.
        SevenDayMerge merge(days_);
        for (const auto& record : answer.items())
            merge.apply(record);
    }
    observers_.notify(kChanged);
}
