/*
 * Turns a task into a journey or a screen, and the arrival into what the task asks for. gotoDoTask
 * chooses by the task's status, and pursueTask by its type once it has been accepted. The walks
 * start in MoveToAddr or GotoTheRounds and end in checkArrived, which leads back to
 * arriveAtTaskGoal when the selected task is an accepted one. The selected task and the selected
 * NPC carry the purpose across the walk, so the order in which they are set and cleared decides
 * what an arrival does.
 */
#include "Scene/map/CCMyPlayer.h"

#include "Scene/SceneMain.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/plot/CCPlotLayer.h"
#include "SceneDialog/arena/DialogSceneArena.h"
#include "SceneDialog/gang/DialogGangTask.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "dialogs/daily/DialogActive.h"
#include "dialogs/daily/DialogDailyActive.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/role/DialogRole.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_task.pb.h"
#include "script/VXTaskLua.h"

using engine::Vec2;
using gm::objtask;

namespace {

constexpr TextId kNoPet{445};
constexpr TextId kNoGang{735};
constexpr TextId kHowToAddFriend{736};
constexpr TextId kHowToPlunder{737};
// The script command that reports the arrival at a task's place.
constexpr int kTaskCommand = 5;

// A step of the story that crosses to another map through an NPC, not through an exit.
struct Ferry {
    int taskId;
    int status;
    int goalMapId;
    int mapId;
    int npcId;
};

// With task 21 accepted and the figure on any map but 103, the walk goes to NPC 1012 on map 101.
// Once the figure is on 103 the entry no longer applies, and the task is handled by its status.
// Only the first entry of a task id is looked at, so an id must not appear twice.
constexpr Ferry kFerries[] = {
    {81, GamePlayerTaskItem::kCanAccept, 101, 103, 1001},
    {21, GamePlayerTaskItem::kAccepted, 103, 101, 1012},
    {8, GamePlayerTaskItem::kAccepted, 101, 103, 1007},
};

CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

const Ferry* ferryFor(const VXGamePlayerTaskItem& task)
{
    const auto* ferry = std::ranges::find(kFerries, task.getTaskId(), &Ferry::taskId);
    const bool needed =
        ferry != std::end(kFerries) && ferry->status == task.getStatus() && ferry->goalMapId != map().getCurMapId();
    return needed ? ferry : nullptr;
}

std::optional<Vec2> addressPoint(const VXGamePlayerTaskItem& task)
{
    // A point of (0, 0) means that the task names none.
    const Vec2 point{task.getAddrPointX(), task.getAddrPointY()};
    return point == Vec2{} ? std::nullopt : std::optional(point);
}

void startPlotOfTask(int taskId)
{
    const std::string plot = mapfile::plotName(VXGameMapMgr::getInstance()->getMapFile(map().getCurMapId()), taskId);
    // The plot is laid one level above the picture of the map, so without that picture there is
    // nothing to place it by. A task without a plot file shows nothing.
    if (map().getPngMap() && engine::files::exists(plot))
        map().addChild(CCPlotLayer::create(plot), map().getPngMap()->z() + 1);
}

// False, with a tip, when there is no pet.
bool openPetPage(int page)
{
    if (!roleData<VXGamePlayerPet>().getFightPet()) {
        screens::tip(text(kNoPet));
        return false;
    }
    DialogRole::open(1, DialogRole::kOnPet, page, roleData<VXGamePlayerPet>().getFightPet()->petseqid);
    return true;
}

// The tasks that are done in a screen. True when that has been opened.
bool openScreenOfTask(int type)
{
    switch (type) {
    case objtask::TASKTYPE_EQUIPSTRONGT:
        DialogSceneWeapon::open(1, 0, 0);
        return true;
    case objtask::TASKTYPE_UPSTAR:
        DialogSceneWeapon::open(1, 1, 0);
        return true;
    case objtask::TASKTYPE_EMBED:
        DialogSceneWeapon::open(1, 2, 0);
        return true;
    case objtask::TASKTYPE_SKILLUP:
        DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kSkillTab);
        return true;
    case objtask::TASKTYPE_SYNTHESIS:
        DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kBagTab);
        return true;
    case objtask::TASKTYPE_BSK:
    case objtask::TASKTYPE_PLXJ:
    case objtask::TASKTYPE_SLTS:
    case objtask::TASKTYPE_SJXX:
        DialogDailyActive::open(1, DialogDailyActive::kDailyTab, -1);
        return true;
    case objtask::TASKTYPE_PETSTAR:
        return openPetPage(7);
    case objtask::TASKTYPE_PETBREED:
        return openPetPage(8);
    case objtask::TASKTYPE_ADDFRIEND:
        screens::tip(text(kHowToAddFriend));
        return false;
    case objtask::TASKTYPE_PLUND:
        screens::tip(text(kHowToPlunder));
        return false;
    case objtask::TASKTYPE_WORLTALK:
        // Opens the screen and still answers false, so pursueTask leaves the selected task as it
        // is, just as after the tips.
        DialogSceneTalk::open();
        return false;
    case objtask::TASKTYPE_GANGTASK:
        if (!roleData<VXGamePlayerGang>().getMyGang()) {
            screens::tip(text(kNoGang));
            return false;
        }
        DialogGangTask::open(4);
        return true;
    case objtask::TASKTYPE_ARENA:
        DialogSceneArena::open(1);
        return true;
    case objtask::TASKTYPE_DAILYTIP:
    case objtask::TASKTYPE_LIMITACTIVETIP:
        DialogActive::open(1, type == objtask::TASKTYPE_LIMITACTIVETIP ? 2 : 1);
        return true;
    default:
        return false;
    }
}

} // namespace

void CCMyPlayer::gotoDoTask(int taskId)
{
    const auto* task = roleData<VXGamePlayerTask>().getTaskItem(taskId);
    if (!task)
        return;
    if (auto* scene = GameComm::getMainLayer())
        scene->setSelectTaskItem(taskId);
    // Ends patrol and auto-fight first. Otherwise checkArrived would send the figure on its rounds
    // again on the auto-fight map, and the task's arrival would never be handled.
    setbRound(false);

    const int status = task->getStatus();
    // Comes before the status, since the tasks of the table would otherwise be sent straight to
    // their own goal. No task is passed on, so the arrival simply opens the dialogue of the
    // ferry's NPC.
    if (const Ferry* ferry = ferryFor(*task)) {
        travelToNpc(ferry->mapId, ferry->npcId, kNone);
    } else if (status == GamePlayerTaskItem::kCanAccept) {
        travelToGiverOrTaker(task->getRecMapId(), task->getRecNpcId(), taskId);
    } else if (status == GamePlayerTaskItem::kAccepted) {
        pursueTask(*task);
    } else if (status == GamePlayerTaskItem::kFinished && task->getThreadType() == VXGamePlayerTaskItem::kGang) {
        DialogGangTask::open(4);
        setSelectTask(kNone);
    } else if (status == GamePlayerTaskItem::kFinished) {
        travelToGiverOrTaker(task->getRspMapId(), task->getRspNpcId(), taskId);
    }
}

void CCMyPlayer::travelToNpc(int mapId, int npcId, int taskId)
{
    MoveToAddr(mapId, npcId, getNpcPt(mapId, npcId), taskId);
}

// The task is selected only afterwards, so that an arrival on the spot opens the dialogue and does not set off again.
void CCMyPlayer::travelToGiverOrTaker(int mapId, int npcId, int taskId)
{
    travelToNpc(mapId, npcId, kNone);
    map().setSelectNpc(npcId);
    setSelectTask(taskId);
}

void CCMyPlayer::pursueTask(const VXGamePlayerTaskItem& task)
{
    const int taskId = task.getTaskId();
    const int mapId = task.getAddrMapId();
    const int npcId = task.getAddrNpcId();
    const auto point = addressPoint(task);

    switch (task.getTaskType()) {
    case objtask::TASKTYPE_KILLMONSTER:
    case objtask::TASKTYPE_CAPTUREMONSTER:
        // A point takes precedence over an NPC, and an NPC over the hunt; arriveAtHunt tells the
        // same three cases apart on arrival.
        if (point) {
            MoveToAddr(mapId, npcId, *point, taskId);
        } else if (npcId > 0) {
            // MoveToAddr treats an NPC that is already selected and close by as reached. Clearing
            // the selection avoids that shortcut, so a walk is planned even when the figure stands
            // beside the NPC.
            map().setSelectNpc(kNone);
            travelToNpc(mapId, npcId, taskId);
        } else {
            huntFor(task);
        }
        return;
    case objtask::TASKTYPE_DIALOG:
        return travelToNpc(mapId, npcId, taskId);
    case objtask::TASKTYPE_PLOT:
    case objtask::TASKTYPE_GROPE:
    case objtask::TASKTYPE_GATHER:
        if (point)
            MoveToAddr(mapId, kNone, *point, taskId);
        else
            travelToNpc(mapId, npcId, taskId);
        return;
    case objtask::TASKTYPE_COLLECT:
        setSelectTask(taskId);
        return npcId > 0 ? travelToNpc(mapId, npcId, taskId) : huntFor(task);
    case objtask::TASKTYPE_PLXJ:
    case objtask::TASKTYPE_SJXX:
        // These two go to their NPC if the map table has it, and otherwise fall through to the
        // daily screen. Without a task id the arrival opens the NPC's dialogue.
        if (VXGameMapMgr::getInstance()->findMapNpc(mapId, npcId))
            return travelToNpc(mapId, npcId, kNone);
        break;
    case objtask::TASKTYPE_ESCORT:
        // Leads to the NPC that takes the finished task, not to the task's own address.
        return travelToNpc(task.getRspMapId(), task.getRspNpcId(), kNone);
    }
    if (openScreenOfTask(task.getTaskType()))
        setSelectTask(kNone);
}

// Patrols the task's map, where its monsters attack at random.
void CCMyPlayer::huntFor(const VXGamePlayerTaskItem& task)
{
    // GotoTheRounds selects no task itself, and without one continuePatrol and arriveAtDestination
    // could not tell what the patrol is for. From another map the figure first travels to that
    // map's origin, and the arrival there brings it to the rounds. A map that the table lacks
    // starts no walk.
    setSelectTask(task.getTaskId());
    if (task.getAddrMapId() == map().getCurMapId())
        GotoTheRounds();
    else if (const auto* ground = VXGameMapMgr::getInstance()->findMap(task.getAddrMapId()))
        MoveToAddr(ground->mapId, kNone, ground->origin, task.getTaskId());
}

// Reached only from arriveAtDestination, with an accepted task. Types without a case here do
// nothing on arrival.
void CCMyPlayer::arriveAtTaskGoal(const VXGamePlayerTaskItem& task)
{
    const int npcId = task.getAddrNpcId();
    switch (task.getTaskType()) {
    case objtask::TASKTYPE_KILLMONSTER:
    case objtask::TASKTYPE_CAPTUREMONSTER:
        return arriveAtHunt(task);
    case objtask::TASKTYPE_DIALOG:
        map().showNpcDialog(map().getSelectNpc());
        return;
    case objtask::TASKTYPE_PLOT:
        return startPlotOfTask(task.getTaskId());
    // Being at the place is all that this type asks for, so the arrival itself finishes the task.
    case objtask::TASKTYPE_GROPE:
        roleData<VXGamePlayerTask>().finishTask(task.getTaskId());
        return;
    case objtask::TASKTYPE_GATHER:
        return talkToSelectedNpc();
    case objtask::TASKTYPE_COLLECT:
        map().setSelectNpc(kNone);
        // Without an NPC the figure has only reached the map; huntFor now finds it on the right
        // one and starts the rounds.
        if (npcId < 1)
            return huntFor(task);
        map().showNpcDialog(npcId);
        map().setSelectNpc(kNone);
        return setSelectTask(kNone);
    case objtask::TASKTYPE_ESCORT:
        if (getNpcPt(task.getRspMapId(), task.getRspNpcId()) == Vec2{})
            engine::log("ERROR");
        return;
    }
}

void CCMyPlayer::arriveAtHunt(const VXGamePlayerTaskItem& task)
{
    // With a point, MoveToAddr was given the task's NPC along with it; without one, the walk went
    // to the NPC itself, which is still selected. With a point alone the script is told, for task
    // 8 as "type=1&taskid=8". With neither, the figure has come to the hunting ground and begins
    // its rounds.
    const bool hasPoint = addressPoint(task).has_value();
    const int npcId = task.getAddrNpcId();
    if (npcId > 0) {
        map().showNpcDialog(hasPoint ? npcId : map().getSelectNpc());
    } else if (hasPoint) {
        VXTaskLua::shareTaskLua()->sendMsgCommand(kTaskCommand, fmt::format("type=1&taskid={}", task.getTaskId()));
    } else {
        setSelectTask(task.getTaskId());
        GotoTheRounds();
    }
}
