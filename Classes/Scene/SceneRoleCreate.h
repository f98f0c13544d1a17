#pragma once

// The role layer, which covers the login layer once a server has been entered. It lists the account's roles there, or
// lets the player make one, and leads on to the loading scene.

#include "engine/Layer.h"
#include "gamebase/Handlers.h"

#include <vector>

class CCMenuSimple;

namespace engine {
class EditBox;
class Label;
class MenuItem;
} // namespace engine

namespace vx {
class ObjPlayer;
class rsp_createplayer;
class rsp_delplayer;
class rsp_presence;
} // namespace vx

class SceneRoleCreate : public engine::Layer {
public:
    static constexpr int kFigureHolderTag = 2000;
    static constexpr int kDescriptionTag = 2001;
    static constexpr int kEmblemTag = 2002;
    static constexpr int kListLayerTag = 3000;
    static constexpr int kCreationLayerTag = 4000;
    static constexpr int kChoiceMenuTag = 4001;
    static constexpr int kNameBoxTag = 4002;
    static constexpr int kNameLabelTag = 4003;

    static constexpr char kEnterEffectPicture[] = "rolecreate/qrxg.png";

    SceneRoleCreate();
    ~SceneRoleCreate() override;
    static engine::Scene* scene(const vx::rsp_presence& answer);
    static SceneRoleCreate* create(const vx::rsp_presence& answer);
    bool initScene(const vx::rsp_presence& answer);

    bool ccTouchBegan(const engine::Touch&) override { return true; }
    void onEnter() override;
    void onExit() override;

private:
    // Two to a class: the man, then the woman.
    static constexpr int kChoiceCount = 6;
    static constexpr int kNoChoice = -1;

    struct ListedRole {
        int playerId;
        int accountState;
    };

    void showLayer(bool creationShown);
    // `listed` is for a row of the list.
    void selectRole(int roleId, ListedRole listed = {});
    void showRole(int roleId);
    void ClcikRandomName();
    void editBoxEditingDidBegin(engine::EditBox& box);
    void editBoxReturn(engine::EditBox& box);

    // False while entering, when no button does anything; else it plays the click.
    bool acceptClick() const;
    void ClickToCreateRoleLayer();
    void ClickBack();
    void ClickDeletePlayer();
    void ClickSureToCancelPlayer();
    void onCancelPlayerResp(const vx::rsp_delplayer& answer);
    void ClickEnterGame();
    void ClickCreateAndEnter();
    void onCreateServerResp(const vx::rsp_createplayer& answer);
    void enterWith(int playerId);
    void onPresenceResp(const vx::rsp_presence& answer);
    void createEnterEffect();
    static void EnterEffectEnd();

    // login/SceneRoleCreateLayouts.cpp
    void addBackground();
    void addStage();
    void createCreateRoleLayer();
    void addChoices(Node& layer, float top);
    void addNameRow(Node& layer);
    void createSelectRoleLayer();
    float addRoleList(Node& layer);
    void addListButtons(Node& layer, float top);

    bool creationShown_ = false;
    int chosenRoleId_ = kNoChoice;
    ListedRole chosen_{};
    engine::Ref<CCMenuSimple> roleList_;
    engine::Ref<engine::Label> nameLabel_;
    bool silentFirstChoice_ = true;
    bool entering_ = false;
    std::vector<vx::ObjPlayer> roles_;
    Handlers handlers_;
};
