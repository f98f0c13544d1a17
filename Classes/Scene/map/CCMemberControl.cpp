/*
 * Shows another player on the map: the figure, its labels and marks, its mount, and its walk along
 * a path. A copy of the member's record drives the layout, which is done again whenever a new
 * record comes in. Walking is a chain of actions, one for each leg, while update decides whether
 * the figure is shown, turns its frames and notices a change of mount. The body carries labels and
 * mount alike, so a change of ride height has to move the labels the other way.
 */
#include "Scene/map/CCMemberControl.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCTitleSprWithSpine.h"
#include "ControlExt/ui/Basics.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/PlayerLooks.h"
#include "dialogs/arena/DialogPkNode.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Environment.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/rides/VXGameRide.h"
#include "logic/rides/VXRideSpineMgr.h"

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr engine::Color kFriendColor{80, 255, 208};
constexpr engine::Color kEnemyColor{255, 0, 0};
constexpr TextId kGangOpens{478};
constexpr TextId kGangCloses{479};

constexpr char kDelayedStart[] = "delayedStart";
constexpr int kTouchPriority = -2;
constexpr float kPopupDistance = 450;
constexpr Vec2 kParticleRange{450, 250};

// 0 without a gang.
int ownGangId()
{
    const auto* gang = roleData<VXGamePlayerGang>().getMyGang();
    return gang ? gang->gangId : 0;
}

bool isOnGangWarMap()
{
    const auto* map = VXGameMapMgr::getInstance()->findMap(CCMyMap::shareMyMap()->getCurMapId());
    return map && map->has(VXGameMapData::kInGangWar);
}

bool hidesStrangers()
{
    // Built once, because update asks for the setting on each call.
    static const std::string key = setting::kShieldPlayer;
    return setting::isOn(key);
}

} // namespace

CCMemberControl::CCMemberControl() : direction_(facing::standing(engine::randomBelow(facing::kCount))) {}

CCMemberControl::~CCMemberControl() = default;

CCMemberControl* CCMemberControl::create(const VXGameSceneRoomMember& member)
{
    auto* figure = engine::make<CCMemberControl>();
    figure->initItem(member);
    return figure;
}

void CCMemberControl::initItem(const VXGameSceneRoomMember& member)
{
    userId_ = member.getUserId();
    playerId_ = member.getPlayerId();
    figureSet_ = GameComm::getHeadBySexAndPhyle(member.getSex(), member.getPhyle());
    // Settled here and not renewed by onupdatedata. A member without a gang counts as well, since
    // 0 differs from the own gang's id.
    enemyGang_ = isOnGangWarMap() && ownGangId() != 0 && member.getGangData().gangId != ownGangId();

    body_ = ui::add(this, Sprite::create(), {.anchor = ui::kBottom});
    name_ = ui::add(body_, CCLableWithStroke::create(member.getNickname(), 26), {.at = {looks::kMiddleX, 0}});
    name_->setVisible(!enemyGang_);
    captainMark_ = looks::addCaptainMark(*body_, *name_);
    secondLine_ = ui::add(body_, CCLableWithStroke::create("", 22, looks::kRelationColor));

    fightMark_ = ui::add(body_, Sprite::create(), {.z = 1});
    fightMark_->setSize({70, 76});
    if (auto* animation = engine::animationCache().find("animation_fight"))
        fightMark_->runAction(act::repeatForever(act::animate(animation)));
    looks::addShadow(*body_);
    // Comes last, as the layout touches all the labels and marks made above.
    onupdatedata(member);
}

void CCMemberControl::onupdatedata(const VXGameSceneRoomMember& member)
{
    // A copy, so the layout changes only when a new record is handed in. getMember looks up the
    // room's current record instead.
    member_ = std::make_unique<VXGameSceneRoomMember>(member);
    doLayout();
}

VXGameSceneRoomMember* CCMemberControl::getMember() const
{
    return findSceneMember(userId_, playerId_);
}

void CCMemberControl::doLayout()
{
    // Set before the second line is laid out, because showGang moves the mark only if it is
    // visible.
    captainMark_->setVisible(member_->getTeamId() != 0 && member_->getSeqId() == 0);
    name_->changeStr(member_->getNickname());
    name_->strokeSetColor(nameColor());
    enemyGang_ ? showGang() : showAppellation();
    showTitle();
    showFightMark();
}

engine::Color CCMemberControl::nameColor() const
{
    if (GameComm::isGM(member_->getNickname()))
        return looks::kGameMasterColor;

    const int gangId = member_->getGangData().gangId;
    const bool outlaw = member_->getPkValue() < VXGameConf::getInstance()->getParam("fundamentalPkvalue");
    // Red goes before the friend's colour, so a friend who is an outlaw or in an enemy gang still
    // shows as an enemy.
    if (outlaw || (gangId != 0 && roleData<VXGamePlayerGang>().getEnemyGang(gangId)))
        return kEnemyColor;
    return roleData<VXGamePlayerFriend>().getFriendByUserId(userId_, playerId_) ? kFriendColor : engine::kWhite;
}

bool CCMemberControl::isOfOtherGang() const
{
    return member_->getGangData().gangId != ownGangId();
}

float CCMemberControl::yBelowName() const
{
    // The middle of the second line, 2 below the name's lower edge. A name at 0 with a height of
    // 30 and a line of 26 give -15 - 13 - 2 = -30. Counting from the name keeps it right while
    // riding, when setRideHeight has moved the name.
    return wholePart(name_->y() - name_->height() / 2) - secondLine_->height() / 2 - 2;
}

void CCMemberControl::showAppellation()
{
    secondLine_->changeStr(member_->isAppellationCleared() ? "" : member_->getAppellation());
    secondLine_->setPosition({name_->x(), yBelowName()});
    secondLine_->setVisible(!secondLine_->text().empty() && !setting::isOn(setting::kHideGangName));
}

void CCMemberControl::showGang()
{
    secondLine_->setVisible(true);
    const auto& gang = member_->getGangData();
    if (gang.gangId == 0)
        return;

    secondLine_->changeStr(fmt::format("{}{}{} {}", text(kGangOpens), gang.name.value_or(""), text(kGangCloses),
                                       gang.memberClass.value_or("")));
    const bool foe = isOfOtherGang();
    secondLine_->strokeSetColor(foe ? kEnemyColor : looks::kRelationColor);
    // A foe's name is hidden, so the gang takes its place, and the captain's mark moves to the
    // left end of the longer or shorter text.
    secondLine_->setPosition({name_->x(), foe ? name_->y() : yBelowName()});
    if (foe && captainMark_->isVisible())
        captainMark_->setPosition(secondLine_->position() -
                                  Vec2{(secondLine_->width() + captainMark_->width()) / 2, 0});
}

void CCMemberControl::showTitle()
{
    if (std::exchange(titleId_, member_->getTitleId()) != titleId_) {
        body_->removeChildByTag(kTitleTag);
        ui::add(body_, CCTitleSprWithSpine::create(titleId_), {.tag = kTitleTag, .scale = looks::kTitleScale});
    }
    if (auto* title = body_->childByTag(kTitleTag)) {
        title->setPosition(
            {name_->x(), GameComm::getHeightByFigure(figureSet_) + title->height() * looks::kTitleScale / 2 - 10});
        title->setVisible(!setting::isOn(setting::kHideGangName) && !(enemyGang_ && isOfOtherGang()));
    }
}

bool CCMemberControl::isFighting() const
{
    return (member_->getStatus() & VXGameSceneRoomMember::kFighting) != 0;
}

void CCMemberControl::showFightMark()
{
    fightMark_->setVisible(isFighting());
    fightMark_->setPosition({name_->x(), GameComm::getHeightByFigure(figureSet_) + fightMark_->height() / 2});
    // A hidden mark need not play its animation. onEnter has to pause it again.
    isFighting() ? fightMark_->timers().resume() : fightMark_->timers().pause();
}

void CCMemberControl::setStatus(int status)
{
    // Other values leave the label as it is. It is made at the first 1 and from then on only shown
    // or hidden, keeping the place it got beside the second line.
    if (status != 0 && status != 1)
        return;
    if (auto* label = body_->childByTag(kStatusTag)) {
        label->setVisible(status == 1);
    } else if (status == 1) {
        label = looks::addFallenLabel(*body_, kStatusTag);
        label->setPosition(secondLine_->position() + Vec2{(secondLine_->width() + label->width()) / 2, 0});
    }
}

void CCMemberControl::hideGangName(bool hide)
{
    // Changes only what is on screen now; the next doLayout decides again from the setting.
    secondLine_->setVisible(!hide);
    if (auto* title = body_->childByTag(kTitleTag))
        title->setVisible(!hide);
}

void CCMemberControl::onActive(bool active)
{
    for (Sprite* node : {static_cast<Sprite*>(this), body_.get()})
        active ? node->timers().resume() : node->timers().pause();
}

void CCMemberControl::setOpacity(int opacity)
{
    Sprite::setOpacity(opacity);
    // The mount hangs from the body, which therefore stays opaque while riding.
    body_->setOpacity(rideId_ != 0 ? 255 : opacity);
}

// Walking

void CCMemberControl::MoveByPath(MapPath path, float delay)
{
    startPath(std::move(path));
    // Asked after startPath has replaced the path, so the answer is about the new walk and not the
    // one it broke off.
    if (!isWalking())
        startAfter(delay);
    else if (delay > 0)
        timers().after(kDelayedStart, delay, [this] { Move(); });
    else
        Move();
}

void CCMemberControl::MoveByPoints(MapPath path, float delay)
{
    // Asked while the old path still stands: a figure that is already waiting or walking takes up
    // the new path without a further delay.
    if (delayed_ || isWalking())
        delay = 0;
    else if (delay > 0)
        delayed_ = true;
    MoveByPath(std::move(path), delay);
}

void CCMemberControl::startPath(MapPath path)
{
    stopMove();
    path_ = std::move(path);
    // The figure may have been stopped in the middle of a leg. Starting from where it stands keeps
    // the first leg's length, and so its duration, true.
    if (!path_.empty())
        path_.front() = position();
}

void CCMemberControl::startAfter(float delay)
{
    runAction(act::sequence({act::delay(delay), act::call([this] { DelayEnd(); })}));
}

void CCMemberControl::DelayEnd()
{
    delayed_ = false;
    Move();
}

void CCMemberControl::Move()
{
    if (pathIndex_ >= path_.size()) {
        MoveEnd();
        return;
    }

    const Vec2 from = path_[pathIndex_ - 1];
    const Vec2 to = path_[pathIndex_];
    if (const int direction = CCMyMap::ParseDirection(from, to); direction != direction_)
        turnTo(direction);
    // One leg at a time: 300 at a speed of 150 takes 2 seconds, then EachMoveEnd goes on to the
    // next point. The speed is read for each leg, so a change takes effect at the next corner.
    runAction(act::sequence({act::moveTo(from.distanceTo(to) / speed(), to), act::call([this] { EachMoveEnd(); })}));
}

void CCMemberControl::EachMoveEnd()
{
    ++pathIndex_;
    Move();
}

void CCMemberControl::turnTo(int direction)
{
    // checkWithRide turns a rider's direction into a standing one, so Move may call this although
    // the mount already faces the right way. The frames start over only if it does not.
    if (rideId_ == 0 || rideDirection_ != facing::standing(direction))
        frameIndex_ = 0;
    direction_ = direction;
    checkWithRide();
}

// A team's speed changes in the room's records without a notice.
int CCMemberControl::speed() const
{
    const auto* current = getMember();
    const int speed = (current ? *current : *member_).getMoveSpeed();
    return speed > 0 ? speed : GameComm::getMoveSpeed(0);
}

void CCMemberControl::stopMove()
{
    path_.clear();
    // Point 0 is where the figure stands and point 1 the first target. Move reads the point before
    // the index, which must not be 0.
    pathIndex_ = 1;
    stopAllActions();
    removeSchedule();
}

void CCMemberControl::MoveEnd()
{
    stopMove();
    direction_ = facing::standing(direction_);
    frameIndex_ = 0;
}

MapPath CCMemberControl::remainingPath() const
{
    // Begins with the target of the current leg. The index is 1 even when the path is empty, hence
    // the limit.
    return {path_.begin() + std::min(pathIndex_, path_.size()), path_.end()};
}

void CCMemberControl::removeSchedule()
{
    // The delayed start is a timer and not an action, so stopAllActions does not reach it.
    timers().cancel(kDelayedStart);
}

void CCMemberControl::setDirection(int direction)
{
    if (direction != direction_)
        frameIndex_ = 0;
    direction_ = facing::standing(direction);
    checkWithRide();
}

// Frames

void CCMemberControl::update(float seconds)
{
    update(seconds, hidesStrangers());
}

void CCMemberControl::update(float seconds, bool shieldsStrangers)
{
    const auto& map = *CCMyMap::shareMyMap();
    // Out of view nothing more is done here, so a change of mount waits until the figure is back.
    // The walk goes on, since actions carry it.
    if (!map.checkWithWin(this)) {
        setShown(false);
        frameMilliseconds_ = 0;
        return;
    }

    if (shieldsStrangers) {
        setShown(ownRole().isInMyTeam(userId_, playerId_));
        if (!isVisible())
            return;
    } else {
        setShown(true);
        if (isWalking())
            map.checkWithBuilding(this, false);
    }

    frameMilliseconds_ += wholePart(seconds * 1000);
    // Counts whole milliseconds and drops the excess. At 60 updates a second each adds 16, so a
    // limit of 100 is passed at the seventh, with 112.
    if (frameMilliseconds_ >= looks::frameMilliseconds(isWalking())) {
        frameMilliseconds_ = 0;
        showNextFrame();
        // Its skeleton may have been loading.
        if (rideId_ != 0 && !body_->childByTag(kMountTag))
            onResumeRide();
    }
    if (member_->getRideId() != rideId_)
        checkWithRide();
}

void CCMemberControl::setShown(bool shown)
{
    if (shown == isVisible())
        return;
    // Hiding takes away only the mount's nodes. The ride's id, direction and height stay, so
    // onResumeRide can put it back without moving the body.
    setVisible(shown);
    frameMilliseconds_ = 0;
    shown ? onResumeRide() : removeMount();
}

void CCMemberControl::showNextFrame()
{
    const auto& frames = CCMyPlayer::getMyPlayer()->getFigureFrameArray(figureSet_, direction_);
    if (frames.empty())
        return;
    // The list depends on the direction and may have become shorter since the index was set.
    if (frameIndex_ >= frames.size()) {
        engine::log("frameArray id= {}, d = {}, framecnt = {}", figureSet_, direction_, frameIndex_);
        frameIndex_ = 0;
    }
    body_->setFrame(frames[frameIndex_]);
    frameIndex_ = (frameIndex_ + 1) % frames.size();
}

// The mount

void CCMemberControl::checkWithRide()
{
    // The figures of the first map come before the own role's mounts, and learn of them late.
    if (!ownRole().getData(VXGameRide::kTypeName, false))
        return;

    // From 0 to 5 builds the mount, 5 again only turns it, and from 5 to 0 lowers the body,
    // removes the mount and leaves the figure facing as the mount did. A rider is held to standing
    // directions, by which the looks are fetched.
    const int shown = std::exchange(rideId_, member_->getRideId());
    if (rideId_ != 0) {
        direction_ = facing::standing(direction_);
        rideId_ == shown ? turnMount() : rebuildMount();
        return;
    }

    setRideHeight(0);
    if (shown != 0) {
        removeMount();
        direction_ = rideDirection_;
    }
}

void CCMemberControl::turnMount()
{
    if (rideDirection_ == direction_)
        return;
    // Such a mount keeps its skeleton when it turns; the others are built again for each
    // direction.
    if (VXRideSpineMgr::getInstance()->isSimpleDirectionRide(rideId_))
        rideDirection_ = direction_;
    else
        rebuildMount();
}

void CCMemberControl::rebuildMount()
{
    removeMount();
    // Set before the mount is added, because its look is chosen by this direction. The old nodes
    // must be gone too, as onResumeRide adds only what is missing.
    rideDirection_ = direction_;
    addRideSpineAndParticles();
}

void CCMemberControl::addRideSpineAndParticles()
{
    const auto* look = looks::mountOf(rideId_, rideDirection_);
    if (!look)
        return;
    // The height is set even out of view, so that coming back into view only has to add the nodes.
    setRideHeight(look->height);
    if (CCMyMap::shareMyMap()->checkWithWin(this))
        onResumeRide();
}

void CCMemberControl::onResumeRide()
{
    const auto* look = rideId_ != 0 ? looks::mountOf(rideId_, rideDirection_) : nullptr;
    if (!look)
        return;
    // Each part is added only if it is absent, so repeated calls do no harm; update counts on this
    // to try again for a missing skeleton.
    if (!body_->childByTag(kMountTag))
        looks::addMountSkeleton(*body_, *look, kMountTag);
    if (!body_->childByTag(kMountParticlesTag) && showsMountParticles())
        looks::addMountParticles(*body_, *look, kMountParticlesTag);
    setOpacity(255);
}

bool CCMemberControl::showsMountParticles() const
{
    const Vec2 offset = position() - CCMyPlayer::getMyPlayer()->position();
    const bool isNear = std::abs(offset.x) <= kParticleRange.x && std::abs(offset.y) <= kParticleRange.y;
    // An offset of (400, 300) is too far, as y may be at most 250. Rides 2 and 3 show their
    // particles at any distance.
    return isNear || rideId_ == 2 || rideId_ == 3;
}

void CCMemberControl::removeMount()
{
    body_->removeChildByTag(kMountTag);
    body_->removeChildByTag(kMountParticlesTag);
}

// The body rises onto the mount while the labels stay at the ground.
void CCMemberControl::setRideHeight(int height)
{
    // The difference from the last height, so one mount can follow another directly: from 0 to 40
    // the body rises by 40 and the labels sink by 40 within it; from 40 to 25 both go back by 15.
    const float rise = height - std::exchange(rideHeight_, height);
    body_->setY(body_->y() + rise);
    moveLabelTTFPosY(rise);
}

void CCMemberControl::moveLabelTTFPosY(float amount)
{
    // The status label is null until setStatus has made it. The title and the fight mark are left
    // out and rise with the body.
    for (Node* label : std::initializer_list<Node*>{name_, body_->childByTag(kStatusTag), captainMark_, secondLine_}) {
        if (label)
            label->setY(label->y() - amount);
    }
}

// Touch

void CCMemberControl::onEnter()
{
    listenForTouches(kTouchPriority, true);
    Sprite::onEnter();
    // Entering the stage resumes every child; the mark of a player out of battle stays paused.
    if (!isFighting())
        fightMark_->timers().pause();
}

void CCMemberControl::onExit()
{
    stopListeningForTouches();
    Sprite::onExit();
}

bool CCMemberControl::ccTouchBegan(const engine::Touch& touch)
{
    auto& player = *CCMyPlayer::getMyPlayer();
    const Node* status = body_->childByTag(kStatusTag);
    if (!isVisible() || (status && status->isVisible()) || player.hasStatusLabel())
        return false;
    if (!engine::Rect{body_->toWorld({}), body_->size()}.contains(touch.location))
        return false;

    // Within reach the dialog opens; from farther off the own player walks over instead. The touch
    // is taken in both cases.
    if (position().distanceTo(player.position()) < kPopupDistance)
        DialogPkNode::open(1, userId_, playerId_, member_->getNickname(), member_->getLevel(),
                           parent() ? parent()->toWorld(position()) : position());
    else
        player.MoveToSomeOne(userId_, position());
    return true;
}
