/*
 * Runs the application from launch to teardown and leads back to the login scene, or out of the
 * application, when a session breaks. A network break arrives on a Java thread and only sets
 * atomic flags; the scheduled update of CCNetWorkBreakNode then opens the notice on the main
 * thread. A relogin and a closed server connection open theirs directly. The answer to a notice
 * ends in returnToLogin or in the exit. networkBroken_ and reloginDialogShown_ keep a closed
 * connection from raising a second notice over the one that explains it.
 */
#include "app/GameApp.h"

#include "Scene/SceneLoading.h"
#include "Scene/SceneLogin.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "app/GameAppTeardown.h"
#include "app/bridges/CCUmeng.h"
#include "app/bridges/JavaBridges.h"
#include "app/update/CCUpdataLayer.h"
#include "device/Settings.h"
#include "dialogs/DialogTip.h"
#include "dialogs/script/DialogByLua.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/VXGameUser.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/notices/VXGameOffPushMgr.h"
#include "lua/LuaEngine.h"
#include "proto/msg_account.pb.h"
#include "script/VXCallLua.h"

#include <jni.h>

using screens::SceneKind;

namespace {

constexpr engine::Size kBaseDesignSize{1280, 720};
constexpr engine::Size kDialogSize{390, 260};

// One tag serves all the notices, so that a single isOpen call tells whether the last one is still
// on screen.
constexpr int kNoticeTag = 1000010;

struct Notice {
    TextId message;
    int zOrder;
};
// Above the role layer and the dialogs: hidden behind them it would still take every touch.
constexpr Notice kServerLost{{47}, 2000};
constexpr Notice kNetworkBroken{{837}, 10};
constexpr Notice kLoggedInElsewhere{{964}, 100};

// Atomic because the Java side reads it through getInstance on its own thread, while the main
// thread sets and clears it.
std::atomic<GameApp*> application = nullptr;

// Does nothing unless the loading layer is up: the cast yields null for another layer and for
// none.
void pauseLoading()
{
    if (auto* loading = dynamic_cast<SceneLoading*>(runningMainLayer()))
        loading->setPaused(true);
}

void startAnalytics()
{
    const std::string channel = QvNativePhoneUtils::getChannel();
    umeng::MobClickCppDelegate::installMainLoop();
    umeng::MobClickCpp::doNotCallItFromYourCode(device::settings::get("analytics_key"), channel);
}

} // namespace

// Carries a network break from the Java side's thread to the main one, and keeps the application's last notice on
// screen until it is answered. It is never in a scene.
class CCNetWorkBreakNode : public engine::Node {
public:
    static CCNetWorkBreakNode* create()
    {
        auto* node = engine::make<CCNetWorkBreakNode>();
        node->scheduleUpdate();
        // Resumed by hand, because the node never enters a scene that would do it; without this
        // update would not run.
        node->timers().resume();
        return node;
    }

    // Only sets a flag, so it may be called from the Java thread. Requests made before the next
    // update merge into one dialog.
    void requestDialog() { dialogPending_ = true; }

    // Both buttons do the same.
    void show(const Notice& notice, std::function<void()> onClosed)
    {
        // The question is kept as well as asked, so that update can ask it again if its scene
        // goes. A newer notice replaces an unanswered one.
        unanswered_ = {.text = text(notice.message),
                       .size = kDialogSize,
                       .host = screens::Host::RunningScene,
                       .tag = kNoticeTag,
                       .zOrder = notice.zOrder,
                       .onAnswer = [this, onClosed = std::move(onClosed)](bool) {
                           // Forgotten on the answer, or the next update would find the dialog
                           // closed and ask the same question again.
                           unanswered_.reset();
                           onClosed();
                       }};
        screens::questions().ask(*unanswered_);
    }

    void update(float) override
    {
        // The loading and map-change scenes end by themselves, and take their dialogs with them.
        if (unanswered_ && !screens::questions().isOpen(screens::Host::RunningScene, kNoticeTag))
            screens::questions().ask(*unanswered_);
        if (!dialogPending_)
            return;
        engine::log("++++++++++++++++++++++++++++++++++");
        // The request stays pending without a main layer, so each later update tries again until
        // there is one to show it over.
        if (!screens::scenes().hasMainLayer())
            return;
        engine::log("***************************************");
        show(kNetworkBroken, &BtnClickCallBack);
        dialogPending_ = false;
    }

private:
    // Passes false, so either answer to a broken network ends the application instead of leading
    // to the login scene.
    static void BtnClickCallBack() { GameApp::getInstance()->serverOverBackToLogin(false); }

    std::atomic<bool> dialogPending_ = false;
    // Set from show until the answer; empty means that there is nothing to restore.
    std::optional<screens::Question> unanswered_;
};

GameApp::GameApp() : hub_(std::make_unique<VXGameMgr>()), breakNode_(CCNetWorkBreakNode::create())
{
    // Published after the members are made: a Java notice finds either null or an application
    // whose breakNode_ is ready.
    application = this;
    AppServices::install(this);
}

GameApp::~GameApp()
{
    // The screens use the model until they are gone.
    engine::director().reset();

    GameComm::saveOffPushDataToNotifyDB();
    VXGameOffPushMgr::removeSelf();
    CCMyPlayer::removeMyPlayer();
    CCMyMap::removeMyMap();

    // Cleared before breakNode_ goes, because a Java notice reaches the node through this pointer.
    application = nullptr;
    AppServices::install(nullptr);
    breakNode_.reset();
    removeManagersAtExit();

    handlers_.clear();
    hub_.reset();

    DialogTip::removeSelf();
    DialogByLua::removeSelf();
    VXCallLua::removeSelf();
    removeAllSingletons();

    // The library cannot be started again, so it has to outlast any further application object.
    [[maybe_unused]] static const int once = std::atexit(&google::protobuf::ShutdownProtobufLibrary);
}

GameApp* GameApp::getInstance()
{
    return application;
}

bool GameApp::launch()
{
    startAnalytics();
    hub_->init();
    // The design size and the search path come before the first scene, which is laid out and
    // loaded with them. Files in the writable path are found ahead of those in the paths behind
    // it.
    setDesignResolution();
    engine::files::prependSearchPath(engine::files::writablePath());

    engine::director().runScene(SceneLogin::scene(false));
    lua::LuaEngine::shared().addModule(&luaopen_CustomLua);
    VXGameActivityMgr::getInstance();

    // The push service shows them only while the game is not running.
    VXGameOffPushMgr::dropQueuedNotifications();
    handlers_.on([this](const vx::rsp_account_relogin&) { onAccountReloginCallBack(); });
    return true;
}

// The base size, widened or heightened to the shape of the frame.
void GameApp::setDesignResolution()
{
    const engine::Size frame = engine::director().frameSize();
    const float widthRatio = frame.width / kBaseDesignSize.width;
    const float heightRatio = frame.height / kBaseDesignSize.height;

    // Only the side with room to spare grows. A 2400 x 1080 frame has ratios 1.875 and 1.5, so the
    // width becomes 1280 * 1.875 / 1.5 = 1600 and the scales 1.25 and 1. A 1024 x 768 frame gives
    // 1280 x 960, and an equal shape keeps the base size.
    engine::Size design = kBaseDesignSize;
    if (widthRatio > heightRatio)
        design.width = design.width * widthRatio / heightRatio;
    else
        design.height = design.height * heightRatio / widthRatio;
    engine::director().setDesignSize(design);

    designScaleX_ = design.width / kBaseDesignSize.width;
    designScaleY_ = design.height / kBaseDesignSize.height;
}

void GameApp::enterBackground()
{
    engine::director().stopAnimation();
    VXGameAudioManager::getInstance()->pauseMusic();
    VXGameAudioManager::getInstance()->stopEffect(VXGameAudioManager::kAllEffects);
    // From here on NetWorkNotify only records a break, and enterForeground raises it.
    inBackground_ = true;
    umeng::MobClickCpp::applicationDidEnterBackground();
}

void GameApp::enterForeground()
{
    engine::director().startAnimation();
    VXGameAudioManager::getInstance()->resumMusic();
    // Cleared first, so that a notice which arrives just now is not lost.
    inBackground_ = false;
    raisePendingBreak();
    umeng::MobClickCpp::applicationWillEnterForeground();
}

void GameApp::NetWorkNotify()
{
    engine::log("*************************--------------------------->NetWork break Notify!!!!!!!");
    // Set even in the background, so that the connection closing as a consequence raises no notice
    // of its own in onGameServerClosed.
    networkBroken_ = true;
    // Set before inBackground_ is read, while enterForeground clears that flag before it looks for
    // a pending break. Whichever thread is ahead, at least one of them sees the break.
    breakPending_ = true;
    if (!inBackground_)
        raisePendingBreak();
}

void GameApp::raisePendingBreak()
{
    // The exchange hands a break to one caller only, though both threads may come here at once. It
    // runs before the update check, so a break during an update is used up and not raised
    // afterwards.
    if (!breakPending_.exchange(false) || updateInProgress_)
        return;
    engine::log("onActive********************************************");
    breakNode_->requestDialog();
}

bool GameApp::onAccountReloginCallBack()
{
    if (!screens::scenes().hasMainLayer())
        return false;
    breakNode_->show(kLoggedInElsewhere, [this] { onClickReloginCallBack(); });
    // Keeps the server's closing of this connection from putting the lost-server notice over this
    // one.
    reloginDialogShown_ = true;
    return true;
}

void GameApp::onClickReloginCallBack()
{
    returnToLogin(Cause::Relogin);
    // Cleared after the return, so that a close reported while returnToLogin runs is still passed
    // over.
    reloginDialogShown_ = false;
}

void GameApp::connectGameServer(int serverId)
{
    hub_->connectGameServer(serverId, MakeDelegate(this, &GameApp::onGameServerEvent));
}

bool GameApp::onGameServerEvent(const ConnectionEvent& event)
{
    // Without a main layer there is nothing to act on or to show a notice over, so the event is
    // left unhandled.
    if (!screens::scenes().hasMainLayer())
        return false;

    switch (event.event) {
    case ConnectionEvent::kConnected:
        if (auto* login = dynamic_cast<SceneLogin*>(runningMainLayer()))
            login->onConnectGameServerResp();
        break;
    case ConnectionEvent::kError:
        screens::closeWait();
        break;
    case ConnectionEvent::kClosed:
        onGameServerClosed();
        break;
    }
    return true;
}

void GameApp::onGameServerClosed()
{
    // The player has been told the reason already.
    if (reloginDialogShown_ || networkBroken_)
        return;

    screens::closeWait();
    // Holds a running load while the notice waits for its answer.
    pauseLoading();
    breakNode_->show(kServerLost, [this] { serverOverBackToLogin(true); });
}

void GameApp::serverOverBackToLogin(bool toLogin)
{
    if (!toLogin) {
        CCUmeng::signOffAndEnd();
        GameComm::exitApp();
        return;
    }
    // All four belong to the session that ended. Were networkBroken_ or reloginDialogShown_ left
    // set, the next session's lost connection would pass without a notice.
    inBackground_ = false;
    breakPending_ = false;
    reloginDialogShown_ = false;
    networkBroken_ = false;
    returnToLogin(Cause::ServerLost);
}

// The main scene clears the session's data itself when it goes; before it exists, that is done here.
SceneLogin& GameApp::returnToLogin(Cause cause, bool itemsOff)
{
    const SceneKind running = screens::scenes().running();
    if (running == SceneKind::Loading) {
        pauseLoading();
        // Takes the player's id, so it comes before removeSessionData resets the player.
        ownAccount().presenceZone(true, ownPlayerId(), nullptr);
        removeSessionData(cause);
    } else if (running == SceneKind::Fight) {
        GameComm::onControlActive(false);
    }

    // Replacing swaps only the top scene, so the stacked ones are popped first and login is left
    // alone on the stack.
    engine::director().popToRootScene();
    engine::Scene* scene = SceneLogin::scene(itemsOff);
    engine::director().replaceScene(scene);
    return *scene->childByTag<SceneLogin>(tags::kMainLayer);
}

SceneLogin& GameApp::returnToChannelLogin()
{
    return returnToLogin(Cause::Relogin, true);
}

void GameApp::setSystemTime(int serverTime)
{
    // Base and gathered seconds change together; frames counted before the new base would
    // otherwise be added to it.
    clockBase_ = serverTime;
    gatheredSeconds_ = 0;
}

void GameApp::endRole()
{
    removeRoleAndManagers();
}

engine::Node* GameApp::createUpdateLayer()
{
    return CCUpdataLayer::create();
}

int GameApp::getSystemTime() const
{
    // The fraction is cut off before adding: a base of 1000 and 2.75 gathered seconds give 1002.
    return static_cast<int>(clockBase_ + static_cast<std::int64_t>(gatheredSeconds_));
}

std::unique_ptr<engine::Application> engine::createApplication()
{
    return std::make_unique<GameApp>();
}

// Called on a Java thread, possibly before the application is made or after it is gone; the notice
// is then dropped.
extern "C" JNIEXPORT void JNICALL Java_com_vxtb_handler_GameHandler_onNotify(JNIEnv*, jclass)
{
    if (GameApp* app = GameApp::getInstance())
        app->NetWorkNotify();
}
