/*
 * Takes the own figure off the current map, by walking onto an exit or by a teleport, and starts
 * plots whose trigger area the feet enter. Exits from VXGameMapMgr and exits from server notices
 * share transfers_; exits_ is a plain list that has to be rebuilt when the dynamic ones change.
 * InitTransferInfo must run first, since notices are ignored until the transfer layer exists.
 * After that checkWithTransfer looks up the exit under the feet, and onTransfer_ keeps one visit
 * from repeating its request or refusal.
 */
#include "Scene/map/CCMyMap.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/MapTransfer.h"
#include "Scene/map/OwnTeam.h"
#include "Scene/plot/CCPlotLayer.h"
#include "Scene/plot/CCPlotOnlyDialogueLayer.h"
#include "dialogs/daily/DialogKaDian.h"
#include "gamebase/GameComm.h"
#include "gamebase/Points.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/obj_team.pb.h"

#include <fmt/format.h>

#include <array>
#include <set>

using engine::Vec2;

namespace {

constexpr TextId kCharm{159};
constexpr TextId kNotEnough{122};
constexpr TextId kMemberLacksTask{756};
constexpr TextId kMemberLacksLevel{757};
constexpr TextId kNoTeleportFromPrison{951};

constexpr articleItem kTeleportPrice[] = {{10070001, 1}};
constexpr int kWorldMapDialogTag = 1110001;
constexpr int kPrisonMapId = 110;
// The pet island is reached from a landing on another map.
constexpr int kPetIslandMapId = 301;
constexpr int kLandingMapId = 102;
constexpr Vec2 kLanding{4160, 3135};

// A bound of 0 is none.
bool admitsLevel(const VXGameMapData& map, int level)
{
    // Both bounds are inclusive: with minLevel 30 and maxLevel 0, level 30 passes and level 29
    // does not.
    return (map.minLevel == 0 || level >= map.minLevel) && (map.maxLevel == 0 || level <= map.maxLevel);
}

bool canTeleport()
{
    const auto* vip = VXGamePlayerVipMgr::getInstance()->getMyVip();
    return GameComm::JudgeArticlesIsEoungh(kTeleportPrice) || (vip && vip->getCurVipLv() > 0);
}

void requestTeleport(int mapId, Vec2 point)
{
    VXGameMapMgr::getInstance()->onReqConveryToMap(mapId, wholePart(point.x), wholePart(point.y), false);
}

} // namespace

void CCMyMap::ParseAndCreateTrigger()
{
    // With mapFile() giving 7 and mapId_ 101 the path is map/7/101_7.txt. The assignment replaces
    // the whole list, so a trigger that has already fired is back after another call.
    triggers_ = mapfile::parseTriggers(mapfile::read(fmt::format("map/{0}/{1}_{0}.txt", mapFile(), mapId_)));
}

void CCMyMap::checkWithTrigger()
{
    if (!mover_ || !parent() || cameraFree_ || player().isPatrolling() || player().isAutoFightingHere() ||
        isTeamFollower())
        return;

    const Vec2 feet = player().feetOf(*mover_);
    // A trigger fires while the role holds its task in exactly the state playState; a task that is
    // not held rules it out.
    const auto fired = std::ranges::find_if(triggers_, [feet](const MapTrigger& trigger) {
        const auto* task =
            trigger.area.contains(feet) ? roleData<VXGamePlayerTask>().getTaskItem(trigger.taskId) : nullptr;
        return task && task->getStatus() == trigger.playState && trigger.playState != GamePlayerTaskItem::kOver;
    });
    if (fired == triggers_.end())
        return;

    // Copied because the erase invalidates the iterator while startPlot still needs the trigger.
    // With the entry gone, the next check cannot fire it again though the feet are still inside
    // its area.
    const MapTrigger trigger = *fired;
    triggers_.erase(fired);
    haltWalk(true);
    selectedNpc_ = kNoNpc;
    player().setSelectTask(CCMyPlayer::kNone);
    startPlot(trigger);
}

void CCMyMap::startPlot(const MapTrigger& trigger)
{
    constexpr int kPlotZ = 3;
    const std::string script = mapfile::plotName(mapFile(), trigger.plot);
    if (trigger.dialogueOnly) {
        auto* plot = CCPlotOnlyDialogueLayer::create(script);
        plot->setTaskId(trigger.taskId);
        if (parent())
            parent()->addChild(plot, kPlotZ);
    } else {
        addChild(CCPlotLayer::create(script), kPlotZ);
    }
}

void CCMyMap::InitTransferInfo()
{
    transferLayer_ = ui::layer(tileLayer_, {.size = tileLayer_->size(), .tag = kTransferLayerTag});
    for (const VXGameMapEntry& exit : VXGameMapMgr::getInstance()->entries()) {
        if (exit.mapId == mapId_)
            addTransfer(exit.toMapId, exit.point, exit.toPoint, 0);
    }
}

MapTransfer* CCMyMap::addTransfer(int toMapId, Vec2 point, Vec2 toPoint, int z)
{
    auto* transfer = MapTransfer::create(toMapId, toPoint);
    transfers_.emplace_back(transfer);
    return ui::add(transferLayer_, transfer, {.at = point, .anchor = Vec2{0.5f, 0.25f}, .z = z});
}

MapTransfer* CCMyMap::transferAt(Vec2 point) const
{
    const auto found = std::ranges::find_if(transfers_, [point](const auto& each) { return each->isEnteredAt(point); });
    return found == transfers_.end() ? nullptr : found->get();
}

// True while the feet stand on an exit that would let the player through. A team follower gets
// true on an exit without sending a request of its own.
bool CCMyMap::checkWithTransfer()
{
    if (player().isPatrolling() || player().isAutoFightingHere())
        return false;
    const MapTransfer* transfer = transferAt(player().feetOf(*mover_));
    if (!transfer) {
        onTransfer_ = false;
        return false;
    }
    if (isTeamFollower())
        return true;

    // This has to come before the exchange below: canEnterTransfer shows its dialog or tip while
    // onTransfer_ is still false. Set the flag first and a refusal would be silent.
    const bool admitted = canEnterTransfer(transfer->getToMapId());
    if (std::exchange(onTransfer_, true))
        return admitted;
    if (admitted)
        presenceRoomScene(transfer->getToMapId(), transfer->getToPoint(), mapId_);
    else
        player().playerStopMove(true, true);
    return admitted;
}

bool CCMyMap::canEnterTransfer(int mapId)
{
    if (const auto* target = VXGameMapMgr::getInstance()->findMap(mapId)) {
        const bool opened =
            target->mainTaskId == 0 || roleData<VXGamePlayerTask>().hasMapOverTaskId(target->mainTaskId);
        if (!opened || !admitsLevel(*target, ownRole().getAttr(attr::kLevel))) {
            if (!onTransfer_ && !childByTag(kGuidanceTag))
                DialogKaDian::open(this, mapId);
            return false;
        }
    }
    // A map that findMap does not know skips the task and level tests and is judged by the team
    // alone.
    return !ownRole().isHasTeam() || canFollowersEnter(mapId);
}

bool CCMyMap::canFollowersEnter(int mapId) const
{
    const auto* target = VXGameMapMgr::getInstance()->findMap(mapId);
    const vx::obj_team& team = ownRole().getTeamData();
    // Index 0 is left out, and the shorter of the two parallel lists sets the end: with 3 user ids
    // and 2 player ids, index 1 alone is checked. A member without a figure on this map blocks the
    // exit without a tip.
    for (int index = 1; index < std::min(team.userid_size(), team.playerid_size()); ++index) {
        const auto* member = findMember(team.userid(index), team.playerid(index));
        if (!member)
            return false;

        const bool lacksTask = target && target->mainTaskId != 0 && !member->hasTaskId(target->mainTaskId);
        if (lacksTask || (target && !admitsLevel(*target, member->getLevel()))) {
            if (!onTransfer_)
                screens::tip(text(lacksTask ? kMemberLacksTask : kMemberLacksLevel));
            return false;
        }
    }
    return true;
}

void CCMyMap::rspDyMapEntry(const vx::rsp_dy_mapentry& notice)
{
    if (!transferLayer_)
        return;

    for (const auto& transfer : transfers_) {
        if (transfer->isDynamic())
            transfer->removeFromParent();
    }
    std::erase_if(transfers_, [](const auto& transfer) { return transfer->isDynamic(); });

    // An exit that the notice repeats would only lie under its twin.
    std::set<std::array<int, 5>> added;
    for (const vx::obj_mapentry& exit : notice.mapentry()) {
        // Two exits count as the same when target map and both points agree; a different arrival
        // point makes a second exit. The map test below runs before the insert, so an entry for
        // another map cannot use up a key.
        const std::array<int, 5> key{exit.tomapid(), exit.point().point_x(), exit.point().point_y(),
                                     exit.topoint().point_x(), exit.topoint().point_y()};
        if (exit.mapid() == mapId_ && added.insert(key).second)
            addTransfer(exit.tomapid(), toVec2(exit.point()), toVec2(exit.topoint()), 1)->setDynamic(true);
    }
    onCombineAllEntrys();
}

void CCMyMap::createDyMapEntry(const std::string& bytes)
{
    if (vx::rsp_dy_mapentry notice; notice.ParseFromString(bytes))
        rspDyMapEntry(notice);
}

void CCMyMap::initDyMapEntry()
{
    // Replays the notices that were stored, in their order. Each parsed notice replaces the
    // dynamic exits of the one before, so the last one decides. The list is cleared afterwards, so
    // the transfer layer must already exist or the notices are lost.
    auto& rooms = roleData<VXGamePlayerRoomList>();
    for (int index = 0; index < rooms.getRoomDataEntryCount(); ++index)
        createDyMapEntry(*rooms.getRoomDataEntryByIndex(index));
    rooms.clearRoomDataEntry();
    onCombineAllEntrys();
}

void CCMyMap::onCombineAllEntrys()
{
    exits_.clear();
    // The fixed exits of all maps go in, not just those of this one; dynamic exits are known for
    // the current map alone.
    for (const VXGameMapEntry& exit : VXGameMapMgr::getInstance()->entries())
        exits_.push_back({exit.mapId, exit.toMapId, exit.point});
    for (const auto& transfer : transfers_) {
        if (transfer->isDynamic())
            exits_.push_back({mapId_, transfer->getToMapId(), transfer->position()});
    }
}

void CCMyMap::conveyToMap(int mapId)
{
    if (!canTeleport()) {
        screens::tip(text(kCharm) + text(kNotEnough));
        return;
    }

    player().playerStopMove(true, true);
    // The order of the cases matters: the prison rule outranks any target. For map 301 the figure
    // walks to the landing if it is already on map 102, and otherwise teleports there, not to 301
    // itself. The dialog closes in all these cases, even for an unknown map, but stays open when
    // the price is lacking.
    if (mapId_ == kPrisonMapId)
        screens::tip(text(kNoTeleportFromPrison));
    else if (mapId == kPetIslandMapId && mapId_ == kLandingMapId)
        player().MoveToAddr(kLandingMapId, kNoNpc, kLanding, CCMyPlayer::kNone);
    else if (mapId == kPetIslandMapId)
        requestTeleport(kLandingMapId, kLanding);
    else if (const auto* target = VXGameMapMgr::getInstance()->findMap(mapId))
        requestTeleport(mapId, target->origin);
    GameComm::removeDialogScene(kWorldMapDialogTag);
}
