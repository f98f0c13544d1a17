#include "logic/activity/VXGameActivityNewMgr.h"

#include "engine/Log.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_sevenday.pb.h"

namespace {

using Day = VXGameActivityNewDay;
using Group = VXGameActivityNewGroup;
using Goal = VXGameActivityNewObj;

constexpr int kFirstHalfPriceId = 413;
constexpr int kLastHalfPriceId = 419;

Group& groupFor(Day& day, const vx::obj_sevenday& record)
{
    auto* held = findRow(day.groups, &Group::tabId, record.tabid());
    return held ? *held : day.groups.emplace_back(Group{record.tabid(), record.tabname(), {}});
}

Goal& goalFor(Group& group, const vx::obj_sevenday& record)
{
    if (auto* held = findRow(group.objectives, &Goal::activityId, record.activityid()))
        return *held;
    auto& goal = group.objectives.emplace_back();
    goal.setActivityId(record.activityid());
    goal.setDesc(record.desc());
    goal.setAward(record.award());
    goal.setNeedCount(record.needcount());
    goal.setShopId(record.withid());
    return goal;
}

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

void VXGameActivityNewMgr::onReqTakeAward(int activityId)
{
    screens::showWait();
    auto request = ownRequest<vx::req_award>();
    request.set_activityid(activityId);
    send(request);
}

const Day* VXGameActivityNewMgr::getDayData(int day) const
{
    return findRow(days_, &Day::dayIndex, day);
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
    int count = 0;
    for (int group = 0; group < getGroupCount(day); ++group)
        count += getGruopHaveAwardCnt(groupAt(day, group));
    return count;
}

int VXGameActivityNewMgr::getAvtivityHaveAwardCnt() const
{
    int count = 0;
    for (int day = 1; day <= std::min(getDayCount(), currentDay_); ++day)
        count += getDayHaveAwardCnt(day);
    return count;
}

bool VXGameActivityNewMgr::isGroupComplete(const Group* group)
{
    if (!group)
        return false;
    const auto firstOffer = std::ranges::find_if(group->objectives, &Goal::isHalfPrice);
    return std::all_of(group->objectives.begin(), firstOffer,
                       [](const Goal& goal) { return goal.status == Goal::kTaken; });
}

bool VXGameActivityNewMgr::isDayComplete(int day) const
{
    const auto* data = getDayData(day);
    return !data || std::ranges::all_of(data->groups, [](const Group& group) { return isGroupComplete(&group); });
}

bool VXGameActivityNewMgr::isGroupShopHalf(int day, int group) const
{
    const auto* data = groupAt(day, group);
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
    for (const auto& record : answer.items())
        apply(record);
    observers_.notify(kChanged);
}

void VXGameActivityNewMgr::apply(const vx::obj_sevenday& record)
{
    auto& group = groupFor(findOrAddRow(days_, &Day::dayIndex, record.dayindex()), record);
    auto& goal = goalFor(group, record);
    goal.setDoCount(record.docount());
    goal.setStatus(record.status());
    std::ranges::stable_sort(group.objectives, {}, &Goal::getSortIndex);
}
