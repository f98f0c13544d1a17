/*
 * Puts the role on its mount, turns it or takes it off, and keeps the body's height, the labels
 * and the walking speed in step. checkWithRide compares the ride in the role data with rideId_,
 * the mount now shown, and turns, replaces or removes it. rideId_ must be up to date before
 * onRideChanged runs, because the speed is worked out from it.
 */
#include "Scene/map/CCMyPlayer.h"

#include "ControlExt/ui/Place.h"
#include "Scene/map/CCMyMap.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/loading/VXGameParticleManager.h"
#include "logic/rides/VXGameRide.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "particles/ParticleEffect.h"
#include "skeleton/Skeleton.h"

namespace {

constexpr int kMountZ = -5;

void placeUnder(engine::Node& body, engine::Node* part, int tag, const RideLook& look)
{
    ui::add(body, part, {.tag = tag, .at = look.position, .z = kMountZ})->setScale(look.scaleX, look.scaleY);
}

} // namespace

void CCMyPlayer::setMoveSpeed(int speed)
{
    moveSpeed_ = speed;
    if (auto* map = CCMyMap::shareMyMap(false))
        map->SetMoveSpeed(speed);
}

void CCMyPlayer::takeTeamSpeed()
{
    setMoveSpeed(VXRideSpineMgr::getInstance()->changeRideMoveSpeed(ownRole().getTeamData(), rideId_));
}

void CCMyPlayer::onRegRideObserver()
{
    rideObserver_ = roleData<VXGameRide>().regObserver(MakeDelegate(this, &CCMyPlayer::onRideOperateCallBack));
    checkWithRide();
}

void CCMyPlayer::checkWithRide()
{
    const int ridden = roleData<VXGameRide>().getCurRideFigureId();
    if (ridden == rideId_) {
        ridden != 0 ? turnMount() : setRideHeight(0);
        return;
    }

    if (ridden == 0) {
        dismount();
    } else {
        // One mount may replace another without dismount: reloadRideSpine removes the old parts,
        // and the height then changes only by the difference.
        rideId_ = ridden;
        reloadRideSpine();
    }
    onRideChanged();
}

void CCMyPlayer::turnMount()
{
    direction_ = facing::standing(direction_);
    if (direction_ == rideDirection_)
        return;
    // A mount of this kind keeps its skeleton and only notes the new direction; if none is on the
    // body yet, it has to be built.
    if (VXRideSpineMgr::getInstance()->isSimpleDirectionRide(rideId_) && body_->childByTag(kMountTag))
        rideDirection_ = direction_;
    else
        reloadRideSpine();
}

void CCMyPlayer::reloadRideSpine()
{
    if (rideId_ == 0)
        return;
    removeMount();
    rideDirection_ = direction_ = facing::standing(direction_);
    addRideSpineAndParticles();
}

void CCMyPlayer::RideExpire()
{
    // Does not ask the role data, so a later checkWithRide mounts the figure again if a ride is
    // still named there.
    dismount();
    onRideChanged();
}

void CCMyPlayer::dismount()
{
    removeMount();
    rideId_ = 0;
    setRideHeight(0);
    direction_ = rideDirection_;
}

void CCMyPlayer::onRideChanged()
{
    takeTeamSpeed();
    if (!ownRole().isHasTeam())
        screens::mainScene().playerContinueMoveWhenRiding();
}

void CCMyPlayer::removeMount()
{
    body_->removeChildByTag(kMountTag);
    body_->removeChildByTag(kMountParticlesTag);
}

void CCMyPlayer::addRideSpineAndParticles()
{
    auto* mounts = VXRideSpineMgr::getInstance();
    // The remainder folds both halves of the direction range onto one set of looks: kCount + 2
    // gives the same look as 2.
    const auto* look = mounts->getRideDirectionData(rideId_, rideDirection_ % facing::kCount);
    if (!look)
        return;

    setRideHeight(look->height);
    const auto* model = mounts->getRideSpineData(look->skeletonName);
    if (auto* skeleton = model ? engine::Skeleton::create(model->skeletonData) : nullptr) {
        skeleton->play(look->animationName, true);
        placeUnder(*body_, skeleton, kMountTag, *look);
    }
    if (const auto* particles = VXGameParticleManager::getInstance()->getParticle(look->particleName))
        placeUnder(*body_, particles->copy(), kMountParticlesTag, *look);
    setOpacity(255);
}

// The body rises onto the mount while the labels stay at the ground.
void CCMyPlayer::setRideHeight(int height)
{
    // Only the difference moves the body, so repeating a height changes nothing: from 30 to 50 the
    // body rises by 20 and its labels drop by 20 within it.
    const float rise = height - std::exchange(rideHeight_, height);
    body_->setY(body_->y() + rise);
    moveLabelTTFPosY(rise);
}

void CCMyPlayer::moveLabelTTFPosY(float amount)
{
    for (const int tag : {kNameTag, kTeamMarkTag, kRelationTag, kStatusTag}) {
        if (auto* label = body_->childByTag(tag))
            label->setY(label->y() - amount);
    }
}
