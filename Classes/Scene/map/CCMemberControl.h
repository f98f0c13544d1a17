#pragma once

// The figure of another player on the map, with its labels and its mount. It walks the paths that the map hands it, and
// a tap on it opens the player's popup or walks there. The map calls its update.

#include "Scene/map/Facing.h"
#include "Scene/map/MapPaths.h"
#include "engine/Sprite.h"

class CCLableWithStroke;
class VXGameSceneRoomMember;

class CCMemberControl : public engine::Sprite {
public:
    // Children of the body.
    enum Tag { kMountTag = 70010, kMountParticlesTag, kTitleTag = 330000, kStatusTag };

    CCMemberControl();
    ~CCMemberControl() override;
    static CCMemberControl* create(const VXGameSceneRoomMember& member);
    void onupdatedata(const VXGameSceneRoomMember& member);

    int getUserId() const { return userId_; }
    int getPlayerId() const { return playerId_; }
    // Whether the map last found the player in the scene room.
    bool isInRoom() const { return inRoom_; }
    void setInRoom(bool inRoom) { inRoom_ = inRoom; }
    // The room's record; null once the player has left the room.
    VXGameSceneRoomMember* getMember() const;
    engine::Sprite* getBody() const { return body_; }
    // The figure id of the mount that is shown; 0 on foot.
    int getRideId() const { return rideId_; }

    // The figure's position takes the place of the first point.
    void MoveByPath(MapPath path, float delay);
    // For following a captain: only a figure that stands, and is not waiting already, keeps the delay.
    void MoveByPoints(MapPath path, float delay);
    void stopMove();
    // Also stands.
    void MoveEnd();
    void removeSchedule();
    // From the point that it walks to.
    MapPath remainingPath() const;

    int getDirection() const { return direction_; }
    // Stands facing that way.
    void setDirection(int direction);
    bool isWalking() const { return facing::isWalking(direction_); }

    // 1 shows the label of a fallen player, 0 hides it.
    void setStatus(int status);
    void hideGangName(bool hide);
    void onActive(bool active);

    void checkWithRide();
    void onResumeRide();

    void update(float seconds) override;
    // The same, given the setting "set_shield_player", which the map reads once for all of its figures.
    void update(float seconds, bool shieldsStrangers);
    void setOpacity(int opacity) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    void initItem(const VXGameSceneRoomMember& member);
    void doLayout();
    engine::Color nameColor() const;
    bool isOfOtherGang() const;
    float yBelowName() const;
    void showAppellation();
    void showGang();
    void showTitle();
    bool isFighting() const;
    void showFightMark();

    void startPath(MapPath path);
    void startAfter(float delay);
    void DelayEnd();
    void Move();
    void EachMoveEnd();
    void turnTo(int direction);
    int speed() const;

    void setShown(bool shown);
    void showNextFrame();

    void turnMount();
    void rebuildMount();
    void addRideSpineAndParticles();
    void removeMount();
    void setRideHeight(int height);
    void moveLabelTTFPosY(float amount);
    bool showsMountParticles() const;

    // A copy, as the room may free its record at any time.
    std::unique_ptr<const VXGameSceneRoomMember> member_;
    int userId_ = 0;
    int playerId_ = 0;
    bool inRoom_ = false;
    int figureSet_ = 0;
    int titleId_ = 0;
    // On a gang-war map, and not of the own gang when it appeared: the gang shows in place of the name.
    bool enemyGang_ = false;

    engine::Ref<engine::Sprite> body_;
    engine::Ref<CCLableWithStroke> name_;
    engine::Ref<CCLableWithStroke> secondLine_;
    engine::Ref<Node> captainMark_;
    engine::Ref<Node> fightMark_;

    int direction_;
    std::size_t frameIndex_ = 0;
    int frameMilliseconds_ = 0;

    MapPath path_;
    std::size_t pathIndex_ = 1;
    bool delayed_ = false;

    int rideId_ = 0;
    int rideDirection_ = facing::kAtRest;
    int rideHeight_ = 0;
};
