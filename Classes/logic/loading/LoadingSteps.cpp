/*
 * Runs the start-up of the role's data as a table of pairs: a condition to wait for and an action
 * to start. A caller polls advance, which takes at most one step per call and returns false while
 * the current condition does not hold. The small factories at the top turn a module key or a
 * manager's method into such a condition or action. Nothing here sets a time limit, so an answer
 * that never arrives holds up all the steps behind it.
 */
#include "logic/loading/LoadingSteps.h"

#include "gamebase/GamePlayer.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameConf.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/activity/VXGameActivityNewMgr.h"
#include "logic/activity/VXGameFestivalActMgr.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/battle/VXGameBuffMgr.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/chat/VXGameSceneRoom.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/gang/VXGameGangConfMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/mentoring/VXGameTeacherMgr.h"
#include "logic/notices/VXGameOffPushMgr.h"
#include "logic/notices/VXGameSetNoticeMgr.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/pets/VXGamePetExpMgr.h"
#include "logic/rewards/VXGameCheckInMgr.h"
#include "logic/rewards/VXGameCycleChargeMgr.h"
#include "logic/rewards/VXGameMixChargeMgr.h"
#include "logic/rewards/VXGameOnLineMgr.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"

namespace {

using Condition = std::function<bool()>;
using Action = std::function<void()>;

// A data module, by its key.

Condition complete(const char* key)
{
    // The module is looked up at each poll, not when the table is built. The lambda keeps the bare
    // pointer, so the key must outlive it, as the string literals in the table do.
    return [key] { return ownPlayer().getData(key)->isComplete(); };
}

Action start(const char* key)
{
    return [key] { ownPlayer().getData(key)->initDefaultValue(); };
}

// A manager, by one of its methods.

template <class Manager>
Condition complete(bool (Manager::*hasArrived)() const = &Manager::isComplete)
{
    // getInstance is called when the condition is polled, so building the table does not touch the
    // managers. The method is a parameter because some managers report their arrival under another
    // name than isComplete.
    return [hasArrived] { return (Manager::getInstance()->*hasArrived)(); };
}

template <class Manager, class Result>
Action start(Result (Manager::*request)())
{
    // Whatever the method returns is dropped; whether the step succeeded shows in the condition of
    // the next one.
    return [request] { (Manager::getInstance()->*request)(); };
}

Action all(std::vector<Action> actions)
{
    // The actions run in the given order within one step, without waiting for each other's
    // answers.
    return [actions = std::move(actions)] {
        for (const Action& action : actions)
            action();
    };
}

// Until a catalogue has been made, this says no instead of following a null pointer, and step 0
// keeps waiting.
bool isCatalogueComplete()
{
    const GameArticlesMgr* catalogue = GameArticlesMgr::getInstance();
    return catalogue && catalogue->isComplete();
}

void startTasks()
{
    auto& tasks = roleData<VXGamePlayerTask>();
    tasks.initDefaultValue();
    tasks.onReqDBTask();
}

// Covers both parts of startTasks: the module's own data and the tasks asked for by onReqDBTask.
bool areTasksComplete()
{
    const auto& tasks = roleData<VXGamePlayerTask>();
    return tasks.isComplete() && tasks.isDBTaskLoaded();
}

void startDailyTasks()
{
    auto& dailyTasks = roleData<VXGamePlayerDailyTask>();
    dailyTasks.initDefaultValue();
    dailyTasks.reqMyDailyTask();
    dailyTasks.onReqMyWelFare();
}

bool areDailyTasksComplete()
{
    const auto& dailyTasks = roleData<VXGamePlayerDailyTask>();
    return dailyTasks.isComplete() && dailyTasks.isWelFareLoaded();
}

void enterScene(LoadingSteps::World& world)
{
    world.enterSceneRoom();
    // The room is looked up after it has been asked for. If the list has no such room at this
    // point, the sync set-up is left out and the step still counts as taken.
    if (VXGameSceneRoom* room = roleData<VXGamePlayerRoomList>().findRoom("ROOM_SCENE"))
        room->initSyncNotify();
}

bool isSceneEntered()
{
    return roleData<VXGamePlayerRoomList>().isSceneEntered();
}

void startFormations()
{
    VXGameAreaMgr& formations = *VXGameAreaMgr::getInstance();
    formations.load();
    formations.onReqMyZfData(0);
    formations.onReqMyZfData(1);
}

void startFarm()
{
    // Called for its effect alone, as the result is dropped. The last step waits for the
    // configuration manager, not for this one.
    VXGameFarmMgr::getInstance();
    VXGameFarmConfMgr::getInstance()->load();
}

} // namespace

// Each condition belongs to what the row before it started: row 0 starts DATA_MYARTICLES and row 1
// waits for it. A new row must therefore take over the condition of the row it pushes down. Rows
// 27 to 32 have no condition and can follow on successive calls; rows 26 and 48 wait but start
// nothing. Music loading in row 1 is not waited for, since row 2 asks about the map alone. The
// number of rows must equal kStepCount: 49 for rows 0 to 48.
std::vector<LoadingSteps::Step> LoadingSteps::table(World& world)
{
    // The stage is copied but the world is held by reference, here and in rows 5 and 25, so the
    // world must outlive the LoadingSteps object.
    const auto mapStage = [&world](int stage) -> Action { return [&world, stage] { world.loadMapStage(stage); }; };
    // clang-format off
    return {
        /*  0 */ {isCatalogueComplete, start("DATA_MYARTICLES")},
        /*  1 */ {complete("DATA_MYARTICLES"),
                  all({start(&VXGameAudioManager::preLoadMusicAndEffect), start(&VXGameMapMgr::load)})},
        /*  2 */ {complete<VXGameMapMgr>(), start(&VXGameNpcMgr::load)},
        /*  3 */ {complete<VXGameNpcMgr>(), start(&VXGameMonsterMgr::load)},
        /*  4 */ {complete<VXGameMonsterMgr>(), start("DATA_SHOP")},
        /*  5 */ {[&world] { return world.isOwnFigureReady() && complete("DATA_SHOP")(); },
                  start(&VXGamePlayerVipMgr::load)},
        /*  6 */ {complete<VXGamePlayerVipMgr>(),
                  all({start(&VXGameSkillMgr::load), start(&VXGameSkillMgr::loadUpSkill),
                       start(&VXGameSkillMgr::reqMySkill)})},
        /*  7 */ {complete<VXGameSkillMgr>(), startTasks},
        /*  8 */ {areTasksComplete, start("DATA_EMAIL")},
        /*  9 */ {complete("DATA_EMAIL"), start("DATA_PET")},
        /* 10 */ {complete("DATA_PET"), start("DATA_FRIEND")},
        /* 11 */ {complete("DATA_FRIEND"), start("DATA_ENEMY")},
        /* 12 */ {complete("DATA_ENEMY"), start("DATA_RANK")},
        /* 13 */ {complete("DATA_RANK"), start("DATA_ACHIEVE")},
        /* 14 */ {complete("DATA_ACHIEVE"), start("DATA_ARENA")},
        /* 15 */ {complete("DATA_ARENA"), start("DATA_GANG")},
        /* 16 */ {complete("DATA_GANG"), start(&VXGameGangConfMgr::load)},
        /* 17 */ {complete<VXGameGangConfMgr>(), startDailyTasks},
        /* 18 */ {areDailyTasksComplete, start(&VXGameCheckInMgr::initDefaultData)},
        /* 19 */ {complete<VXGameCheckInMgr>(), start(&VXGameMakeArticlesMgr::initDefaultData)},
        /* 20 */ {complete<VXGameMakeArticlesMgr>(), start("DATA_MARRIAGE")},
        /* 21 */ {complete("DATA_MARRIAGE"), start("DATA_EQUIP")},
        /* 22 */ {complete("DATA_EQUIP"), start(&VXGameBuffMgr::onReqBuff)},
        /* 23 */ {complete<VXGameBuffMgr>(), start(&VXGameConf::initDefault)},
        /* 24 */ {complete(&VXGameConf::isReceived), start(&VXGameOnLineMgr::initDefaultData)},
        /* 25 */ {complete<VXGameOnLineMgr>(), [&world] { enterScene(world); }},
        /* 26 */ {isSceneEntered, {}},
        /* 27 */ {{}, mapStage(1)},
        /* 28 */ {{}, mapStage(2)},
        /* 29 */ {{}, mapStage(3)},
        /* 30 */ {{}, mapStage(4)},
        /* 31 */ {{}, mapStage(5)},
        /* 32 */ {{}, all({mapStage(6), start(&VXGameActivityMgr::onReqMyActivityInfos),
                           start(&VXGameActivityMgr::onReqActivityPlan)})},
        /* 33 */ {complete<VXGameActivityMgr>(), start(&VXGameSetNoticeMgr::initDefaultData)},
        /* 34 */ {complete<VXGameSetNoticeMgr>(), start(&VXGameGuideMgr::initDefault)},
        /* 35 */ {complete<VXGameGuideMgr>(), start(&VXGameOrnamentSmelitMgr::initDefaultData)},
        /* 36 */ {complete<VXGameOrnamentSmelitMgr>(), start("DATA_BUTTON")},
        /* 37 */ {complete("DATA_BUTTON"), start(&VXGameOpreationActivityMgr::onReqMyOptAct)},
        /* 38 */ {complete<VXGameOpreationActivityMgr>(),
                  all({start(&VXGameCycleChargeMgr::onReqCycleChargeConf),
                       start(&VXGameCycleChargeMgr::onReqMyCycleCharge)})},
        /* 39 */ {complete<VXGameCycleChargeMgr>(), startFormations},
        /* 40 */ {complete<VXGameAreaMgr>(), start(&VXGameTeacherMgr::reqMyStu)},
        /* 41 */ {complete<VXGameTeacherMgr>(), start(&VXGamePetExpMgr::initDefault)},
        /* 42 */ {complete<VXGamePetExpMgr>(), start(&VXGameActivityNewMgr::onReqActivityNew)},
        /* 43 */ {complete<VXGameActivityNewMgr>(), start(&VXGameMixChargeMgr::onReqMyAccruredcharge)},
        /* 44 */ {complete<VXGameMixChargeMgr>(), start(&VXGameFestivalActMgr::onReqMyFestival)},
        /* 45 */ {complete(&VXGameFestivalActMgr::isFestivalActComplete), start(&VXGameOffPushMgr::onReqOffPush)},
        /* 46 */ {complete<VXGameOffPushMgr>(), start("DATA_RIDE")},
        /* 47 */ {complete("DATA_RIDE"), startFarm},
        /* 48 */ {complete(&VXGameFarmConfMgr::isFarmConfigComplete), {}},
    };
    // clang-format on
}

// Builds the table without running any step; the first action starts in advance.
LoadingSteps::LoadingSteps(World& world) : steps_(table(world)) {}

void LoadingSteps::loadCatalogue()
{
    VXGameArticlesMgr::create()->load();
}

bool LoadingSteps::advance()
{
    // Also guards the index below: after the last step the counter is 49, one past the last row.
    if (isFinished())
        return false;
    const Step& step = steps_[counter_];
    // An empty std::function throws when called, hence the test before the call, here and for the
    // action.
    if (step.waitsFor && !step.waitsFor())
        return false;
    // Counted before the action runs, so an action that reads the counter sees its own step as
    // taken, and one that led back into advance would meet the next step instead of repeating this
    // one.
    ++counter_;
    if (step.starts)
        step.starts();
    // True also for a step that had nothing to start, as the counter has moved on.
    return true;
}
