/*
 * Puts NPCs on the map, marks them for tasks, and handles selecting and talking to them. They come
 * from the map tables, from scripts and from three kinds of server notice, and each new figure
 * goes through placeNpc, which enters it in npcs_ and in the tag index npcOfTag_; deleteNpc keeps
 * the two in step. updataNpc rebuilds the task marks from nothing and may open the dialogue of the
 * selected NPC. showNpcDialog works only near the NPC, and selecting moves one shared mark on the
 * ground.
 */
#include "Scene/map/CCMyMap.h"

#include "ControlExt/ui/Place.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCNpcControl.h"
#include "Scene/map/CCNpcMasterControl.h"
#include "Scene/map/CCNpcRefreshControl.h"
#include "Scene/map/CCNpcRoleControl.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/NpcDialogs.h"
#include "Scene/map/OwnTeam.h"
#include "Scene/map/SheetFrames.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Points.h"
#include "gamebase/Screens.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_npc.pb.h"
#include "proto/msg_task.pb.h"

#include <algorithm>

namespace act = engine::act;
using engine::Vec2;
using Task = GamePlayerTaskItem;

namespace {

// Holds the player's offset from the NPC, up to 100 each way: with the NPC at (500, 500) a player
// at (560, 420) is at (60, -80) and near, one at (650, 500) is not.
constexpr engine::Rect kNearBy{-100, -100, 200, 200};
constexpr int kFarmGuardNpcId = 3307;

// An NPC that the story puts on the ground of one map while its task is open.
constexpr int kStoryNpcId = 1018;
constexpr int kStoryTaskId = 19;
constexpr int kStoryMapId = 101;
constexpr Vec2 kStoryNpcPoint{2586, 663};

std::optional<Vec2> pointOf(const vx::obj_refrechnpc& record)
{
    // Both coordinates must be above 0, so (0, 300) counts as no point.
    const Vec2 point = toVec2(record.point());
    return point.x > 0 && point.y > 0 ? std::optional(point) : std::nullopt;
}

void applyRecord(CCNpcControl& npc, const vx::obj_refrechnpc& record)
{
    auto* refreshed = dynamic_cast<CCNpcRefreshControl*>(&npc);
    if (!refreshed)
        return;
    // A field that the record does not carry leaves the earlier value in place, so a change may be
    // partial.
    if (record.has_script())
        refreshed->setScript(record.script());
    if (record.has_scriptflag())
        refreshed->setScriptFlag(record.scriptflag());
    if (record.has_npcstatus())
        refreshed->setNpcStatus(record.npcstatus());
}

std::optional<std::string> scriptFor(const CCNpcControl& npc, std::optional<std::string> given)
{
    // An ordinary NPC uses the given script as it is. A refreshed one has a script only while its
    // flag is 1; then the given one goes before its own, and with another flag even the given one
    // is dropped.
    const auto* refreshed = dynamic_cast<const CCNpcRefreshControl*>(&npc);
    if (!refreshed)
        return given;
    if (refreshed->getScriptFlag() != 1)
        return std::nullopt;
    return given ? given : refreshed->getScript();
}

} // namespace

CCNpcControl* CCMyMap::FindNpc(int npcId) const
{
    const auto found = npcOfTag_.find(npcTag(npcId));
    return found == npcOfTag_.end() ? nullptr : found->second;
}

void CCMyMap::InitNpcInfo()
{
    for (const VXGameMapNpc& row : VXGameMapMgr::getInstance()->mapNpcs()) {
        if (row.mapId == mapId_)
            placeNpc(CCNpcControl::create(row.npcId), row.npcId, row.point);
    }
}

CCNpcControl* CCMyMap::AddNpc(int npcId, Vec2 point)
{
    auto* npc = placeNpc(CCNpcControl::create(npcId), npcId, point);
    checkWithBuilding(npc, false);
    return npc;
}

CCNpcControl* CCMyMap::placeNpc(CCNpcControl* npc, int npcId, Vec2 point)
{
    if (!npc || !figureLayer_)
        return nullptr;
    addFigure(*npc, ui::kBottom, point, npcTag(npcId));
    // A second figure with the same id joins npcs_ but does not replace the first in the index, so
    // FindNpc keeps returning the first.
    npcOfTag_.try_emplace(npcTag(npcId), npc);
    return npcs_.emplace_back(npc);
}

void CCMyMap::deleteNpc(int npcId)
{
    auto* npc = FindNpc(npcId);
    if (!npc)
        return;
    // It may be the caller.
    engine::keepForFrame(npc);
    npc->removeFromParent();
    std::erase_if(npcs_, [npc](const auto& each) { return each.get() == npc; });
    // Another figure of the same NPC, if the lists hold one, is found next.
    npcOfTag_.erase(npcTag(npcId));
    // This works because the deleted figure has already left npcs_; otherwise the search could
    // return it again.
    const auto next = std::ranges::find(npcs_, npcTag(npcId), [](const auto& each) { return each->tag(); });
    if (next != npcs_.end())
        npcOfTag_.emplace(npcTag(npcId), next->get());
    if (selectedNpc_ == npcId)
        selectedNpc_ = kNoNpc;
}

// The bar of a gathering stands on the own figure, which outlives the NPCs.
void CCMyMap::cancelGathering() const
{
    for (const auto& npc : npcs_) {
        if (npc->isCollecting())
            npc->cancelCollect();
    }
}

// The server's NPCs

void CCMyMap::rspRefreshNpc(const vx::rsp_optnpc& notice)
{
    player().setZDXLVisible(false);
    for (const vx::obj_refrechnpc& record : notice.npc()) {
        if (record.mapid() != mapId_)
            continue;

        const vx::NPC_OPT operation = record.opt();
        const auto point = pointOf(record);
        if (operation == vx::NPC_OPT_ADD) {
            // Adding the layer's position turns a map point into a window point: with the layer at
            // (-2000, -500), (2300, 800) becomes (300, 300). The effect is passed on just when
            // that lies in the window and no fight is running; otherwise it is 0.
            const bool seen =
                engine::Rect{{}, engine::winSize()}.contains(point.value_or(Vec2{}) + getMapLayerPosition()) &&
                screens::scenes().running() != screens::SceneKind::Fight;
            showRefreshedNpc(record, seen ? record.effectid() : 0, point.value_or(Vec2{}));
        } else if (operation == vx::NPC_OPT_REMOVE) {
            deleteNpc(record.npcid());
        } else if (auto* npc = operation == vx::NPC_OPT_CHANGE ? FindNpc(record.npcid()) : nullptr) {
            // A change without a usable point leaves the NPC where it stands, and a change for an
            // NPC that is not here is ignored.
            npc->setPosition(point.value_or(npc->position()));
            applyRecord(*npc, record);
        }
    }
}

void CCMyMap::onMapAddTempNpc(const std::string& bytes)
{
    if (vx::obj_refrechnpc record; record.ParseFromString(bytes) && record.mapid() == mapId_)
        showRefreshedNpc(record, 0, pointOf(record));
}

void CCMyMap::showRefreshedNpc(const vx::obj_refrechnpc& record, int effect, std::optional<Vec2> point)
{
    auto* npc = FindNpc(record.npcid());
    // A figure that already has this id is reused and not doubled, so a repeated notice merely
    // updates it.
    if (!npc)
        npc = placeNpc(CCNpcRefreshControl::create(record.npcid(), effect), record.npcid(), {});
    if (!npc)
        return;
    applyRecord(*npc, record);
    npc->setPosition(point.value_or(npc->position()));
    checkWithBuilding(npc, false);
}

void CCMyMap::rspMasterNpc(const vx::rsp_master_npc& notice)
{
    for (const vx::obj_master_npc& record : notice.masternpc())
        showMasterNpc(record);
}

void CCMyMap::onMapAddCityNpc(const std::string& bytes)
{
    if (vx::obj_master_npc record; record.ParseFromString(bytes))
        showMasterNpc(record);
}

void CCMyMap::showMasterNpc(const vx::obj_master_npc& record)
{
    if (record.mapid() != mapId_)
        return;
    // A statue that already stands is updated here without being placed anew; any other figure
    // with this id is deleted below to make room for one.
    if (auto* statue = dynamic_cast<CCNpcMasterControl*>(FindNpc(record.npcid()))) {
        statue->updateData(record);
        return;
    }

    deleteNpc(record.npcid());
    const Vec2 point = record.has_x() && record.has_y() ? Vec2{record.x(), record.y()} : Vec2{};
    checkWithBuilding(placeNpc(CCNpcMasterControl::create(record), record.npcid(), point), false);
}

void CCMyMap::rspRoleNpc(const vx::rsp_role_npc& notice)
{
    for (const vx::obj_role_npc& record : notice.rolenpc()) {
        // An add for an NPC that is already there ends the notice: if the second of three records
        // is such a one, the first stays applied and the third is not looked at. An update for an
        // unknown NPC is logged, and the loop goes on.
        if (record.mapid() == mapId_ && !applyRoleNpc(record))
            return;
    }
}

// False when the rest of the notice is to be dropped.
bool CCMyMap::applyRoleNpc(const vx::obj_role_npc& record)
{
    const int npcId = record.npcid();
    const vx::NPC_OPT operation = record.opt();
    if (operation == vx::NPC_OPT_REMOVE) {
        if (npcId == kFarmGuardNpcId)
            VXGameFarmMgr::getInstance()->setguardtime(0);
        deleteNpc(npcId);
    } else if (operation == vx::NPC_OPT_ADD && FindNpc(npcId)) {
        engine::log("[er]error:rsp_role_npc would Add a EXIST npc");
        return false;
    } else if (operation == vx::NPC_OPT_ADD) {
        checkWithBuilding(placeNpc(CCNpcRoleControl::create(record), npcId, {record.x(), record.y()}), false);
    } else if (auto* npc = dynamic_cast<CCNpcRoleControl*>(FindNpc(npcId))) {
        npc->updateData(record);
    } else {
        engine::log("[er]error:rsp_role_npc would update a NON-EXIST npc");
    }
    return true;
}

// Task marks

void CCMyMap::updataNpc()
{
    // All marks are cleared first because the steps below only set them. Tasks come after the
    // dailies, so on a shared NPC the task's status is the one set last.
    for (const auto& npc : npcs_)
        npc->setStatu(Task::kOver, false);

    auto& daily = roleData<VXGamePlayerDailyTask>();
    for (int index = 0; index < daily.getDailyTaskCount(); ++index) {
        const auto* kind = daily.getDailyTaskByIndex(index);
        if (const auto* mine = daily.findMyDaily(kind->getDailyTaskType()); mine && mine->getTaskCount() > 0)
            markNpc(kind->getNpcId(), Task::kCanAccept);
    }

    // By id, since a dialogue that opens on the way runs a script.
    const auto& tasks = roleData<VXGamePlayerTask>();
    std::vector<int> taskIds;
    for (int index = 0; index < tasks.getTaskCount(); ++index)
        taskIds.push_back(tasks.getTaskItemByIndex(index)->getTaskId());
    for (const int taskId : taskIds) {
        // Looked up again, since a script run for an earlier task may have removed this one.
        if (const auto* task = tasks.getTaskItem(taskId))
            markNpcsOfTask(*task);
    }
}

void CCMyMap::markNpc(int npcId, int status, bool gather)
{
    if (auto* npc = FindNpc(npcId))
        npc->setStatu(status, gather);
}

void CCMyMap::markNpcsOfTask(const VXGamePlayerTaskItem& task)
{
    const int status = task.getStatus();
    if (status < Task::kCanAccept || status > Task::kFinished)
        return;
    // Comes before the marking, which finds only NPCs that are already on the map.
    if (task.getTaskId() == kStoryTaskId && status != Task::kFinished)
        addStoryNpc();

    // A task on offer marks the NPC that gives it, a later one the NPC that it is reported to. A
    // gathering task under way also marks the NPC to gather from, except the story NPC.
    const int npcId = status == Task::kCanAccept ? task.getRecNpcId() : task.getRspNpcId();
    markNpc(npcId, status);
    if (status == Task::kAccepted && task.getTaskType() == gm::objtask::TASKTYPE_GATHER &&
        task.getAddrNpcId() != kStoryNpcId)
        markNpc(task.getAddrNpcId(), status, true);

    // A player standing next to the selected NPC gets the dialogue at once. showNpcDialog selects
    // the NPC again, so the selection is cleared afterwards; otherwise the next updataNpc would
    // open the dialogue once more.
    if (status != Task::kFinished && npcId == selectedNpc_ && !isWalking() && showNpcDialog(npcId))
        setSelectNpc(kNoNpc);
}

void CCMyMap::addStoryNpc()
{
    if (mapId_ != kStoryMapId || FindNpc(kStoryNpcId))
        return;
    if (auto* npc = AddNpc(kStoryNpcId, kStoryNpcPoint)) {
        // Out of the depth order it gets a z below the sorted figures, which therefore walk over
        // it.
        npc->setDepthSorted(false);
        npc->setSpawnTaskId(kStoryTaskId);
    }
}

// Selecting and talking

void CCMyMap::setSelectNpc(int npcId)
{
    // A team follower cannot select, and 0 clears the selection. An id above 0 without a figure
    // here is still remembered, but the mark on the ground stays as it was.
    selectedNpc_ = npcId == 0 || isTeamFollower() ? kNoNpc : npcId;
    if (const auto* npc = selectedNpc_ > 0 ? FindNpc(selectedNpc_) : nullptr)
        selectedEffect(npc->position());
    else if (auto* mark = tileLayer_ && selectedNpc_ < 1 ? tileLayer_->childByTag(kSelectionMarkTag) : nullptr)
        mark->setVisible(false);
}

void CCMyMap::selectedEffect(Vec2 point)
{
    Node* mark = tileLayer_->childByTag(kSelectionMarkTag);
    if (!mark)
        mark = tileLayer_->add(engine::Sprite::create(), std::nullopt, kSelectionMarkTag);

    const SheetFrames sheet("main/selectedEff.plist");
    mark->setVisible(true);
    // The mark is reused, so the endless animation of the last selection has to stop before a new
    // one starts.
    mark->stopAllActions();
    mark->setPosition(point);
    mark->runAction(act::repeatForever(act::animate(sheet.numbered("selectedEff{}.png", 0, 39), 0.1f)));
}

bool CCMyMap::checkNearByNpc(int npcId) const
{
    const auto* npc = FindNpc(npcId);
    return npc && kNearBy.contains(player().position() - npc->position());
}

bool CCMyMap::showNpcDialog(int npcId, std::optional<std::string> script)
{
    if (!checkNearByNpc(npcId))
        return false;

    // FindNpc cannot be null here, since checkNearByNpc has just found the figure.
    script = scriptFor(*FindNpc(npcId), std::move(script));
    // The old dialogue goes first, as it is removed by its tag and a later call could take the new
    // one instead.
    closeNpcDialog();
    openNpcDialog(parent(), npcId, script);
    setSelectNpc(npcId);
    return true;
}

void CCMyMap::closeNpcDialog()
{
    if (parent())
        parent()->removeChildByTag(kNpcDialogTag);
}
