/*
 * Keeps the festival's objectives, articles and exchange counts, while the recipes come from the
 * operation activity manager under kRecipeActivity. Loading therefore has two parts, and it is
 * complete when both are there. The award and exchange requests show the wait dialog, and the two
 * answer handlers close it. A festival answer for this role ends in kChanged, a successful
 * exchange in kExchanged.
 */
#include "logic/activity/VXGameFestivalActMgr.h"

#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "proto/msg_festival.pb.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace {

VXGameOpreationActivityMgr& operations()
{
    return *VXGameOpreationActivityMgr::getInstance();
}

} // namespace

VXGameFestivalActMgr::VXGameFestivalActMgr()
{
    handlers_.on(this, &VXGameFestivalActMgr::onRspMyFestival);
    handlers_.on(this, &VXGameFestivalActMgr::onRspFestivalSyn);
}

void VXGameFestivalActMgr::onReqMyFestival()
{
    // Recipes that are already held are not asked for again, while the festival itself is asked
    // for on each call.
    if (!operations().isOptSynCompleteById(kRecipeActivity))
        operations().onReqOptSynthesis(kRecipeActivity);
    send(ownRequest<vx::req_my_festival>());
}

bool VXGameFestivalActMgr::isFestivalActComplete() const
{
    return loaded_ && operations().isOptSynCompleteById(kRecipeActivity);
}

void VXGameFestivalActMgr::onReqFestivalAward(int activityId)
{
    screens::showWait();
    auto request = ownRequest<vx::req_festival_award>();
    request.set_activityid(activityId);
    send(request);
}

void VXGameFestivalActMgr::onReqFestivalSyn(int synthesisId, int count)
{
    screens::showWait();
    auto request = ownRequest<vx::req_festival_synthesis>();
    request.set_synthesisid(synthesisId);
    request.set_synthesiscount(count);
    send(request);
}

int VXGameFestivalActMgr::getFestivalArticleIdByIndex(int index) const
{
    const int* articleId = rowAt(articleIds_, index);
    return articleId ? *articleId : 0;
}

// A position holds only until the next festival answer, which may reorder the objectives.
// getFestivalObj goes by id and does not depend on the order.
const VXGameFestivalObj* VXGameFestivalActMgr::getFestivalObjByIndex(int index) const
{
    return rowAt(objectives_, index);
}

const VXGameFestivalObj* VXGameFestivalActMgr::getFestivalObj(int activityId) const
{
    return findRow(objectives_, &Objective::activityId, activityId);
}

const VXGameFestivalSynInfo* VXGameFestivalActMgr::getFestivalSynInfo(int synthesisId) const
{
    return findRow(uses_, &VXGameFestivalSynInfo::synthesisId, synthesisId);
}

int VXGameFestivalActMgr::getFestivalCangetCnt() const
{
    return static_cast<int>(std::ranges::count(objectives_, Objective::kReached, &Objective::status));
}

// The result is 1 or 0, not the number of usable recipes. A recipe used 3 of 5 times that costs 10
// units of an article gives 1 when the bag has cells of 6 and 7 units, as 13 >= 10.
int VXGameFestivalActMgr::getFestivalCansynCnt() const
{
    const auto* list = operations().getOptSynData(kRecipeActivity);
    if (!list || list->recipes.empty())
        return 0;

    // One answer reads the uses and the bag once each: the first use record of each synthesis id, and the units of
    // each article summed over the usable cells.
    std::unordered_map<int, const VXGameFestivalSynInfo*> uses;
    uses.reserve(uses_.size());
    for (const auto& use : uses_)
        uses.try_emplace(use.synthesisId, &use);
    std::unordered_map<int, long long> units;
    for (const auto& cell : roleData<VXGamePlayerBag>().usableCells())
        units[cell.getArticlesId()] += cell.getArticlesCount();

    const auto usable = [&](const VXGameOptSynthesisObj& recipe) {
        const auto use = uses.find(recipe.synthesisId);
        // A recipe without a use record counts as used 0 times.
        const int used = use == uses.end() ? 0 : use->second->count;
        if (recipe.maxCount != VXGameOptSynthesisObj::kUnlimited && used >= recipe.maxCount)
            return false;
        // Every cost has to be covered, and a recipe without costs passes.
        return std::ranges::all_of(recipe.costs, [&](const articleItem& cost) {
            const auto held = units.find(cost.id);
            const long long sum = held == units.end() ? 0 : held->second;
            // The sum is kept in a wide type and capped to the range of int before it is compared:
            // 3,000,000,000 units count as 2,147,483,647.
            return std::clamp<long long>(sum, INT_MIN, INT_MAX) >= cost.count;
        });
    };
    return std::ranges::any_of(list->recipes, usable) ? 1 : 0;
}

void VXGameFestivalActMgr::onRspMyFestival(const vx::rsp_my_festival& answer)
{
    // The flag and the dialog come before the account check, so an answer for another role also
    // ends the wait, but changes none of the held festival data.
    loaded_ = true;
    screens::closeWait();
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;

    if (answer.has_remainday())
        remainDays_ = answer.remainday();
    if (answer.has_festivaldesc())
        desc_ = answer.festivaldesc();
    if (answer.has_sourceid())
        sourceId_ = answer.sourceid();
    articleIds_.insert(articleIds_.end(), answer.articlesid().begin(), answer.articlesid().end());
    RowIndex objectives(objectives_, &Objective::activityId);
    // Each record is applied before the next findOrAdd, which may grow the vector and move its
    // rows.
    for (const auto& record : answer.items())
        apply(objectives.findOrAdd(record.activityid()), record);
    mergeRows(uses_, &VXGameFestivalSynInfo::synthesisId, answer.infos(), [](const auto& record) {
        return VXGameFestivalSynInfo{record.synthesisid(), record.count()};
    });

    // Sorting moves the rows, so it waits until the last lookup through the index is done. Being
    // stable, it keeps objectives of one sort index in their order; statuses 3, 1, 2 come out as
    // 2, 1, 3.
    std::ranges::stable_sort(objectives_, {}, &Objective::getSortIndex);
    observers_.notify(kChanged);
}

// The status is taken from each record, while the other four fields keep their held value when the
// record lacks them.
void VXGameFestivalActMgr::apply(VXGameFestivalObj& objective, const vx::obj_festival& record)
{
    objective.setStatus(record.status());
    if (record.has_desc())
        objective.setDesc(record.desc());
    if (record.has_award())
        objective.setAward(record.award());
    if (record.has_docount())
        objective.setDoCount(record.docount());
    if (record.has_needcount())
        objective.setNeedCount(record.needcount());
}

void VXGameFestivalActMgr::onRspFestivalSyn(const vx::rsp_festival_synthesis& answer)
{
    // The dialog closes for a failed exchange too, though the observers hear only of a successful
    // one.
    screens::closeWait();
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()) || !answer.result())
        return;
    auto* uses = findRow(uses_, &VXGameFestivalSynInfo::synthesisId, answer.synthesisid());
    // The answer's count takes the place of the held one and is not added to it.
    if (uses && answer.has_synthesiscount())
        uses->setCount(answer.synthesiscount());
    observers_.notify(kExchanged);
}
