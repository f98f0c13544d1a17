#pragma once

// The application object. It owns the network hub, launches the game, follows it into the background and back, turns
// a relogin notice, a lost server or a broken network into a dialog, and keeps the game clock. Main thread only, but
// for NetWorkNotify.

#include "Scene/AppServices.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "gamebase/Handlers.h"

#include <atomic>
#include <memory>

class CCNetWorkBreakNode;
class SceneLogin;
class SceneMain;
class VXGameMgr;
struct ConnectionEvent;

class GameApp : public engine::Application, public AppServices {
public:
    GameApp();
    ~GameApp() override;

    // Null while there is no application.
    static GameApp* getInstance();

    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;

    // The Java side's notice that the network is gone.
    void NetWorkNotify();
    // While an update is in progress that notice is dropped.
    void setUpdateInProgress(bool inProgress) { updateInProgress_ = inProgress; }

    void connectGameServer(int serverId) override;
    bool onGameServerEvent(const ConnectionEvent& event);
    // Returns to the login scene, or else ends the application.
    void serverOverBackToLogin(bool toLogin);
    // Ends the session for a login scene without logo, update check or form.
    static SceneLogin& returnToChannelLogin();
    SceneLogin& backToChannelLogin() override { return returnToChannelLogin(); }
    void endRole() override;
    engine::Node* createUpdateLayer() override;

    // Null outside the main scene.
    SceneMain* getMainScene() const override { return mainScene_; }
    void setMainScene(SceneMain* scene) override { mainScene_ = scene; }

    // The game clock: the server's time when the main scene was built, plus that scene's frames since.
    void setSystemTime(int serverTime) override;
    void addSystemTime(float seconds) override { gatheredSeconds_ += seconds; }
    int getSystemTime() const override;

    // The design size over 1280 x 720. One of the two is 1, the other at least 1.
    float getDesignScaleX() const override { return designScaleX_; }
    float getDesignScaleY() const override { return designScaleY_; }

private:
    enum class Cause { Relogin, ServerLost };

    void setDesignResolution();
    void raisePendingBreak();
    bool onAccountReloginCallBack();
    void onClickReloginCallBack();
    void onGameServerClosed();
    static SceneLogin& returnToLogin(Cause cause, bool itemsOff = false);

    // In GameAppTeardown.cpp.
    static void removeSessionData(Cause cause);
    static void removeManagersAtExit();

    std::unique_ptr<VXGameMgr> hub_;
    Handlers handlers_;
    engine::Ref<CCNetWorkBreakNode> breakNode_;
    SceneMain* mainScene_ = nullptr;

    int clockBase_ = 0;
    // A float would drift by minutes over a long session of frame-sized steps.
    double gatheredSeconds_ = 0;
    float designScaleX_ = 1;
    float designScaleY_ = 1;

    std::atomic<bool> inBackground_ = false;
    std::atomic<bool> breakPending_ = false;
    std::atomic<bool> networkBroken_ = false;
    std::atomic<bool> updateInProgress_ = false;
    bool reloginDialogShown_ = false;
};
