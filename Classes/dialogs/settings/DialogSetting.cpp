/*
 * Holds a copy of the shown settings, changes it on each tap and passes every change on to
 * GameSetConf. The constructor fills the copy, the handlers go through store or flip, and the
 * destructor puts all values back once more and writes them. After storing, a handler applies the
 * change where it has an effect outside the settings, such as on the audio, the map or the server.
 * The buttons at the bottom open further pages one level higher, with this dialog as their host.
 */
#include "dialogs/settings/DialogSetting.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/SpecialButtons.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "app/bridges/CCChargeHelper.h"
#include "dialogs/settings/DialogAccountManager.h"
#include "dialogs/settings/DialogChangePlayer.h"
#include "dialogs/settings/DialogCustomerService.h"
#include "dialogs/settings/DialogSettingNotice.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameAudioManager.h"
#include "logic/notices/VXGameOffPushMgr.h"
#include "proto/msg_fight.pb.h"

using namespace setting;

namespace {

// A key that is drawn or changed here must be in this list: the values are read with at(), which
// throws for a key the constructor did not load.
constexpr const char* kShownKeys[] = {kMusic,        kSoundEffect,    kVolume,      kShieldTeam,
                                      kHideGangName, kShieldFriendPk, kAutoTeam,    kShieldPush,
                                      kShieldPlayer, kShieldRed,      kShieldFriend};

} // namespace

// Unlike other dialogs, this one has its menus at the level's priority, and itself just behind them.
DialogSetting::DialogSetting(int level) : Modal(ui::Priority{ui::levelPriority(level) + 1}, ui::dim(125))
{
    setLevel(level);
    for (const char* key : kShownKeys)
        values_[key] = GameSetConf::getInstance()->getSetConf(key);
}

DialogSetting::~DialogSetting()
{
    saveSettingConf(nullptr);
    GameSetConf::getInstance()->write();
}

DialogSetting* DialogSetting::create(int level)
{
    auto* dialog = engine::make<DialogSetting>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogSetting* DialogSetting::open(int level)
{
    return ui::openDialog(create(level));
}

void DialogSetting::saveSettingConf(const char* key)
{
    // A null key matches every held value, and any other key just its own.
    for (const auto& [held, value] : values_) {
        if (!key || held == key)
            GameSetConf::getInstance()->addSetConf(held, value);
    }
}

void DialogSetting::store(const char* key, int value)
{
    values_.at(key) = value;
    saveSettingConf(key);
}

bool DialogSetting::flip(const char* key)
{
    // A held 1 becomes 0 and any other value becomes 1, so an odd value is normal again after one
    // tap.
    store(key, negateTheValue(values_.at(key)));
    return isOn(key);
}

void DialogSetting::onClickMusic()
{
    if (flip(kMusic))
        VXGameAudioManager::getInstance()->resumMusic();
    else
        VXGameAudioManager::getInstance()->pauseMusic();
}

void DialogSetting::onClickSoundEffect()
{
    // Turning effects on needs no call here; turning them off also ends those still playing.
    if (!flip(kSoundEffect))
        VXGameAudioManager::getInstance()->stopEffect(VXGameAudioManager::kAllEffects);
}

void DialogSetting::onAdjustMusicVolume(const CCMoveButton& knob)
{
    // The stored value is a whole percentage, cut and not rounded: a ratio of 0.758 is kept as 75.
    // The audio manager gets the exact ratio.
    store(kVolume, static_cast<int>(knob.ratio() * 100));
    // The bar is drawn from the held value, so this has to follow the store.
    showVolume();
    VXGameAudioManager::getInstance()->setVolume(knob.ratio());
}

// Blocking invitations and accepting them by itself exclude each other: turning one on taps the other off.
void DialogSetting::onClickSceneEffect(int tag)
{
    store(kShieldTeam, tag == kYesTag);
    // The box's own handler flips the value to off, and its test then fails, so the tap does not
    // come back here.
    if (isOn(kShieldTeam) && isOn(kAutoTeam))
        autoTeamBox_->activate();
}

void DialogSetting::onClickAutoTeam()
{
    if (flip(kAutoTeam) && isOn(kShieldTeam))
        ui::activateTab(*shieldTeamRow_, kNoTag);
}

void DialogSetting::onClickHideGangName(int tag)
{
    store(kHideGangName, tag == kYesTag);
    // The map may be null. The choice is stored all the same.
    if (CCMyMap* map = CCMyMap::shareMyMap(false))
        map->hideAllGangName(isOn(kHideGangName));
}

void DialogSetting::onClickShielFriendPk(int tag)
{
    store(kShieldFriendPk, tag == kYesTag);
    auto request = ownRequest<vx::req_setfriendlypk>();
    // The request has the opposite sense: shielding on sends false.
    request.set_friendlypk(!isOn(kShieldFriendPk));
    send(request);
}

void DialogSetting::onClickShieldPush()
{
    if (flip(kShieldPush))
        VXGameOffPushMgr::dropQueuedNotifications();
}

void DialogSetting::onClickShieldOtherPlayer()
{
    flip(kShieldPlayer);
    if (CCMyMap* map = CCMyMap::shareMyMap(false))
        map->checkWithMemberAndNpc();
}

void DialogSetting::onClickShieldRed()
{
    flip(kShieldRed);
}

void DialogSetting::onClickShieldFriendReq()
{
    flip(kShieldFriend);
}

void DialogSetting::onClickChangePassword()
{
    // The page shows either the password form or the way to the user centre, depending on whether
    // the charge helper gives a value here.
    const bool channelAccount = CCChargeHelper::getInst()->needLogin3rdAccont().has_value();
    DialogAccountManager::open(*this, level() + 1, channelAccount);
}

void DialogSetting::onClickChangePlayer()
{
    DialogChangePlayer::open(*this, level() + 1);
}

void DialogSetting::onClickShowNotice()
{
    DialogSettingNotice::open(*this, level() + 1);
}

void DialogSetting::onClickConnectService()
{
    DialogCustomerService::open(*this, level() + 1);
}
