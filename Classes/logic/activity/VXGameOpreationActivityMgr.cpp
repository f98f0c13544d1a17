/*
 * Holds the server's list of activities and, per activity, the recipes it offers. onReqMyOptAct
 * empties everything and asks for the list, and onRspMyOptAct appends to what it finds, so the
 * request has to come first. Recipes are asked for one activity at a time; onRspOptSynthesis
 * merges them into the stored list and then tells the observers. The lookups search these
 * containers and, apart from the time texts and the recipe count, return pointers into them.
 */
#include "logic/activity/VXGameOpreationActivityMgr.h"

#include "app/bridges/JavaBridges.h"
#include "engine/Environment.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_operationactivity.pb.h"

#include <fmt/format.h>

namespace {

using Recipe = VXGameOptSynthesisObj;
using RecipeList = VXGameOptSynthesisData;

constexpr int kRankRewardActivity = 1009;
constexpr int kLastVersionWithoutApiKey = 2000;

// tm_year counts from 1900 and tm_mon from 0, hence the two additions: 124, 4 and 15 become
// 2024/5/15. The time of day is padded to two digits, so five past nine reads 09:05:00; month and
// day are not padded.
std::string localTimeText(int time)
{
    const std::tm local = engine::toLocalTime(time);
    return fmt::format("{}/{}/{} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

// The recipe must already carry its synthesisId, which is not set here. The limit and the target
// are overwritten, while the costs are matched by article id.
void mergeRecipe(Recipe& recipe, const vx::obj_opt_synthesis& record)
{
    recipe.setMaxCount(record.maxcount());
    recipe.target = {record.target().articlesid(), record.target().count()};
    mergeRows(recipe.costs, &articleItem::id, toArticleItems(record.costarticles()), std::identity{});
}

} // namespace

VXGameObjMyOptAct::VXGameObjMyOptAct(const vx::obj_myoptact& record)
    : optId_(record.optid()), buttonId_(record.buttonid()), status_(record.status()), type_(record.opttype()),
      name_(record.optname()), data_(record.optdata())
{
    setBeginTime(record.begintime());
    setEndTime(record.endtime());
    // For other activities rankRewards_ stays empty, so getPluteRewardDataByRank gives null at
    // every rank.
    if (optId_ == kRankRewardActivity)
        parseRankRewards();
}

// Number and text change together here, so the two getters cannot disagree.
void VXGameObjMyOptAct::setBeginTime(int time)
{
    beginTime_ = time;
    beginText_ = localTimeText(time);
}

void VXGameObjMyOptAct::setEndTime(int time)
{
    endTime_ = time;
    endText_ = localTimeText(time);
}

const VXGamePluteRewardData* VXGameObjMyOptAct::getPluteRewardDataByRank(int rank) const
{
    const auto found = rankRewards_.find(rank);
    return found == rankRewards_.end() ? nullptr : &found->second;
}

void VXGameObjMyOptAct::parseRankRewards()
{
    vx::obj_daycharge_reward rewards;
    // After a failed parse the message may hold some items, but none of them is taken over and the
    // map stays empty.
    if (!rewards.ParseFromString(data_))
        return;
    // If two items share a seq, the later one stays: rank 3 with box 7 and then box 9 ends with
    // box 9.
    for (const auto& item : rewards.items())
        rankRewards_[item.seq()] = {item.seq(), item.boxid()};
}

const VXGameArticlesItem* VXGameOptSynthesisObj::getArticlesItem(int index) const
{
    return rowAt(costs, index);
}

VXGameOpreationActivityMgr::VXGameOpreationActivityMgr()
{
    handlers_.on(this, &VXGameOpreationActivityMgr::onRspMyOptAct);
    handlers_.on(this, &VXGameOpreationActivityMgr::onRspOptSynthesis);
}

void VXGameOpreationActivityMgr::onReqMyOptAct()
{
    // The answer only appends, so without this reset a second login would list the old activities
    // next to the new ones. Pointers handed out earlier end here.
    loaded_ = false;
    activities_.clear();
    withRecipes_.clear();
    recipeLists_.clear();

    auto request = ownRequest<vx::req_myoptact>();
    request.set_channel(QvNativePhoneUtils::getChannel());
    // Version 2000 itself still sends no key; 2001 is the first that does.
    if (QvNativePhoneUtils::getApkVersion() > kLastVersionWithoutApiKey)
        request.set_apikey(QvNativeWXUtil::getWxinApiKey());
    send(request);
}

// Answers append to a deque, which does not move its elements, so the pointer lasts until
// onReqMyOptAct clears the list.
const VXGameObjMyOptAct* VXGameOpreationActivityMgr::findObjMyOptActByIndex(int index) const
{
    return rowAt(activities_, index);
}

const VXGameObjMyOptAct* VXGameOpreationActivityMgr::findObjMyOptAct(int optId) const
{
    return findRow(activities_, &VXGameObjMyOptAct::getOptId, optId);
}

const VXGameObjMyOptAct* VXGameOpreationActivityMgr::findObjMyOptByButtonId(int buttonId) const
{
    return findRow(activities_, &VXGameObjMyOptAct::getButtonId, buttonId);
}

std::string VXGameOpreationActivityMgr::getBeginTimeString(int optId) const
{
    const auto* activity = findObjMyOptAct(optId);
    return activity ? activity->getBeginTimeString() : std::string();
}

std::string VXGameOpreationActivityMgr::getEndTimeString(int optId) const
{
    const auto* activity = findObjMyOptAct(optId);
    return activity ? activity->getEndTimeString() : std::string();
}

void VXGameOpreationActivityMgr::onReqOptSynthesis(int optId)
{
    vx::req_opt_synthesis request;
    request.set_optid(optId);
    send(request);
}

int VXGameOpreationActivityMgr::getOptSynthesisAmount(int optId) const
{
    // An activity that was never answered and one answered without recipes both give 0;
    // isOptSynCompleteById tells them apart.
    const auto* list = getOptSynData(optId);
    return list ? static_cast<int>(list->recipes.size()) : 0;
}

const Recipe* VXGameOpreationActivityMgr::getOptSynthesisObj(int optId, int index) const
{
    const auto* list = getOptSynData(optId);
    return list ? rowAt(list->recipes, index) : nullptr;
}

const RecipeList* VXGameOpreationActivityMgr::getOptSynData(int optId) const
{
    return findRow(recipeLists_, &RecipeList::optId, optId);
}

// Takes a null list, as getOptSynObjArt takes a null recipe, so the lookups can be chained from
// getOptSynData and tested once at the end.
const Recipe* VXGameOpreationActivityMgr::getOptSynObj(const RecipeList* list, int synthesisId)
{
    return list ? findRow(list->recipes, &Recipe::synthesisId, synthesisId) : nullptr;
}

const VXGameArticlesItem* VXGameOpreationActivityMgr::getOptSynObjArt(const Recipe* recipe, int articleId)
{
    return recipe ? findRow(recipe->costs, &articleItem::id, articleId) : nullptr;
}

void VXGameOpreationActivityMgr::onRspMyOptAct(const vx::rsp_myoptact& answer)
{
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    loaded_ = true;
    for (const auto& record : answer.objs())
        activities_.emplace_back(record);
}

void VXGameOpreationActivityMgr::onRspOptSynthesis(const vx::rsp_opt_synthesis& answer)
{
    screens::closeWait();
    // Marked even when the answer brings no recipes. In that case no list is created, and
    // getOptSynData stays null for an activity that had none.
    withRecipes_.insert(answer.optid());
    if (!answer.synthesislist().empty()) {
        RowIndex recipes(findOrAddRow(recipeLists_, &RecipeList::optId, answer.optid()).recipes, &Recipe::synthesisId);
        // Recipes that the answer does not name are kept: a list with 1 and 2 that gets 2 and 3
        // ends with 1, 2 and 3.
        for (const auto& record : answer.synthesislist())
            mergeRecipe(recipes.findOrAdd(record.synthesisid()), record);
    }
    // Comes last, so that observers read the merged list. They are told of an empty answer too.
    observers_.notify(kRecipesArrived);
}
