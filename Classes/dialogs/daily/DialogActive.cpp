/*
 * Hosts an activity list whose contents a Lua script draws, and serves the script's calls by
 * passing them to the travel helpers, the purchase question and the daily-task data. Opening
 * builds the dialog, sets its tab and puts it into the scene; the script runs once the first entry
 * transition has ended. Subscriptions taken while it is built bring in activity, daily-task and
 * ranking answers, which run the script's "init" or "initRankLayer". They must be ended, and the
 * script host's link to the dialog cleared, before the dialog is gone.
 */
#include "dialogs/daily/DialogActive.h"

#include "ControlExt/ui/Prompts.h"
#include "dialogs/daily/ActivityTravel.h"
#include "dialogs/daily/DialogBuyDaily.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/MenuItem.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/msg_comm.pb.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "script/VXCallLua.h"
#include "script/VXTaskLua.h"

namespace {

// The guide step at which setGuideClickPosition acts; at any other step it leaves the guide alone.
constexpr int kGuideToActivities = 26;

} // namespace

DialogActive* DialogActive::open(int level, int tab)
{
    // Without its script the dialog would stay open empty, unseen, and hold the back key.
    constexpr const char* kScript = "conf/DialogActive.lua";
    // The downcast relies on the base factory building a DialogActive for kActivities, so the two
    // must be changed together.
    auto* dialog = engine::files::exists(kScript)
                       ? static_cast<DialogActive*>(DialogByLua::create(level, kScript, kActivities))
                       : nullptr;
    if (!dialog)
        return nullptr;
    // Set before it enters the scene, where its script reads it.
    dialog->setActTabIndex(tab);
    // Half of the spare width goes to the left: a design width of 960 and a dialog 800 wide give x
    // = 80.
    dialog->setX((engine::director().designSize().width - dialog->width()) / 2);
    GameComm::addDialogSceneToMainLayer(dialog);
    return dialog;
}

DialogActive::~DialogActive()
{
    clearObserver();
}

bool DialogActive::initItem(std::string_view scriptPath)
{
    registrations() += GameCommMgr::getInstance()->appendObserver(MakeDelegate(this, &DialogActive::onRspRank));
    registrations() += VXGameActivityMgr::getInstance()->appendDelegate(
        MakeDelegate(this, &DialogActive::onRspActivity), VXGameActivityMgr::kActivities);
    registrations() += roleData<VXGamePlayerDailyTask>().rsgObserve(MakeDelegate(this, &DialogActive::onRspDailyTask));
    return DialogByLua::initItem(scriptPath);
}

void DialogActive::clearObserver()
{
    // Runs from the destructor and also as a callback handed to the limited-activity travel, so it
    // must bear being called twice. The script host is told to forget this dialog, since a pointer
    // kept past its destruction would dangle.
    registrations().end();
    if (auto* host = VXTaskLua::existing())
        host->setDialogByLua(nullptr);
}

void DialogActive::onEnterTransitionDidFinish()
{
    // The base would run the script on every entry; this list runs it once.
    engine::Layer::onEnterTransitionDidFinish();
    // The flag is cleared before the script starts, so hasRun() is already true while the script
    // runs, and a nested entry would not start it again.
    if (std::exchange(firstRun_, false))
        runLua();
}

void DialogActive::setGuideClickPosition()
{
    if (!GameComm::isExistGuideLayer())
        return;
    auto* guide = GameComm::getGuideLayer();
    if (!guide || guide->getCurGuideId() != kGuideToActivities)
        return;
    GameComm::toDoNextGuide(true);
    // The guide has moved on by now, so its layer is fetched again below rather than reusing the
    // earlier pointer, and may be null.
    auto* item = getFirstJoinMenuItem();
    if (item && (guide = GameComm::getGuideLayer()))
        guide->onReceiveClickPosition(item->toWorld(item->center()), item->size(), false);
}

void DialogActive::setName(const char* name)
{
    // Null keeps the name set before. Until both the name and the namespace have been given,
    // onRspRank ignores every ranking answer.
    if (name)
        rankName_ = name;
}

void DialogActive::setNameSpace(const char* nameSpace)
{
    if (nameSpace)
        rankNameSpace_ = nameSpace;
}

bool DialogActive::isActiveOpenNow(int activityId)
{
    // An activity the manager does not know counts as not open.
    const auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId);
    return info && info->getStatus() == VXGameObjActivityInfo::kOpen;
}

void DialogActive::gotoLimmitActAddr(int activityId, const char* text)
{
    // Two callbacks go along: one takes the dialog out of the scene, the other detaches it from
    // its observers and the script host.
    activity_travel::gotoLimmitActAddr([this] { removeFromParent(); }, activityId, text, [this] { clearObserver(); });
}

void DialogActive::gotoDailyTaskAddr(int dailyKind, int level, int mapId, int npcId, int travelKind, int condition)
{
    activity_travel::gotoDailyTaskAddr(
        activity_travel::Variant::List, getDialogLV(), [this] { removeFromParent(); }, dailyKind, level, mapId, npcId,
        travelKind, condition);
}

void DialogActive::buyDailyTask(int dailyType)
{
    DialogBuyDaily::open(getDialogLV() + 1, dailyType);
}

GamePlayerDailyTask* DialogActive::getDailyTaskData()
{
    return ownPlayer().getData<VXGamePlayerDailyTask>(true);
}

void DialogActive::callInit()
{
    VXCallLua::sharedHD()->callLuaFunction(getFilePath(), "init");
}

bool DialogActive::onRspActivity()
{
    callInit();
    return true;
}

bool DialogActive::onRspDailyTask()
{
    callInit();
    return true;
}

bool DialogActive::onRspRank(const gm::rsp_comm_rank& answer)
{
    // Ranking answers reach this observer whoever asked for them, so one that differs in name or
    // namespace from what the script set is passed over without touching the list.
    if (!rankName_ || !rankNameSpace_ || answer.name() != *rankName_ || answer.namespace_() != *rankNameSpace_)
        return true;
    VXCallLua::sharedHD()->callLuaFunction(getFilePath(), "initRankLayer");
    return true;
}
