#include "deputy/VXDeputyBase.h"

#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "deputy/ActivityBanner.h"
#include "deputy/DialogMopUp.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_deputy.pb.h"

namespace {

constexpr int kTouchPriority = -128;
constexpr int kRebuildMilliseconds = 1000;

constexpr int kGangWarActivity = 6;
constexpr int kIceActivity = 7;
constexpr int kExitSeconds = 10;
constexpr TextId kLeavingIn{711};

bool hasEnded(int activityId)
{
    const auto* activity = VXGameActivityMgr::getInstance()->getInfoById(activityId);
    return activity && (activity->getStatus() == 2 || activity->getStatus() == 3);
}

} // namespace

VXDeputyBase::VXDeputyBase(e_Deputy_Type type) : type_(type)
{
    subscriptions_ +=
        roleData<VXGamePlayerRoomList>().appendDeputyDelegate(MakeDelegate(this, &VXDeputyBase::onRspDeputyData));
}

VXDeputyBase::~VXDeputyBase() = default;

VXDeputyBase* VXDeputyBase::current()
{
    const auto* scene = GameComm::getMainLayer();
    return scene ? scene->getDeputy() : nullptr;
}

engine::Node* VXDeputyBase::mapScriptLayer()
{
    const auto* scene = GameComm::getMainLayer();
    return scene ? scene->getOtherLayer()->childByTag(SceneMain::kMapScriptLayerTag) : nullptr;
}

bool VXDeputyBase::initSelf()
{
    addDeputyTouch();
    setSize(engine::winSize());
    mapId_ = CCMyMap::shareMyMap()->getCurMapId();

    const auto* map = VXGameMapMgr::getInstance()->findMap(mapId_);
    teamAllowed_ = map && map->has(VXGameMapData::kTeamEnter);
    if (teamAllowed_)
        subscriptions_ += VXGameTeamMgr::getInstance()->appendObserver(MakeDelegate(this, &VXDeputyBase::onRspTeam));
    subscriptions_ += VXGameActivityMgr::getInstance()->appendDelegate(
        MakeDelegate(this, &VXDeputyBase::onRspActivityInf), VXGameActivityMgr::kActivities);
    return true;
}

void VXDeputyBase::addDeputyTouch()
{
    listenForTouches(kTouchPriority, true);
}

void VXDeputyBase::onEnter()
{
    // Before the menus, which share its priority and must be asked first.
    addDeputyTouch();
    Node::onEnter();
}

void VXDeputyBase::onExit()
{
    stopListeningForTouches();
    Node::onExit();
}

void VXDeputyBase::onEventHandle(const std::string& bytes)
{
    if (vx::obj_deputy_data record; record.ParseFromString(bytes))
        ensureData().apply(record);
    teamTabSelected_ = false;
    initDeputy();
}

void VXDeputyBase::onEventHandle(const vx::obj_deputy_data* record)
{
    if (record)
        takeData(*record);
    teamTabSelected_ = false;
    initDeputy();
}

void VXDeputyBase::takeData(const vx::obj_deputy_data& record)
{
    ensureData().apply(record);
    if (record.has_actid())
        activityId_ = record.actid();
}

bool VXDeputyBase::onRspDeputyData(const vx::rsp_deputy_data& notice)
{
    if (notice.mapid() != mapId_)
        return false;
    freshData_ = true;
    takeData(notice.deputydata());
    if (isTimedActivity() && screens::scenes().running() == screens::SceneKind::Fight)
        return false;

    // The first data may come after the map, and the panel holds the way out.
    if (!panel_ && type_ != kFarm)
        initDeputy();
    else if (!isTimedActivity() && !teamTabSelected_)
        initTraceList();
    if (auto* sweep = mapScriptLayer() ? mapScriptLayer()->childByTag<DialogMopUp>(DialogMopUp::kTag) : nullptr)
        sweep->updataShow();
    return true;
}

// The timed activities send their scores far more often than they are worth showing.
void VXDeputyBase::update(float seconds)
{
    if (!isTimedActivity())
        return;
    elapsedMilliseconds_ = wholePart(elapsedMilliseconds_ + seconds * 1000);
    if (elapsedMilliseconds_ <= kRebuildMilliseconds || !freshData_)
        return;

    elapsedMilliseconds_ = 0;
    if (!panel_)
        initDeputy();
    else if (!teamTabSelected_)
        initTraceList();
}

void VXDeputyBase::onRspTeam()
{
    if (teamTabSelected_)
        initTeam();
}

void VXDeputyBase::onRspActivityInf()
{
    const bool gangWar = GameComm::isSameMapMode(mapId_, deputy::kGangWarMode);
    const bool ice = GameComm::isSameMapMode(mapId_, deputy::kIceMode);
    const bool belongsHere = (activityId_ == kGangWarActivity && !ice) || (activityId_ == kIceActivity && !gangWar);
    if (!belongsHere || !hasEnded(activityId_))
        return;

    activityId_ = -1;
    auto* countDown =
        CCTimeCountDown::create(kExitSeconds, 0, kExitSeconds, CCTimeCountDown::kNumber, 24, engine::kWhite);
    countDown->setDelegate(MakeDelegate(this, &VXDeputyBase::onLevelDeputy));
    ui::add(this, deputy::createBanner(gangWar, kLeavingIn, *countDown), {.at = {width() / 2, 240}});
}

void VXDeputyBase::ClickRefreshBtn()
{
    stopAndAsk(ensureData().refreshTip.value_or(""), [this] { ClickBeSureRefresh(); });
}

void VXDeputyBase::ClickExitBtn()
{
    stopAndAsk(ensureData().exitTip.value_or(""), [this] { ClickBeSureExit(); });
}

void VXDeputyBase::stopAndAsk(const std::string& question, std::function<void()> onOk)
{
    CCMyPlayer::getMyPlayer()->playerStopMove(true, true);
    ui::ask({.text = question, .size = kQuestionSize, .parent = this, .owner = this, .onOk = std::move(onOk)});
    CCMyMap::shareMyMap()->closeNpcDialog();
}

void VXDeputyBase::requestExit() const
{
    auto request = ownRequest<vx::req_exit_deputy>();
    request.set_mapid(mapId_);
    send(request);
}
