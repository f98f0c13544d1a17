#include "deputy/VXDeputyActivity.h"

#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "Scene/SceneMain.h"
#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "deputy/ActivityBanner.h"
#include "deputy/DialogRevive.h"
#include "dialogs/script/DialogByLua.h"
#include "engine/Environment.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/Requests.h"
#include "gamebase/msg_comm.pb.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "script/VXCallLua.h"

#include <fmt/format.h>

namespace {

constexpr TextId kFallen{710};
constexpr TextId kStartsIn{744};
constexpr engine::Color kRed{255, 0, 0};

// The map's script names its activity by the tag of a node that it hangs on its layer.
int activityOfMapScript()
{
    const auto* layer = VXDeputyBase::mapScriptLayer();
    const auto* marker = layer ? dynamic_cast<engine::Node*>(layer->userObject()) : nullptr;
    return marker ? marker->tag() : -1;
}

int secondOfDay(int moment)
{
    const std::tm local = engine::toLocalTime(moment);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// Takes the value out of the store, so that it is applied once.
std::optional<int> takeWarValue(int userId, int playerId, std::string_view what)
{
    constexpr char kNameSpace[] = "gangwarplayer";
    auto& values = *GameCommMgr::getInstance();
    const std::string key = fmt::format("{}_{}_{}", userId, playerId, what);
    const auto* entry = values.getCommNameSpaceByNameSpaceAndName(kNameSpace, key);
    if (!entry)
        return std::nullopt;
    const int value = entry->getValue();
    values.destroyCommNameSpaceByNameAndSpace(kNameSpace, key);
    return value;
}

} // namespace

VXDeputyActivity::VXDeputyActivity(e_Deputy_Type type) : VXDeputyBase(type)
{
    auto& values = *GameCommMgr::getInstance();
    commObservers_ += values.appendNameSpaceObserver(MakeDelegate(this, &VXDeputyActivity::onRspNameSpace));
    commObservers_ += values.appendObserver(MakeDelegate(this, &VXDeputyActivity::onRspCommRank));
}

bool VXDeputyActivity::initSelf()
{
    if (!VXDeputyBase::initSelf())
        return false;
    addOpeningBanner();
    onRspNameSpace();
    return true;
}

void VXDeputyActivity::addOpeningBanner()
{
    const auto* activity = VXGameActivityMgr::getInstance()->getInfoById(activityOfMapScript());
    if (!activity || activity->getStatus() != VXGameObjActivityInfo::kNotOpenYet)
        return;
    const int seconds = secondOfDay(activity->getRemainTime()) - secondOfDay(GameComm::getCurServerTime());
    if (seconds < 0)
        return;

    const bool gangWar = getType() == kGangWar;
    auto* clock = deputy::createClock(seconds, 24, engine::kWhite, [this] { onStartTimeCountDownFinish(); });
    ui::add(this, deputy::createBanner(gangWar, kStartsIn, *clock),
            {.tag = kOpeningBannerTag, .at = {width() / 2, height() - (gangWar ? 0 : 15)}, .anchor = ui::kTop});
}

void VXDeputyActivity::onRspNameSpace()
{
    if (auto* dialog = DialogByLua::shareDialogLua())
        VXCallLua::sharedHD()->callLuaFunction(dialog->getFilePath(), "onRspNameSpcae");
}

void VXDeputyActivity::onRspCommRank(const gm::rsp_comm_rank& table)
{
    auto* dialog = DialogByLua::shareDialogLua();
    if (dialog && dialog->getNameSpace() && dialog->getName() && table.namespace_() == dialog->getNameSpace() &&
        table.name() == dialog->getName())
        VXCallLua::sharedHD()->callLuaFunction(dialog->getFilePath(), "onRspCommRank");
}

VXDeputyGangWar::~VXDeputyGangWar()
{
    if (auto* player = GameComm::getMainLayer() ? CCMyPlayer::getMyPlayer(false) : nullptr)
        player->setStatus(0);
}

void VXDeputyGangWar::onRspNameSpace()
{
    for (const auto& figure : CCMyMap::shareMyMap()->getMembers()) {
        if (const auto status = takeWarValue(figure->getUserId(), figure->getPlayerId(), "status"))
            figure->setStatus(*status);
    }
    if (const auto status = takeWarValue(ownUserId(), ownPlayerId(), "status"))
        CCMyPlayer::getMyPlayer()->setStatus(*status);

    const auto seconds = takeWarValue(ownUserId(), ownPlayerId(), "remain");
    if (seconds && *seconds <= 0)
        removeChildByTag(kReviveButtonTag);
    else if (seconds && !childByTag(kReviveButtonTag))
        addReviveButton(*seconds);
    VXDeputyActivity::onRspNameSpace();
}

void VXDeputyGangWar::addReviveButton(int seconds)
{
    constexpr char kPlate[] = "comm/bg1.png";
    auto* clock = deputy::createClock(seconds, 24, kRed, [this] { onReviveTimeCountDownFinish(); });
    auto* menu = ui::menu(
        this,
        {.size = ui::pictureSize(kPlate), .tag = kReviveButtonTag, .at = {width() / 2, 156}, .anchor = ui::kMiddle});
    auto* button =
        ui::button(menu, {.skin = {kPlate}, .at = ui::kCentered, .sound = ui::Sound::Click, .onTap = [this, clock] {
                              onClickReviveDialogBtn(clock->value());
                          }});
    ui::lineUp(
        button,
        {ui::sprite(nullptr, "comm/arr.png"), ui::label(nullptr, text(kFallen), {.size = 24, .color = kRed}), clock},
        {12, button->height() / 2}, 2);
}

void VXDeputyGangWar::setReviveBtnVisble(bool visible)
{
    if (auto* button = childByTag(kReviveButtonTag))
        button->setVisible(visible);
}

void VXDeputyGangWar::onClickReviveDialogBtn(int secondsLeft)
{
    auto* dialog = DialogRevive::open(GameComm::getMainLayer(), secondsLeft);
    // The dialog may outlive the map.
    dialog->setCloseDelegate(MakeDelegate([overlay = engine::WeakRef(this)] {
        if (overlay)
            overlay->onCloseReviveDialog();
    }));
    setReviveBtnVisble(false);
}
