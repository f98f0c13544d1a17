// The login through the distribution channel's own account service.

#include "Scene/SceneLogin.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/Edition.h"
#include "Scene/SceneParts.h"
#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/JavaBridges.h"
#include "dialogs/DialogCommon.h"
#include "engine/Log.h"
#include "gamebase/ChannelAccount.h"
#include "gamebase/GameManager.h"

namespace {

constexpr TextId kLoginFailed{965};
constexpr std::size_t kOtherChannelLength = 32;
// The highest code that counts as a success: 0 and 1 log in, a negative code is a failure, and
// anything above 1 is ignored.
constexpr int kLastSuccessCode = 1;
constexpr int kLoggedOutCode = 1;

CCChargeHelper& channel()
{
    return *CCChargeHelper::getInst();
}

// Serves the buttons for real names and anti-addiction, which differ in the feature they look up
// and the method they call with it. A feature that the channel does not offer makes the tap do
// nothing.
void callFeature(const std::optional<ChannelFeature>& feature, void (CCChargeHelper::*call)(const ChannelFeature&))
{
    if (!feature)
        return;
    engine::log("LoginCallBack: pClassName:{} pMethodName:{}", feature->className, feature->methodName);
    (channel().*call)(*feature);
}

} // namespace

bool SceneLogin::isOtherChannel(std::string_view prefix)
{
    return QvNativePhoneUtils::getOtherChannel(kOtherChannelLength).starts_with(prefix);
}

void SceneLogin::startChannelLogin(std::optional<int> accountKind)
{
    // Without a login feature the function returns and no callback will follow.
    const auto feature = channel().needLogin3rdAccont();
    if (!feature)
        return;
    // The SDK may answer after the scene has been replaced.
    const auto onResult = [layer = engine::WeakRef(this)](int code, const char* text, void*) {
        // Tested when the answer arrives, not when the login starts, so a late answer finds an
        // empty reference and is dropped.
        if (layer)
            LoginCallBack(code, text, *layer);
    };
    // Tests whether a kind was given, not its value, so a kind of 0 is passed on as well.
    if (accountKind)
        channel().login3rdAccount(*feature, onResult, nullptr, *accountKind);
    else
        channel().login3rdAccount(*feature, onResult);
}

void SceneLogin::LoginCallBack(int code, const char* text, SceneLogin& layer)
{
    engine::log("LoginCallBack");
    // Code -1 asks whether to log in again, 0 and 1 go on to the login, and 2 leaves everything as
    // it is.
    if (code < 0) {
        engine::log("login fail");
        layer.showReloginDialog(kLoginFailed);
        return;
    }
    if (code > kLastSuccessCode)
        return;
    // An answer without text still logs in; it just brings no channel account to adopt.
    if (text) {
        // The name is all that a channel login has to show, so it stays out of the log.
        engine::log("msg = ({} bytes)", std::string_view(text).size());
        adoptChannelAccount(text);
    }
    layer.login();
    GameManager::getInstance()->set3rdLoginSuccessCallBack();
}

// False when the channel has no logout of its own.
bool SceneLogin::logOutOfChannel()
{
    // The result tells whether a logout was requested, not whether it succeeded. That comes later
    // through LoginOutCallBack.
    const auto feature = channel().needLogout3rdAccont();
    if (feature)
        channel().logout3rdAccount(*feature, &LoginOutCallBack);
    return feature.has_value();
}

void SceneLogin::LoginOutCallBack(int code, void*)
{
    // Any other code leaves the game running.
    if (code == kLoggedOutCode)
        quitGame();
}

void SceneLogin::showChannelButton()
{
    // The button is built on the first call and reused afterwards, so repeated calls do not stack
    // copies.
    if (channelButton_) {
        channelButton_->setVisible(true);
        return;
    }
    channelButton_ = ui::controlButton(this, {.skin = edition_.login.channelButton,
                                              .size = ui::pictureSize(edition_.login.channelButton.normal),
                                              .at = {width() / 2 + 5, height() / 4},
                                              .sound = ui::Sound::Click,
                                              .onTap = [this] { onLogin3rdGame(); }});
}

void SceneLogin::createChannelLoginButtons()
{
    // The menu is found by its tag instead of a field, and a second call shows the one that
    // exists.
    if (Node* menu = childByTag(kChannelMenuTag)) {
        menu->setVisible(true);
        return;
    }
    auto* menu = ui::menu(this, {.tag = kChannelMenuTag, .z = 1});
    const auto* first = addButton(*menu, {.skin = {"login/qq.png"},
                                          .tag = kFirstChannelAccountTag,
                                          .at = {width() - 225, 10},
                                          .anchor = ui::kBottomRight});
    // Anchored at its left middle, so this height lines it up with the middle of the first button:
    // one 60 high standing at 10 gives 30 + 10 = 40.
    addButton(*menu, {.skin = {"login/wx.png"},
                      .tag = kSecondChannelAccountTag,
                      .at = {200, first->height() / 2 + 10},
                      .anchor = ui::kLeft});
}

void SceneLogin::setChannelButtonsVisible(bool visible)
{
    Node* menu = childByTag(kChannelMenuTag);
    engine::log("setChannelButtonsVisible: visible = {}, menu = {}", visible, menu != nullptr);
    // The menu may not have been created yet, and then there is nothing to switch.
    if (!menu)
        return;
    menu->setVisible(visible);
    // The buttons are switched together with their menu, so both levels carry the same state.
    for (const auto& item : menu->children())
        item->setVisible(visible);
}

void SceneLogin::showReloginDialog(TextId question)
{
    engine::log("showReloginDialog, strId = {}", question.number);
    // Drops a question that is still open, so that repeated failures leave one dialog with the
    // latest text. Its z of 2 puts it above the channel menu, which has 1.
    removeChildByTag(kReloginQuestionTag);
    ui::ask({.text = text(question),
             .size = size() * (1.0f / 3),
             .parent = this,
             .tag = kReloginQuestionTag,
             .onOk = [this] { reloginGame(true); },
             .onCancel = [this] { reloginGame(false); }})
        ->setZ(2);
}

void SceneLogin::reloginGame(bool ok)
{
    // Declining the question ends the game; accepting it goes back to the login layer before the
    // login starts again.
    if (!ok) {
        quitGame();
        return;
    }
    gotoLoginLayer();
    loginAccount();
}

void SceneLogin::addRealNameButtons(Node& container)
{
    auto* menu = ui::menu(container);
    const auto* lower = ui::button(menu, {.skin = ui::kBtn2,
                                          .picture = "rolecreate/realname.png",
                                          .at = {width() - 40, 10},
                                          .anchor = ui::kBottomRight,
                                          .sound = ui::Sound::Click,
                                          .onTap = [] { ClickRealNameBtn(); }});
    // Stands 15 above the lower button and shares its right edge, as both are anchored at the
    // bottom right. With a lower button 50 high, its top is at 60 and this one starts at 75.
    ui::button(menu, {.skin = ui::kBtn2,
                      .picture = "rolecreate/anti.png",
                      .at = {lower->x(), lower->box().top() + 15},
                      .anchor = ui::kBottomRight,
                      .sound = ui::Sound::Click,
                      .onTap = [] { ClickAntiAddictionBtn(); }});
}

void SceneLogin::ClickRealNameBtn()
{
    // The feature is looked up at each tap, so the button can be shown without knowing whether the
    // channel offers it.
    callFeature(channel().needRealNameRegister3rdAccont(), &CCChargeHelper::doRealNameRegister);
}

void SceneLogin::ClickAntiAddictionBtn()
{
    callFeature(channel().needAntiAddiction3rdAccont(), &CCChargeHelper::doSdkAntiAddictionQuery);
}
