/*
 * Lets the player choose, delete or create a role and then enters the game with it. One layer
 * holds a creation form and, if the account has roles, a list of them; showLayer shows one of the
 * two, and selectRole keeps the figure, emblem and description they share in step with the choice.
 * Both ways in end in enterWith, the new role's after the server has created it. The answer sets
 * entering_, which blocks further clicks while the closing animation leads to the loading scene.
 */
#include "Scene/SceneRoleCreate.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneLoading.h"
#include "Scene/SceneParts.h"
#include "app/bridges/CCUmeng.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Environment.h"
#include "engine/TextureCache.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/WeakDelegate.h"
#include "proto/msg_createplayer.pb.h"
#include "proto/msg_delplayer.pb.h"
#include "proto/msg_presence.pb.h"
#include "skeleton/Skeleton.h"

#include <fmt/format.h>

#include <algorithm>

namespace act = engine::act;

namespace {

constexpr TextId kNameTaken{48};
constexpr TextId kNameForbidden{49};
constexpr TextId kNameMissing{50};
constexpr TextId kSessionTimedOut{51};
constexpr TextId kTooManyRoles{920};
constexpr TextId kRoleBarred{38, TextTable::Game};
constexpr TextId kReallyDelete{580};
constexpr TextId kTheRole{218};
constexpr TextId kDeletionIsFinal{1051};
constexpr TextId kDeleted{1045};
constexpr TextId kRoleLocked{1046};
constexpr TextId kFailed{765};

constexpr int kTouchPriority = -128;
constexpr int kFirstVoice = 8;
constexpr int kMale = 1;

struct Choice {
    int sex;
    int phyle;
};
// By role id.
constexpr Choice kChoices[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}, {1, 2}, {0, 2}};

void seedWithClock()
{
    engine::environment::seedRandom(static_cast<std::uint32_t>(engine::nowSeconds()));
}

} // namespace

SceneRoleCreate::SceneRoleCreate()
{
    // Only the answer to a deletion comes through the handlers; those to creating and entering
    // come through the delegates passed with their requests.
    handlers_.on(this, &SceneRoleCreate::onCancelPlayerResp);
}

SceneRoleCreate::~SceneRoleCreate() = default;

engine::Scene* SceneRoleCreate::scene(const vx::rsp_presence& answer)
{
    return sceneWith(create(answer));
}

SceneRoleCreate* SceneRoleCreate::create(const vx::rsp_presence& answer)
{
    auto* layer = engine::make<SceneRoleCreate>();
    return layer->initScene(answer) ? layer : nullptr;
}

bool SceneRoleCreate::initScene(const vx::rsp_presence& answer)
{
    // Before its menus, which share the priority and so are served first.
    listenForTouches(kTouchPriority, true);
    addBackground();
    addStage();

    seedWithClock();
    // A copy of its own, because onCancelPlayerResp takes deleted roles out of it.
    roles_.assign(answer.players().begin(), answer.players().end());
    // Built even when the account has roles, since showLayer relies on it being there. The list is
    // optional.
    createCreateRoleLayer();
    const bool hasRoles = answer.result() != vx::rsp_presence::RESULT_NO_PLAYER && !roles_.empty();
    if (hasRoles)
        createSelectRoleLayer();
    showLayer(!hasRoles);
    return true;
}

void SceneRoleCreate::onEnter()
{
    Layer::onEnter();
    // From here on selectRole plays the tab sound for every choice.
    silentFirstChoice_ = false;
}

void SceneRoleCreate::onExit()
{
    stopListeningForTouches();
    Layer::onExit();
}

void SceneRoleCreate::showLayer(bool creationShown)
{
    Node* list = childByTag(kListLayerTag);
    // Without a list the creation form is shown, whatever was asked for. The flag is set before a
    // tab is activated below, because selectRole decides by it what a choice means.
    creationShown_ = creationShown || !list;
    Node& creation = *childByTag(kCreationLayerTag);
    creation.setVisible(creationShown_);
    if (list)
        list->setVisible(!creationShown_);

    // The form opens on a random role, the list on its first entry. An empty list activates
    // nothing.
    if (creationShown_)
        ui::activateTab(*creation.childByTag<CCMenuSimple>(kChoiceMenuTag), engine::randomBelow(kChoiceCount));
    else if (roleList_->childCount() > 0)
        ui::activateTab(*roleList_, roleList_->children().front()->tag());
}

void SceneRoleCreate::selectRole(int roleId, ListedRole listed)
{
    if (entering_)
        return;
    if (!silentFirstChoice_)
        ui::play(ui::Sound::Tab);
    chosenRoleId_ = roleId;
    showRole(roleId);

    // In the list the choice is remembered for ClickEnterGame and ClickDeletePlayer. In the form
    // it only affects the name: the account's nickname if it has one, otherwise a random name.
    if (!creationShown_)
        chosen_ = listed;
    else if (ownPlayer().getNickname().empty())
        ClcikRandomName();
    else
        nameLabel_->setText(ownPlayer().getNickname());

    VXGameAudioManager& audio = *VXGameAudioManager::getInstance();
    audio.stopEffect(VXGameAudioManager::kAllEffects);
    // The voices follow each other in the order of the role ids: role 3 plays effect 11.
    audio.playEffect(kFirstVoice + roleId);
}

void SceneRoleCreate::showRole(int roleId)
{
    Node& holder = *childByTag(kFigureHolderTag);
    holder.removeAllChildren();
    if (auto* figure = engine::Skeleton::create(fmt::format("role/role_{}/create.json", roleId),
                                                fmt::format("role/role_{}/create.atlas", roleId), 0.5f)) {
        figure->play("animation", true);
        holder.addChild(figure);
    }
    // Neighbouring ids share a picture: 2 and 3 both give 1. This is not the phyle of kChoices,
    // where roles 0 and 1 have phyle 1 but rank 0 here.
    const int classRank = roleId / 2;
    childByTag<engine::Sprite>(kDescriptionTag)->setPicture(fmt::format("rolecreate/desc{}.png", classRank));
    childByTag<engine::Sprite>(kEmblemTag)->setPicture(fmt::format("rolecreate/phly{}.png", classRank));
}

void SceneRoleCreate::ClcikRandomName()
{
    if (!acceptClick())
        return;
    seedWithClock();
    // Depends on chosenRoleId_, so selectRole sets that before it asks for a name. Surname and
    // first name both come from the tables for this sex.
    const bool male = kChoices[chosenRoleId_].sex == kMale;
    const std::string surname = randomText(male ? TextTable::FamilyMale : TextTable::FamilyFemale);
    nameLabel_->setText(surname + randomText(male ? TextTable::Male : TextTable::Female));
}

// The label holds the name; the box is only the means of typing it.
void SceneRoleCreate::editBoxEditingDidBegin(engine::EditBox& box)
{
    box.setText(nameLabel_->text());
    // Hidden while typing, so that the name isn't seen twice; editBoxReturn shows it again.
    nameLabel_->setVisible(false);
}

void SceneRoleCreate::editBoxReturn(engine::EditBox& box)
{
    nameLabel_->setText(box.text());
    nameLabel_->setVisible(true);
    box.setText("");
}

// Plays the click sound as a side effect, so it should be asked once per click. It refuses
// everything once the role is entering the game.
bool SceneRoleCreate::acceptClick() const
{
    if (!entering_)
        ui::play(ui::Sound::Click);
    return !entering_;
}

void SceneRoleCreate::ClickToCreateRoleLayer()
{
    if (acceptClick())
        showLayer(true);
}

void SceneRoleCreate::ClickBack()
{
    if (!acceptClick())
        return;
    // Goes back to the list only if there are roles left to show; otherwise the whole layer is
    // removed.
    if (creationShown_ && roleList_ && !roles_.empty())
        showLayer(false);
    else
        removeFromParent();
}

void SceneRoleCreate::ClickDeletePlayer()
{
    const auto role = std::ranges::find(roles_, chosen_.playerId, &vx::ObjPlayer::playerid);
    // Nothing is asked if the remembered choice is no longer among the roles, for instance after
    // it has been deleted.
    if (entering_ || role == roles_.end())
        return;
    ui::ask(
        {.text = formatText("%s%s[{c #ffff00}%s{/c}]({c #2040fd}LV%d{/c})?\r\n%s", text(kReallyDelete), text(kTheRole),
                            CCRichText::literal(role->nickname()), role->level(), text(kDeletionIsFinal)),
         .size = {390, 195},
         .parent = this,
         .onOk = [this] { ClickSureToCancelPlayer(); }});
}

void SceneRoleCreate::ClickSureToCancelPlayer()
{
    auto request = ownRequest<vx::req_delplayer>();
    request.set_playerid(chosen_.playerId);
    // The role stays in the list until onCancelPlayerResp hears that the deletion succeeded.
    send(request);
}

void SceneRoleCreate::onCancelPlayerResp(const vx::rsp_delplayer& answer)
{
    if (answer.result() != vx::rsp_delplayer::RESULT_SUCC) {
        ui::tip(answer.result() == vx::rsp_delplayer::RESULT_LOCK ? kRoleLocked : kFailed);
        return;
    }
    const auto role = std::ranges::find(roles_, answer.playerid(), &vx::ObjPlayer::playerid);
    // Taken out before the list is rebuilt, so that the check for an empty list further down
    // counts only the remaining roles.
    if (role != roles_.end() && answer.userid() == ownUserId())
        roles_.erase(role);
    // If the player has moved to the creation form meanwhile, the form is left undisturbed. After
    // the last role is deleted, showLayer gets true and the form takes the place of the list.
    if (!creationShown_) {
        removeChildByTag(kListLayerTag);
        createSelectRoleLayer();
        showLayer(roles_.empty());
    }
    ui::tip(kDeleted);
}

void SceneRoleCreate::ClickEnterGame()
{
    if (!acceptClick())
        return;
    // Any state other than 0 keeps the role out, and no request is sent.
    if (chosen_.accountState != 0) {
        ui::tip(kRoleBarred);
        return;
    }
    ui::showWait();
    enterWith(chosen_.playerId);
}

void SceneRoleCreate::ClickCreateAndEnter()
{
    if (!acceptClick())
        return;
    // The checks come before showWait, as the wait is closed only by an answer and none would come
    // without a request.
    if (nameLabel_->text().empty()) {
        ui::tip(kNameMissing);
        return;
    }
    if (chosenRoleId_ == kNoChoice)
        return;
    ui::showWait();
    // The role id is the index into the table: role 2 gives sex 1 and phyle 0.
    const auto [sex, phyle] = kChoices[chosenRoleId_];
    ownAccount().createPlayer(nameLabel_->text(), sex, phyle,
                              MakeWeakDelegate(this, &SceneRoleCreate::onCreateServerResp));
}

void SceneRoleCreate::onCreateServerResp(const vx::rsp_createplayer& answer)
{
    // A refusal has to close the wait itself. On success it stays up through the second request
    // until onPresenceResp closes it.
    const auto refuse = [](TextId reason) {
        ui::closeWait();
        ui::tip(reason);
    };
    switch (answer.result()) {
    case vx::rsp_createplayer::RES_OK:
        ownAccount().setNewRole(true);
        return enterWith(answer.playerid());
    case vx::rsp_createplayer::RES_UNIQUE_NICKNAME:
        return refuse(kNameTaken);
    case vx::rsp_createplayer::RES_INVALID_WORD:
        return refuse(kNameForbidden);
    case vx::rsp_createplayer::RES_MAXPLAYERCOUNT:
        return refuse(kTooManyRoles);
    }
}

void SceneRoleCreate::enterWith(int playerId)
{
    ownAccount().presenceZone(false, playerId, MakeWeakDelegate(this, &SceneRoleCreate::onPresenceResp));
}

void SceneRoleCreate::onPresenceResp(const vx::rsp_presence& answer)
{
    ui::closeWait();
    if (answer.result() == vx::rsp_presence::RESULT_SKEY_TIMEOUT)
        ui::tip(kSessionTimedOut);
    // The check of entering_ keeps a second answer from starting the closing animation again.
    if (answer.result() != vx::rsp_presence::RESULT_OK || entering_)
        return;
    // From now on selectRole, ClickDeletePlayer and everything that asks acceptClick do nothing.
    entering_ = true;
    createEnterEffect();
    CCUmeng::event("vxev_playerlogin", CCUmeng::playerAttributes());
}

void SceneRoleCreate::createEnterEffect()
{
    constexpr const char* kSheet = "rolecreate/qrxg.plist";
    engine::FrameCache& cache = engine::frameCache();
    cache.loadSheet(kSheet, engine::textureCache().find(kEnterEffectPicture));
    auto* animation =
        act::animate(cache.numbered([](int index) { return fmt::format("qrxg{}.png", index); }, 0, 39), 0.1f);
    // The sheet may go only after the animation has picked its frames from it by name.
    cache.unloadSheet(kSheet);

    // The scene changes as the last step of the sequence, so the animation is played to its end
    // first.
    ui::add(this, engine::Sprite::create(), {.at = {width() / 2, 150}})
        ->runAction(act::sequence({animation, act::call([] { EnterEffectEnd(); })}));
}

void SceneRoleCreate::EnterEffectEnd()
{
    engine::director().replaceScene(SceneLoading::scene());
}
