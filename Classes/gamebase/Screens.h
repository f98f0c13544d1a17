#pragma once

// The model's way up to the screens, which it may not include. Each interface is implemented beside the screens and
// put in place with a screens::Provide. As declared here each one is the absent screen: it does nothing and answers
// with a neutral value, so a caller never checks first.
//
//     screens::tip(text(kBagFull));
//     screens::showWait();
//     screens::mainScene().createTaskEffect(0);

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class GamePlayerArticlesData;
namespace gm {
class obj_room_member;
}

namespace screens {

// The layer that something is shown on.
enum class Host {
    RunningScene, // the main layer of whichever scene runs
    MainScene,    // the main scene, even while another is pushed over it
};

class Tips {
public:
    virtual ~Tips() = default;
    virtual void addTip(std::string_view /*text*/, Host) {}
};

class WaitDialog {
public:
    virtual ~WaitDialog() = default;
    virtual void show() {}
    virtual void close() {}
    virtual bool isShown() const { return false; }
};

// An OK/Cancel dialog of level 0 with the default pictures.
struct Question {
    static constexpr int kNoTag = -1;

    std::string text;
    engine::Size size;
    Host host = Host::MainScene;
    int tag = kNoTag;
    int zOrder = 0;
    bool aboveSiblings = false; // its z order is the host's child count instead
    bool dimmed = true;
    // The dialog may outlive whoever asked: capture ids, not `this`.
    std::function<void(bool ok)> onAnswer;
};

class Questions {
public:
    virtual ~Questions() = default;
    // Does nothing when the host is missing.
    virtual void ask(Question) {}
    // The question about entering a team, on the main scene; it sends the answer itself.
    virtual void askTeamEntry(int /*tag*/, int /*enterType*/, int /*userId*/, int /*playerId*/, int /*teamId*/) {}
    // Whether the host has a child with that tag.
    virtual bool isOpen(Host, int /*tag*/) const { return false; }
    virtual void close(Host, int /*tag*/) {}
};

enum class SceneKind { None, Main, Fight, MapChange, Loading, Other };

// The stack of scenes.
class Scenes {
public:
    virtual ~Scenes() = default;
    virtual SceneKind running() const { return SceneKind::None; }
    // Whether a scene runs and has its main layer.
    virtual bool hasMainLayer() const { return false; }
    // Pauses the map and its figures (GameComm::onControlActive) and pops to the root scene.
    virtual void popToMainScene() {}
    virtual void pushMapChange(int /*mapId*/, engine::Vec2) {}
    // Replaces the running scene with a login scene marked as the channel's, which may log in at once.
    virtual void showChannelLogin(bool /*logIn*/) {}
};

class MainScene {
public:
    virtual ~MainScene() = default;
    virtual bool exists() const { return false; }

    // A map change that waits for the end of the fight.
    virtual bool hasPendingMapChange() const { return false; }
    virtual void setPendingMapChange(int /*mapId*/, engine::Vec2) {}

    virtual bool hasHud() const { return false; }
    // Hands room data to the overlay of an instanced map; false when the HUD has none.
    virtual bool onDeputyEvent(const std::string& /*data*/) { return false; }

    virtual void setCancelAutoFight() {}
    virtual void playerContinueMoveWhenRiding() {}
    // Banner 0 is "task accepted", 1 "task finished".
    virtual void createTaskEffect(int /*banner*/) {}
    virtual void showActivityTip(int /*activityId*/, bool /*remove*/) {}
    // Flies the item's icon to the bag button, unless a script's own display of gains (tag 20000) is up.
    virtual void flyArticle(int /*articleId*/) {}
    // Puts the effect on the running scene's main layer, in place of an earlier one.
    virtual void showFightValueChange(int /*from*/, int /*to*/) {}
};

class Map {
public:
    virtual ~Map() = default;
    // 0 while no map is loaded.
    virtual int currentMapId() const { return 0; }
    virtual void ChangeMapById(int /*mapId*/, engine::Vec2) {}
    virtual void presenceRoomScene(int /*mapId*/, engine::Vec2, int /*fromMapId*/, int /*userId*/, int /*playerId*/) {}

    virtual void apppendChangeMember(const gm::obj_room_member&) {}
    virtual void memberFlashMoveCallBack(int /*userId*/, int /*playerId*/, engine::Vec2) {}
    // The nickname of another player who is shown on the map.
    virtual std::optional<std::string> findMemberName(int /*userId*/, int /*playerId*/) const { return std::nullopt; }

    virtual void onMapAddTempNpc(const std::string& /*record*/) {}
    virtual void onMapAddCityNpc(const std::string& /*record*/) {}
};

// The player's own figure on the map.
class OwnFigure {
public:
    static constexpr int kNone = -1;

    virtual ~OwnFigure() = default;
    virtual bool exists() const { return false; }

    virtual engine::Vec2 position() const { return {}; }
    virtual bool isWalkingPath() const { return false; }
    virtual bool isPatrolling() const { return false; }
    virtual std::optional<int> autoFightMapId() const { return std::nullopt; }
    virtual void setMoveSpeed(int /*speed*/) {}
    virtual void playerStopMove() {}

    // The figure id of the mount that it rides; 0 on foot.
    virtual int rideFigureId() const { return 0; }
    virtual void RideExpire() {}

    virtual void onChangeNameColor(engine::Color) {}
    virtual void onUpdateRelation() {}
    virtual void onUpdateTitleSprite() {}
    virtual void onUpdateTeam() {}

    virtual int selectedTask() const { return kNone; }
    virtual int selectedDailyKind() const { return kNone; }
    virtual void setSelectTask(int /*taskId*/) {}
    virtual void gotoDoTask(int /*taskId*/) {}
};

// The overlay that guides a new player.
class Guide {
public:
    virtual ~Guide() = default;
    virtual bool isShown() const { return false; }
    // Builds the overlay for the guide group with that id and adds it (GameComm::addGuideLayer).
    virtual void show(int /*guideId*/) {}
    virtual void createPetBuZhenGuide() {}
};

// The feature dialogs that the model opens, or tells of a change when they are open.
class Dialogs {
public:
    enum class QueryView { Role = 1, Pet = 2 };

    virtual ~Dialogs() = default;
    // On the running scene's main layer.
    virtual void openUnlockPassword(int /*level*/, engine::Size, std::string_view /*prompt*/, int /*zOrder*/) {}
    virtual void openQueryInfo(int /*level*/, QueryView) {}
    // The popups for an item that another player linked; they place themselves near the middle of the screen.
    virtual void openLinkedArticle(int /*level*/, int /*articleId*/) {}
    virtual void openLinkedEquip(int /*level*/, GamePlayerArticlesData&) {}

    // To the team screen.
    virtual void onEnterTeamSuccess(int /*refreshKind*/) {}
    // To the chat screen.
    virtual void playerLeaveGang() {}
};

// Makes `implementation` the one that the model calls, for as long as this lives. They nest.
template <class Interface>
class Provide {
public:
    explicit Provide(Interface& implementation) : previous_(std::exchange(provided_, &implementation)) {}
    ~Provide() { provided_ = previous_; }
    Provide(const Provide&) = delete;
    Provide& operator=(const Provide&) = delete;

    static Interface& current()
    {
        static Interface absent;
        return provided_ ? *provided_ : absent;
    }

private:
    static inline Interface* provided_ = nullptr;
    Interface* previous_;
};

void tip(std::string_view text, Host host = Host::RunningScene);

// These two log "ShowWaitDialog" and "CloseWaitDialog", with or without a screen.
void showWait();
void closeWait();
bool isWaitShown();

Questions& questions();
Scenes& scenes();
MainScene& mainScene();
Map& map();
OwnFigure& ownFigure();
Guide& guide();
Dialogs& dialogs();

} // namespace screens
