/*
 * Leads the player from the opening fade to the role layer. init shows the background and, after
 * the fade, craeteItems adds the logo, the version and the update layer; loginAccount then chooses
 * between the game's own account and the channel's. Server requests are answered later through
 * weak delegates, and their answers carry the flow on to the server list and the roles.
 * channelLogin_ and loginServerConnected_ decide what a connection event leads to, while stage_
 * decides what the back key does. Controls are found by tag, and the form's are hidden, not
 * removed, while the server list shows.
 */
#include "Scene/SceneLogin.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/AppServices.h"
#include "Scene/Edition.h"
#include "Scene/SceneParts.h"
#include "Scene/SceneRoleCreate.h"
#include "Scene/login/FirstStart.h"
#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/JavaBridges.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogNotice.h"
#include "dialogs/DialogTip.h"
#include "dialogs/DialogWait.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "gamebase/CCCommStr.h"
#include "gamebase/GameVersion.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/WeakDelegate.h"
#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/loading/CCImageDecode.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "proto/msg_presence.pb.h"

namespace act = engine::act;

namespace {

constexpr TextId kVersion{1};
constexpr TextId kWrongPassword{500};
constexpr TextId kNoSuchAccount{501};
constexpr TextId kNoNetwork{834};
constexpr TextId kSwitchAccount{966};

constexpr int kLoginMusic = 0;
constexpr int kBackgroundZ = -2;
constexpr int kCoverZ = 10;
// One above kCoverZ, so the version stays readable over the update layer and the role layer.
constexpr int kVersionZ = 11;
constexpr float kFadeSeconds = 1;
constexpr float kDecorationDelaySeconds = 0.6667f;

constexpr const char* kMountSkeletons[] = {
    "ride/feijian/up",       "ride/feijian/down",   "ride/feijian/right",   "ride/feijian/right_down",
    "ride/feijian/right_up", "ride/jinyu/up",       "ride/jinyu/down",      "ride/jinyu/right",
    "ride/jinyu/right_down", "ride/jinyu/right_up", "ride/lianhua/lianhua", "ride/pingtai/pingtai",
    "ride/huofeng/up",       "ride/huofeng/down",   "ride/huofeng/right",   "ride/huofeng/right_down",
    "ride/huofeng/right_up",
};

// Each number packs two parts as thousands and remainder, without padding: application 1002 and
// resources 3015 read 1.2.3.15.
std::string versionLine()
{
    const int application = QvNativePhoneUtils::getApkVersion();
    const int resources = GameVersion::getInstance()->getValue(GameVersion::kResVersion);
    return fmt::format("{} {}.{}.{}.{}", text(kVersion), application / 1000, application % 1000, resources / 1000,
                       resources % 1000);
}

} // namespace

// edition_ is chosen from appId_, so appId_ has to stay declared before edition_ in the class:
// members are initialised in the order of declaration, not of this list.
SceneLogin::SceneLogin()
    : pictureRequest_(MakeDelegate(this, &SceneLogin::perLoadImagEnd)), appId_(GameComm::getAppId()),
      edition_(Edition::of(appId_))
{
}

// Defined here because the header only forward-declares gm::ObjServer, and the unique_ptr needs
// the complete type to delete it.
SceneLogin::~SceneLogin() = default;

engine::Scene* SceneLogin::scene(bool itemsOff)
{
    return sceneWith(create(itemsOff));
}

SceneLogin* SceneLogin::create(bool itemsOff)
{
    auto* layer = engine::make<SceneLogin>();
    return layer->init(itemsOff) ? layer : nullptr;
}

void SceneLogin::clearData()
{
    GameArticlesMgr::destroy();
    CCCommStr::removeCommStr();
    GameVersion::removeSelf();
    DialogTip::removeSelf();
    GameManager::getInstance()->resetGamePlayer();
}

bool SceneLogin::init(bool itemsOff)
{
    checkApkVersion();
    ui::sprite(this, edition_.login.background, {.at = ui::kCentered, .z = kBackgroundZ, .scale = backgroundScale()});
    // The white cover fades out over one second, and the rest of the screen is built as the next
    // action of the sequence. With itemsOff a null stands in that place, which leaves just the
    // fade.
    ui::colorLayer(this, engine::kWhite)
        ->runAction(
            act::sequence({act::fadeOut(kFadeSeconds), itemsOff ? nullptr : act::call([this] { craeteItems(); })}));
    // Empty and hidden until a login succeeds. It has to exist from the start, because
    // isNeedHideControls uses it without a null test.
    ui::node(this, {.size = size(), .tag = kServerListTag})->setVisible(false);

    setBackKeyEnabled(true);
    VXGameAudioManager::getInstance()->playMusic(kLoginMusic);

    // Both answers lead to the same handler, so without a network the question can only end in
    // quitting.
    if (!QvNativePhoneUtils::isNetWorkVaild()) {
        ui::ask({.text = text(kNoNetwork),
                 .size = kExitQuestionSize,
                 .parent = this,
                 .onOk = &noNetConnect,
                 .onCancel = &noNetConnect})
            ->setZ(kCoverZ);
    }
    // Has the picture of the role layer's enter effect decoded ahead of time. The callback is
    // empty, as nothing here waits for the result.
    CCImageDecode::shareCCImageDecode()->appendImageData(
        {SceneRoleCreate::kEnterEffectPicture, pictureRequest_.holder()});
    return true;
}

void SceneLogin::noNetConnect()
{
    quitGame();
}

void SceneLogin::onEnter()
{
    Layer::onEnter();
    VXRideSpineMgr& mounts = *VXRideSpineMgr::getInstance();
    for (const char* skeleton : kMountSkeletons)
        mounts.addRideSpineData(skeleton);
    mounts.loadRideFigureData();
    mounts.loadRideDirectionData();
}

void SceneLogin::craeteItems()
{
    if (!edition_.login.logo.empty())
        addLogo();
    addVersion();
    rememberResourceVersion();
    installPackagedData();
    // The network is asked again, a fade later than in init, and the update layer is added only if
    // it is there now.
    if (QvNativePhoneUtils::isNetWorkVaild())
        addChild(AppServices::get()->createUpdateLayer(), kCoverZ);
}

void SceneLogin::addLogo()
{
    // Starts fully transparent, so that the fade-in below has something to raise.
    auto* logo = ui::sprite(this, edition_.login.logo, {.color = engine::kWhite.withAlpha(0), .tag = kLogoTag});
    // The logo sits 65 percent of its own height below the top edge, plus the edition's lift: on a
    // layer 640 high, a logo 200 high with a lift of 10 is placed at 520.
    logo->setPosition({width() / 2, height() - 0.65f * logo->height() + edition_.login.logoLift});
    if (edition_.login.logoShines) {
        logo->setScale(1.3f);
        createLogoAnimation(*logo);
    }
    // The decoration begins after two thirds of a second, while the logo is still fading in.
    logo->runAction(
        act::spawn({act::fadeIn(kFadeSeconds),
                    act::sequence({act::delay(kDecorationDelaySeconds), act::call([this] { createYunAndBird(); })})}));
}

void SceneLogin::addVersion()
{
    auto* label = ui::label(this, versionLine(),
                            {.size = 28,
                             .color = edition_.login.versionColor,
                             .tag = kVersionTag,
                             .at = {width() - 15, 26},
                             .anchor = ui::kRight,
                             .z = kVersionZ});
    label->setOpacity(0);
    label->runAction(act::fadeIn(kFadeSeconds));
}

void SceneLogin::loginAccount()
{
    // The game's own account takes this way out, so channelLogin_ keeps its value here.
    if (!CCChargeHelper::getInst()->needLogin3rdAccont()) {
        createNewUser();
        return;
    }
    // Set before any channel login starts. onLoginServerEvent reads it, and without it a player
    // with no valid own account would be registered as a new user.
    channelLogin_ = true;
    // For the tx prefix the player first picks an account kind with a button. Other channels start
    // their login at once.
    if (isOtherChannel("tx")) {
        createChannelLoginButtons();
        return;
    }
    engine::log("CCChargeHelper::getInst()->login3rdAccount ");
    startChannelLogin();
    showChannelButton();
}

// A valid account shows the form straight away and connects only when login is tapped. Without one
// the connection comes first, and its event registers a new account.
void SceneLogin::createNewUser()
{
    if (ownAccount().isValid()) {
        createForm();
        return;
    }
    showWait();
    connectLoginServer();
}

void SceneLogin::connectLoginServer()
{
    VXGameMgr& hub = *VXGameMgr::getInstance();
    hub.connectLoginServer(hub.getRegisterServer(), VXGameMgr::kRegisterPort,
                           MakeWeakDelegate(this, &SceneLogin::onLoginServerEvent));
}

void SceneLogin::onLoginServerEvent(const ConnectionEvent& event)
{
    // Follows every event, so a lost connection clears it and the next login connects anew.
    loginServerConnected_ = event.event == ConnectionEvent::kConnected;
    if (!loginServerConnected_) {
        closeWait();
        // A first registration that fails would leave nothing to tap for another try.
        if (!channelLogin_ && !childByTag(kFormTag))
            createForm();
    } else if (!ownAccount().isValid() && !channelLogin_) {
        // Reached by a first start: connect, register, and then onRespRegNewUser shows the form.
        // The later tap on login finds the connection open and goes straight to sendLogin.
        engine::log("regNewUser");
        ownAccount().regNewUser(MakeWeakDelegate(this, &SceneLogin::onRespRegNewUser));
    } else {
        engine::log("pUser->login");
        sendLogin();
    }
}

void SceneLogin::onRespRegNewUser(const GameUser& account)
{
    if (!account.isValid())
        return;
    closeWait();
    createForm();
}

// When there is no connection yet, onLoginServerEvent sends the login as soon as there is one.
void SceneLogin::login()
{
    stage_ = Stage::ServerList;
    showWait();
    if (loginServerConnected_)
        sendLogin();
    else
        connectLoginServer();
}

void SceneLogin::sendLogin()
{
    ownAccount().login(MakeWeakDelegate(this, &SceneLogin::onRespLogin), channelLogin_);
}

void SceneLogin::onRespLogin(const gm::rsp_login& answer)
{
    engine::log("onRespLogin");
    engine::log("pResult = {}", static_cast<int>(answer.result()));
    closeWait();
    // An answer without the field keeps the former id, which is -1 at the start.
    if (answer.has_lastserverid())
        lastServerId_ = answer.lastserverid();

    if (answer.result() == gm::rsp_login::LOGIN_PASSWORD_ERROR)
        ui::tip(kWrongPassword);
    else if (answer.result() == gm::rsp_login::LOGIN_USER_NOT_EXIST)
        ui::tip(kNoSuchAccount);
    if (answer.result() != gm::rsp_login::LOGIN_SUCCESS)
        return;

    GameComm::savePlayerInfoTo3rd();
    // A successful result is not enough by itself; the account object must also count as logged in
    // before the server list is built.
    if (!ownAccount().isLogined())
        return;
    isNeedHideControls(true);
    initServerList();
    if (!ownAccount().getAnnouncements().empty())
        DialogNotice::open(this, 1, kNoticeBoardTag);
}

// Swaps the form's controls for the server list, or back. Which controls exist depends on the
// edition and the kind of login, so a missing tag is skipped. The channel button is held by
// reference and handled apart.
void SceneLogin::isNeedHideControls(bool serverListShown)
{
    for (const int tag : {kFormTag, kLoginMenuTag, kLogoTag, kVersionTag, kFirstBirdTag, kSecondBirdTag}) {
        if (Node* control = childByTag(tag))
            control->setVisible(!serverListShown);
    }
    if (channelButton_)
        channelButton_->setVisible(!serverListShown);
    childByTag(kServerListTag)->setVisible(serverListShown);
    setChannelButtonsVisible(!serverListShown);
}

void SceneLogin::gotoLoginLayer()
{
    // Forgets the connection, so that the next login makes a new one and does not send on the old.
    loginServerConnected_ = false;
    stage_ = Stage::Form;
    isNeedHideControls(false);
}

void SceneLogin::onConnectGameServerResp()
{
    // The request names no role yet, hence the 0; onRespPresence may repeat it with a player id.
    ownAccount().presenceZone(false, 0, MakeWeakDelegate(this, &SceneLogin::onRespPresence));
    CCChargeHelper& channel = *CCChargeHelper::getInst();
    if (const auto feature = channel.need3rdSubmitLoginData())
        channel.submitLoginData(*feature);
}

void SceneLogin::onRespPresence(const vx::rsp_presence& answer)
{
    switch (answer.result()) {
    // Having no role, one or several makes no difference here: the role layer receives the whole
    // answer and sorts it out.
    case vx::rsp_presence::RESULT_OK:
    case vx::rsp_presence::RESULT_NO_PLAYER:
    case vx::rsp_presence::RESULT_MORE_PLAYER:
        closeWait();
        // A repeated answer replaces the role layer, so two never lie on top of each other.
        removeChildByTag(kRoleLayerTag);
        addChild(SceneRoleCreate::create(answer), kCoverZ, kRoleLayerTag);
        stage_ = Stage::Roles;
        break;
    case vx::rsp_presence::RESULT_PLAYERID_NOT_EXIST:
        // Asks again with the first role in the answer: if 7001 and 7002 are listed, it asks for
        // 7001. The wait dialog stays open, and the new answer comes back to this method.
        if (answer.players_size() > 0 && answer.players(0).has_playerid()) {
            ownAccount().presenceZone(false, answer.players(0).playerid(),
                                      MakeWeakDelegate(this, &SceneLogin::onRespPresence));
        }
        break;
    case vx::rsp_presence::RESULT_SKEY_TIMEOUT:
        break;
    }
}

// Takes the options by value because it overwrites their sound and tap handler. Taps are told
// apart by tag, so a new button also needs a case in menuBtnCallback, which ignores unknown tags.
engine::MenuItem* SceneLogin::addButton(engine::Menu& menu, ui::ButtonOptions options)
{
    options.sound = ui::Sound::Click;
    options.onTap = [this](engine::MenuItem& sender) { menuBtnCallback(sender); };
    return ui::button(menu, options);
}

void SceneLogin::menuBtnCallback(const engine::MenuItem& sender)
{
    switch (sender.tag()) {
    case kLoginTag:
        return login();
    case kFirstChannelAccountTag:
        return startChannelLogin(0);
    case kSecondChannelAccountTag:
        return startChannelLogin(1);
    case kBackTag:
        return onClickServerBack();
    case kEnterTag:
        return onClickServerEnter();
    }
}

// On this layer, which need not be running yet.
void SceneLogin::showWait()
{
    DialogWait::open(this, childCount() + 1, tags::kWaitDialog);
}

void SceneLogin::closeWait()
{
    // Does nothing when no dialog is open, so answers may call it without knowing whether someone
    // is waiting.
    if (auto* dialog = childByTag<DialogWait>(tags::kWaitDialog))
        dialog->CloseWait();
}

void SceneLogin::keyBackClicked()
{
    engine::log("mWitchScene = {}", static_cast<int>(stage_));
    // An open wait dialog swallows the key, and its test comes first so that no channel logout is
    // tried during a wait.
    if (GameComm::isExistWaitDialog() || logOutOfChannel())
        return;

    // One press goes back one stage: from the roles to the server list, from there to the form for
    // an own account, and at the form to the question about leaving.
    switch (stage_) {
    case Stage::Form:
        engine::log("first layer---------------------");
        if (childByTag(kExitQuestionTag))
            removeChildByTag(kExitQuestionTag);
        else
            askToLeave(*this, &leaveGame);
        break;
    case Stage::ServerList:
        // The notice board was opened over the server list and has to go with it.
        removeChildByTag(kNoticeBoardTag);
        if (channelLogin_)
            engine::log("keyBackClicked mWitchScene = 1 +++++++++++++++++ ");
        backFromServerList();
        break;
    case Stage::Roles:
        engine::log("create role layer---------------------");
        // The role layer merely covered the server list, which is still visible beneath, so taking
        // the layer away is enough.
        removeChildByTag(kRoleLayerTag);
        stage_ = Stage::ServerList;
        break;
    }
}

void SceneLogin::backFromServerList()
{
    // An own account returns to the form. A channel account has no form to go back to, so it is
    // offered a change of account or, for the kf prefix, the question about leaving, which is not
    // opened twice.
    if (!channelLogin_)
        gotoLoginLayer();
    else if (!isOtherChannel("kf"))
        showReloginDialog(kSwitchAccount);
    else if (!childByTag(kExitQuestionTag))
        askToLeave(*this, &leaveGame);
}

void SceneLogin::leaveGame(bool ok)
{
    if (ok)
        quitGame();
}
