/*
 * Checks whether the player may join an activity, then walks or transfers them there or hands them
 * over. The daily route first runs isMeetCondition, which stops at the first rule that fails; the
 * limited route looks up the activity's record and applies no such rules. The walking helpers
 * report whether the move was accepted, and the screen is closed on that answer, so a refused walk
 * leaves it open.
 */
#include "dialogs/daily/ActivityTravel.h"

#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/daily/DialogWabao.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "proto/obj_team.pb.h"

#include <fmt/format.h>

namespace activity_travel {
namespace {

constexpr TextId kLevelTooLow{193};
constexpr TextId kGo{703};
constexpr TextId kNeedTeam{771};
constexpr TextId kMemberLevelTooLow{772};
constexpr TextId kNeedCouple{773};
constexpr TextId kNoTeam{774};
constexpr TextId kNotCaptain{775};

constexpr int kWorldBoss = 3;
constexpr int kCityMaster = 5;
constexpr int kGangWar = 6;
constexpr int kIceTrial = 7;

bool refuse(TextId reason)
{
    ui::tip(reason);
    return false;
}

bool teamWithLevel(Variant variant, const vx::obj_team& team, int level)
{
    const auto& role = ownRole();
    if (!role.isHasTeam())
        return refuse(kNeedTeam);
    if (!role.isCaptain())
        return refuse(kNotCaptain);
    // A captain with nobody else in the team passes this rule for the calendar but not for the
    // list.
    if (variant == Variant::List && team.userid_size() == 1)
        return refuse(kNeedTeam);
    auto* map = CCMyMap::shareMyMap(false);
    // The two id lists run in parallel, and the bound on both keeps each index valid. A member
    // whom the map does not find is not compared, and without a map the loop is skipped.
    for (int i = 0; map && i < team.userid_size() && i < team.playerid_size(); ++i) {
        const auto* member = map->findMember(team.userid(i), team.playerid(i));
        if (member && member->getLevel() < level)
            return refuse(kMemberLevelTooLow);
    }
    return true;
}

bool coupleTeam(const vx::obj_team& team)
{
    const auto& role = ownRole();
    if (!role.isHasTeam())
        return refuse(kNeedCouple);
    if (!role.isCaptain())
        return refuse(kNotCaptain);
    const int members = team.userid_size();
    if (members == 1 || members == 3)
        return refuse(kNeedCouple);
    int spouseUser = 0;
    int spousePlayer = 0;
    if (!roleData<VXGamePlayerFriend>().checkMarried(spouseUser, spousePlayer))
        return refuse(kNeedCouple);
    // The sizes are tested before entry 1 is read, which also covers an empty team. User id and
    // player id must both match the spouse's.
    if (members < 2 || team.playerid_size() < 2 || team.userid(1) != spouseUser || team.playerid(1) != spousePlayer)
        return refuse(kNeedCouple);
    return true;
}

bool walkToNpc(int mapId, int npcId)
{
    const auto* row = VXGameMapMgr::getInstance()->findMapNpc(mapId, npcId);
    auto* player = CCMyPlayer::getMyPlayer(false);
    if (!row || !player || !player->MoveToAddr(mapId, npcId, row->point, -1))
        return false;
    player->setbRound(false);
    return true;
}

bool walkTo(int mapId, int npcId, engine::Vec2 point)
{
    auto* player = CCMyPlayer::getMyPlayer(false);
    return player && player->MoveToAddr(mapId, npcId, point, -1);
}

} // namespace

bool isMeetCondition(Variant variant, int condition, int level)
{
    if (ownRole().getAttr(attr::kLevel) < level)
        return refuse(kLevelTooLow);
    const auto& team = ownRole().getTeamData();
    // The bits are independent: 0x30000 runs the team rule and then the couple rule, and the early
    // return keeps it to one tip.
    if ((condition & kTeamWithLevel) && !teamWithLevel(variant, team, level))
        return false;
    if ((condition & kCoupleTeam) && !coupleTeam(team))
        return false;
    // A team that holds one member still counts as alone.
    if ((condition & kAlone) && ownRole().isHasTeam() && team.userid_size() > 1)
        return refuse(kNoTeam);
    return true;
}

void gotoDailyTaskAddr(Variant variant, int dialogLevel, const Close& close, int dailyKind, int level, int mapId,
                       int npcId, int travelKind, int condition)
{
    if (!isMeetCondition(variant, condition, level))
        return;
    switch (travelKind) {
    case kTask: {
        const auto* record = roleData<VXGamePlayerDailyTask>().findMyDaily(dailyKind);
        if (!record)
            return;
        // With a task id of 0 or less there is no task to follow, and the player is sent to the
        // NPC instead.
        if (record->getTaskId() > 0) {
            const int taskId = record->getTaskId();
            close();
            if (auto* player = CCMyPlayer::getMyPlayer(false))
                player->gotoDoTask(taskId);
        } else if (walkToNpc(mapId, npcId)) {
            close();
        }
        return;
    }
    case kNpc:
        if (walkToNpc(mapId, npcId))
            close();
        return;
    case kMap: {
        auto* map = CCMyMap::shareMyMap(false);
        if (!map)
            return;
        if (auto* player = CCMyPlayer::getMyPlayer(false))
            player->playerStopMove(true, true);
        const auto* row = VXGameMapMgr::getInstance()->findMap(mapId);
        if (!row)
            return;
        map->presenceRoomScene(mapId, row->origin, map->getCurMapId(), -1, -1);
        close();
        return;
    }
    case kTreasureDig:
        // The screen closes before the panel opens; dialogLevel is a copy and outlives it.
        close();
        DialogWabao::open(dialogLevel);
        return;
    default:
        return;
    }
}

void gotoLimmitActAddr(const Close& close, int activityId, const char* tip, const std::function<void()>& beforeHandOver)
{
    const auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId);
    if (!info)
        return;
    if (activityId == kWorldBoss || activityId == kCityMaster || activityId == kGangWar || activityId == kIceTrial) {
        // The default callback is empty, and calling an empty std::function would throw.
        if (beforeHandOver)
            beforeHandOver();
        // clickActivityTip takes a node, so a bare one carries the id in its tag; the Ref holds it
        // until the branch ends.
        const engine::Ref<engine::Node> sender = engine::make<engine::Node>();
        sender->setTag(activityId);
        if (auto* scene = GameComm::getMainLayer())
            scene->clickActivityTip(*sender);
        close();
        return;
    }
    const int mapId = info->getMapId();
    // Without a map there is nowhere to walk. The caller's tip may be null or empty, and the
    // screen stays open.
    if (mapId <= 0) {
        if (tip && *tip)
            ui::tip(tip);
        return;
    }
    const engine::Vec2 point{static_cast<float>(info->getDoX()), static_cast<float>(info->getDoY())};
    if (info->getNpcId() < 1) {
        if (walkTo(mapId, CCMyMap::kNoNpc, point))
            close();
        return;
    }
    // The NPC's own point takes precedence over the activity's coordinates.
    if (const auto* row = VXGameMapMgr::getInstance()->findMapNpc(mapId, info->getNpcId())) {
        if (walkTo(mapId, info->getNpcId(), row->point))
            close();
        return;
    }
    // The NPC has no row on this map, so the activity's coordinates are tried instead. If that
    // walk is refused too, a tip names the place: map M at 12, 30 gives the kGo text followed by
    // M(12,30).
    engine::log("gotoLimmitActAddr -- mapid = {}, npcid = {}", mapId, info->getNpcId());
    if (walkTo(mapId, CCMyMap::kNoNpc, point))
        return close();
    if (const auto* map = VXGameMapMgr::getInstance()->findMap(mapId))
        ui::tip(fmt::format("{}{}({},{})", text(kGo), map->name, info->getDoX(), info->getDoY()));
}

} // namespace activity_travel
