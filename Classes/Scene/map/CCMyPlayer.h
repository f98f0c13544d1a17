#pragma once

// The figure of the own role on the map, with its labels and its mount, and the state of its travels: to a task, an
// NPC, a point on any map or another player, or round and round on patrol. The map does the walking itself.
// It also holds the frames of all six role figures, for whoever draws a player.

#include "Scene/map/Facing.h"
#include "engine/Sprite.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/loading/VXGameDelegateExt.h"

#include <array>

class VXGamePlayerTaskItem;
struct CCImageDecodeData;
namespace engine {
class Animation;
struct SkeletonData;
} // namespace engine
namespace vx {
class rsp_my_doctor;
}

class CCMyPlayer : public engine::Sprite {
public:
    // No task, NPC or map.
    static constexpr int kNone = -1;
    // The height at which a player's figure is anchored: its feet.
    static constexpr engine::Vec2 kAnchor{0.5f, 0.21f};

    // Children of the body.
    enum Tag {
        kTravelEffectTag = 70000,
        kLevelUpTag,
        kNameTag,
        kTitleTag,
        kTeamMarkTag = 70005,
        kRelationTag,
        kShadowTag,
        kMountTag = 70010,
        kMountParticlesTag,
        kStatusTag = 90000,
    };

    using Frames = std::vector<engine::Ref<engine::SpriteFrame>>;

    // What the healer last offered.
    struct DoctorOffer {
        int count = 0;
        int articlesid = 0;
        int cost = 0;
        int curehp = 0;
        int addpoolhp = 0;
    };

    CCMyPlayer();
    ~CCMyPlayer() override;
    static CCMyPlayer* create();
    static CCMyPlayer* getMyPlayer(bool create = true);
    static void removeMyPlayer();

    // Looks (CCMyPlayer.cpp)

    // Negative once all the pictures of the figures have been decoded.
    int getPendingPictureCount() const { return pendingPictures_; }
    // Empty until its picture has been decoded, and for an unknown figure or direction.
    const Frames& getFigureFrameArray(int figureSet, int direction) const;
    static const char* getFontName();

    engine::Sprite* getBody() const { return body_; }
    int getFigureSet() const { return figureSet_; }
    int getDirection() const { return direction_; }
    void turnTo(int direction);
    engine::Vec2 feetOf(const engine::Node& node) const;
    engine::Vec2 feet() const { return feetOf(*this); }
    // The level for which the level-up effect has been shown.
    int getShownLevel() const { return shownLevel_; }
    void setShownLevel(int level) { shownLevel_ = level; }

    void update(float seconds) override;
    void setOpacity(int opacity) override;
    void onActive(bool active);

    void resetPlayerData();
    void DoLayout();
    void ChangeNickName();
    void onChangeNameColor(engine::Color color);
    void onUpdateTitleSprite();
    void changeRelation();
    void onUpdateRelation() { changeRelation(); }
    void onUpdateTeam();
    // 1 shows the label of a fallen player, 0 removes it.
    void setStatus(int status);
    bool hasStatusLabel() const { return body_->childByTag(kStatusTag) != nullptr; }

    // The mark that the figure travels by itself.
    void setZDXLVisible(bool visible);
    void runLvUpAction(float delay, int times);
    void destroyLvUp() { body_->removeChildByTag(kLevelUpTag); }

    // For the camera of a plot.
    void setPrePosition() { prePosition_ = position(); }
    engine::Vec2 getPrePosition() const { return prePosition_; }

    void onReqMyDotcor();
    // Nothing before the first answer.
    const std::optional<DoctorOffer>& getDoctorOffer() const { return doctorOffer_; }

    // The pet that the role is about to get, and whose arrival is to be shown; 0 for none.
    int getNewPetId() const { return newPetId_; }
    void setNewPetId(int petId) { newPetId_ = petId; }
    bool isInBattle() const { return inBattle_; }
    void setInBattle(bool inBattle) { inBattle_ = inBattle; }
    bool isInDiceRoom() const { return inDiceRoom_; }
    void setInDiceRoom(bool inDiceRoom) { inDiceRoom_ = inDiceRoom; }

    // The mount (CCMyPlayerMount.cpp)

    // The figure id of the mount that is shown; 0 on foot.
    int getRideId() const { return rideId_; }
    int getMoveSpeed() const { return moveSpeed_; }
    void setMoveSpeed(int speed);
    void onRegRideObserver();
    void onDelRideObserver() { rideObserver_.end(); }
    void checkWithRide();
    void reloadRideSpine();
    void RideExpire();

    // Travel (CCMyPlayerTravel.cpp, CCMyPlayerTasks.cpp)

    // False when the figure does not set off: it follows a captain, is there already, or knows no way.
    bool MoveToAddr(int mapId, int npcId, engine::Vec2 point, int taskId);
    void MoveToSomeOne(int userId, engine::Vec2 point);
    // Walks the next leg of the route; false when no walk starts.
    bool MoveByPath();
    void gotoDoTask(int taskId);
    void GotoTheRounds();
    // What happens when a walk has ended, or could not be planned.
    void checkArrived();
    void playerStopMove(bool report, bool stand);
    // Drops whatever the figure was sent to do, and lets it walk on.
    void forgetErrand();
    // Forgets the route, and nothing else.
    void endTravel();
    // (0, 0) when the map table lacks it.
    static engine::Vec2 getNpcPt(int mapId, int npcId);

    // The maps that the legs of the route lead to, in order; the last leg, to the destination, gives -1.
    std::vector<int> routeMaps() const;
    bool isTravelling() const { return travelling_; }
    bool isPatrolling() const { return patrolling_; }
    void setbRound(bool patrolling);
    // Auto-fight patrols one map, and travels there first when it is another.
    void setAutoFightMap(int mapId) { autoFightMapId_ = mapId; }
    bool isAutoFighting() const { return autoFightMapId_ != kNone; }
    int getAutoFightMapId() const { return autoFightMapId_; }
    bool isAutoFightingHere() const;

    int getSelectTask() const { return selectedTask_; }
    int getSelectDailyKind() const { return selectedDailyKind_; }
    void setSelectTask(int taskId);
    // The user id of the player to whom it walks; 0 for nobody.
    int getTargetPlayer() const { return targetPlayer_; }

private:
    static constexpr int kFigureSets = 6;

    // A point to walk to, and the map to which it leads.
    struct Leg {
        engine::Vec2 point;
        int toMapId = kNone;
    };

    void initItem();
    void perLoadIamge();
    void perLoadImagEnd(const CCImageDecodeData& picture);
    void initAction(const std::string& picture);
    void buildNameLabel();
    void buildTitle();
    void showRelation(int kind);
    void onRspChangeRelation() { changeRelation(); }
    void showNextFrame();
    void onRspMyDoctor(const vx::rsp_my_doctor& answer);

    void onRideOperateCallBack() { checkWithRide(); }
    void turnMount();
    void addRideSpineAndParticles();
    void removeMount();
    void dismount();
    void setRideHeight(int height);
    void moveLabelTTFPosY(float amount);
    void onRideChanged();
    void takeTeamSpeed();

    int parseMapPath(int previousMapId, int mapId, int targetMapId);
    void refuseTravel(int mapId, engine::Vec2 point);
    bool walkTo(engine::Vec2 point);
    void endAutoFight();
    bool isOnRoute() const;
    void meetPlayer(int userId);
    void continuePatrol();
    void arriveAtDestination();
    void talkToSelectedNpc();

    void travelToNpc(int mapId, int npcId, int taskId);
    void travelToGiverOrTaker(int mapId, int npcId, int taskId);
    void pursueTask(const VXGamePlayerTaskItem& task);
    void huntFor(const VXGamePlayerTaskItem& task);
    void arriveAtTaskGoal(const VXGamePlayerTaskItem& task);
    void arriveAtHunt(const VXGamePlayerTaskItem& task);

    std::array<std::array<Frames, 2 * facing::kCount>, kFigureSets> frames_;
    int pendingPictures_ = 0;
    LoadListener pictures_;
    std::shared_ptr<const engine::SkeletonData> titleSkeleton_; // held, so that no title reads it again
    engine::Ref<engine::Animation> levelUpAnimation_;

    engine::Ref<engine::Sprite> body_;
    int figureSet_ = 0;
    int shownLevel_ = 0;
    int titleId_ = 0;
    int direction_ = facing::kAtRest;
    std::size_t frameIndex_ = 0;
    int frameMilliseconds_ = 0;
    engine::Vec2 prePosition_;

    int rideId_ = 0;
    int rideDirection_ = facing::kAtRest;
    int rideHeight_ = 0;
    int moveSpeed_;

    std::vector<Leg> route_;
    int routeIndex_ = kNone;
    bool travelling_ = false;
    bool patrolling_ = false;
    int failedPatrols_ = 0;
    int autoFightMapId_ = kNone;
    int selectedTask_ = kNone;
    int selectedDailyKind_ = kNone;
    int targetPlayer_ = 0;

    int newPetId_ = 0;
    bool inBattle_ = false;
    bool inDiceRoom_ = false;
    std::optional<DoctorOffer> doctorOffer_;

    Subscription rideObserver_;
    Subscriptions relationObservers_;
    Handlers handlers_;
};
