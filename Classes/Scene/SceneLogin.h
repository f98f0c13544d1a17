#pragma once

// The first scene. One layer carries the whole way from the start to a chosen role: the update check, the game's own
// account or the channel's, the server list, and the role layer on top.

#include "ControlExt/ui/Buttons.h"
#include "engine/Layer.h"
#include "gamebase/Text.h"
#include "gamebase/loading/VXGameDelegateExt.h"

#include <memory>
#include <optional>

class CCMenuSimple;
class GameUser;
struct ConnectionEvent;
struct Edition;

namespace engine {
class EditBox;
class Label;
} // namespace engine

namespace gm {
class ObjServer;
class rsp_login;
} // namespace gm

namespace vx {
class rsp_presence;
}

class SceneLogin : public engine::Layer {
public:
    static constexpr int kLogoTag = 10100;
    static constexpr int kServerListTag = 10400;
    static constexpr int kServerScrollTag = 10401;
    static constexpr int kFormTag = 10500;
    static constexpr int kAccountBoxTag = 10501;
    static constexpr int kPasswordBoxTag = 10502;
    static constexpr int kBackTag = 10601;
    static constexpr int kEnterTag = 10602;
    static constexpr int kNoticeBoardTag = 10700;
    static constexpr int kVersionTag = 10800;
    static constexpr int kLoginMenuTag = 10900;
    static constexpr int kLoginTag = 10901;
    static constexpr int kFirstChannelAccountTag = 10902;
    static constexpr int kSecondChannelAccountTag = 10903;
    static constexpr int kFirstBirdTag = 10904;
    static constexpr int kSecondBirdTag = 10905;
    static constexpr int kRoleLayerTag = 10906;
    static constexpr int kReloginQuestionTag = 10907;
    static constexpr int kChannelMenuTag = 10908;

    SceneLogin();
    ~SceneLogin() override;
    // With `itemsOff` nothing follows the fade-in: no logo, no update check, no form.
    static engine::Scene* scene(bool itemsOff);
    static SceneLogin* create(bool itemsOff);
    bool init(bool itemsOff);

    // Drops what the next login has to load again.
    static void clearData();

    // Starts the account stage.
    void loginAccount();
    void login();
    // From now on the channel's SDK owns the account.
    void setChannelLogin() { channelLogin_ = true; }
    void onConnectGameServerResp();

    static void LoginCallBack(int code, const char* text, SceneLogin& layer);
    static void LoginOutCallBack(int code, void* user);

    // The login forms of the editions (login/SceneLoginForm.cpp).
    void createLogin();
    void createDUVI();
    void createWOFA();
    void createNUBE();
    void createFIRK();
    void createGUPA();
    void createJEMB();

    void onEnter() override;
    void keyBackClicked() override;

private:
    enum class Stage { Form, ServerList, Roles };

    // Start-up and the game's own account.
    void craeteItems();
    void addLogo();
    void addVersion();
    void perLoadImagEnd() {}
    static void noNetConnect();
    void createNewUser();
    void connectLoginServer();
    void onLoginServerEvent(const ConnectionEvent& event);
    void sendLogin();
    void onRespRegNewUser(const GameUser& account);
    void onRespLogin(const gm::rsp_login& answer);
    void onRespPresence(const vx::rsp_presence& answer);
    void isNeedHideControls(bool serverListShown);
    void gotoLoginLayer();
    void menuBtnCallback(const engine::MenuItem& sender);
    engine::MenuItem* addButton(engine::Menu& menu, ui::ButtonOptions options);
    void showWait();
    void closeWait();
    void backFromServerList();
    static void leaveGame(bool ok);

    // login/SceneLoginForm.cpp
    void createForm();
    void createEditionForm(ui::Skin button, float heightShare, float drop = 0);
    engine::EditBox* addBox(Node& form, int tag, std::string_view picture, engine::Size size, engine::Color color,
                            engine::Vec2 at);
    void addChooserArrow(const engine::EditBox& accountBox, ui::Skin skin, engine::Vec2 shift);
    void showZhAndMM();
    void fillBoxes(const std::string& userName, const std::string& password);
    static void editBoxReturn(const engine::EditBox& box);
    void ClickChoseAccount(const engine::MenuItem& sender);
    bool onChoseAccount(const engine::MenuItem& item);

    // login/SceneLoginChannel.cpp
    static bool isOtherChannel(std::string_view prefix);
    void startChannelLogin(std::optional<int> accountKind = {});
    void showChannelButton();
    void onLogin3rdGame() { loginAccount(); }
    void createChannelLoginButtons();
    void setChannelButtonsVisible(bool visible);
    static bool logOutOfChannel();
    void showReloginDialog(TextId question);
    void reloginGame(bool ok);
    void addRealNameButtons(Node& container);
    static void ClickRealNameBtn();
    static void ClickAntiAddictionBtn();

    // login/SceneLoginServerList.cpp
    void initServerList();
    CCMenuSimple* addZoneTabs(Node& panel, const Node& frame);
    void addServerButtons(Node& panel);
    int preselectServer(Node& recentBox);
    void selectZone(int zoneIndex);
    void changeLastZone(const gm::ObjServer& server);
    void onClickServerBack();
    void onClickServerEnter();

    // login/SceneLoginDecorations.cpp
    void createYunAndBird();
    static void createLogoAnimation(Node& logo);

    bool loginServerConnected_ = false;
    bool channelLogin_ = false;
    engine::Ref<engine::Label> serverLabel_;
    // A copy: the next login answer replaces the zone list.
    std::unique_ptr<gm::ObjServer> selectedServer_;
    engine::Ref<engine::ControlButton> channelButton_;
    Stage stage_ = Stage::Form;
    int lastServerId_ = -1;
    LoadListener pictureRequest_;
    const int appId_;
    const Edition& edition_;
};
