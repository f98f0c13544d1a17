/*
 * Walks one node along a path of map points while the tile layer slides underneath as the camera.
 * findPathByAstar makes the path, tells the followers and the server, and hands it to MoveByPath;
 * Run then walks one segment, and EachMoveEnd goes on to the next until MoveEnd. path_ and
 * pathIndex_ hold the walk, while mapPosition_ and moverPosition_ are the places that layer and
 * mover reach at the end of the current segment. haltWalk stops the motion but keeps the path, and
 * stopMove gives up both.
 */
#include "Scene/map/CCMyMap.h"

#include "Scene/map/AStar.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/OwnTeam.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Environment.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGameSceneRoom.h"
#include "logic/map/CCVXGameMoveSync.h"

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr char kDelayedStart[] = "delayedStart";
constexpr float kPatrolReportDistance = 512;
constexpr int kLeastRandomRadius = 100;
constexpr int kMaxRandomDraws = 1000;

} // namespace

// Points on the border count as outside, and so does (0, 0).
bool CCMyMap::checkIsPointInMap(Vec2 point) const
{
    const auto [width, height] = grid_.mapSize();
    return point.x > 0 && point.x < width && point.y > 0 && point.y < height;
}

// Tries up to 1000 points at a radius of 100 to 199 around the player. If each is blocked or a map
// entry, the player's own place is the answer, so the search always ends with a point.
Vec2 CCMyMap::getRandPoint() const
{
    for (int draw = 0; draw < kMaxRandomDraws; ++draw) {
        const int radius = kLeastRandomRadius + engine::randomBelow(kLeastRandomRadius);
        const Vec2 point = randomPointAround(player().position(), radius, grid_.mapSize(), draw == 0);
        if (!isBarrier(point) && !isMapEntry(point))
            return point;
    }
    return wholePart(player().position());
}

bool CCMyMap::findPathByAstar(Node* node, Vec2 point, bool inScreen, bool cameraFollows, bool cameraFree, bool teamRule)
{
    if (!node || (teamRule && isTeamFollower()))
        return false;
    cameraFree_ = cameraFree;
    cameraFollows_ = cameraFollows;
    // With the layer at (-300, 0), a screen point of (100, 50) means map point (400, 50).
    if (inScreen)
        point -= getMapLayerPosition();
    if (!grid_.cellAt(point))
        return false;

    MapPath path = AStar::pointsOf(pathFinder_->findPath(node->position(), point));
    // Fewer than two points leave no segment to walk, so the arrival is checked at once.
    if (path.size() < 2) {
        player().checkArrived();
        return false;
    }

    AstarPointOptimization(path);
    // Followers and server get the path before MoveByPath, which takes it over by move.
    if (leadsFollowers())
        memberFollowDeal(ownRole().getTeamData(), path.front(), path);
    reportWalk(path);
    MoveByPath(std::move(path), node, 0);
    return true;
}

void CCMyMap::AstarPointOptimization(MapPath& path) const
{
    splitAtCameraLines(path, engine::winSize(), grid_.mapSize());
}

void CCMyMap::reportWalk(const MapPath& path)
{
    // On patrol, lengths add up to 512 before a path is sent: after 200 and 200, a path of 150
    // makes 550, and only that last one is reported.
    if (player().isPatrolling()) {
        patrolDistance_ += pathLength(path);
        if (patrolDistance_ < kPatrolReportDistance)
            return;
        clearAutoDistance();
    }

    auto* room = findCurRoom();
    if (room && GameComm::reportsWalkPaths())
        room->syncMyMovePath(ownRole(), path);
    else if (room && leadsFollowers())
        room->syncCaptainMovePath(ownRole(), path);
}

void CCMyMap::reportPosition() const
{
    auto* room = findCurRoom();
    if (GameComm::reportsWalkPaths()) {
        if (room)
            room->syncMyMovePath(ownRole(), player().position());
        return;
    }

    if (room && leadsFollowers())
        room->syncCaptainMovePath(ownRole(), player().position());
    CCVXGameMoveSync::getInstance()->reportImmediately();
}

void CCMyMap::MoveByPath(MapPath path, Node* node, float delay)
{
    if (!tileLayer_ || !node || path.size() < 2)
        return;
    // The walk of the old mover would go on to call back with the new path.
    haltWalk(false);
    if (mover_ != node) {
        mover_ = node;
        moverPosition_ = node->position();
        node->stopAllActions();
    }

    path_ = std::move(path);
    // Names the point being walked to; point 0 is where the walk starts.
    pathIndex_ = 1;
    if (delay > 0)
        timers().after(kDelayedStart, delay, [this] { Run(); });
    else
        Run();
}

void CCMyMap::Run()
{
    const Vec2 from = path_[pathIndex_ - 1];
    const Vec2 to = path_[pathIndex_];
    // A distance of 300 at speed 150 takes 2 seconds. Layer and mover get the same duration, so
    // they stay in step.
    const float seconds = from.distanceTo(to) / std::max(speed_, 1);
    direction_ = ParseDirection(from, to);

    if (cameraFollows_) {
        ParsePath(to);
        tileLayer_->runAction(act::moveTo(seconds, mapPosition_));
    } else {
        moverPosition_ += wholePart(to - from);
    }
    mover_->runAction(act::sequence({act::moveTo(seconds, moverPosition_), act::call([this] { EachMoveEnd(); })}),
                      direction_);
}

void CCMyMap::EachMoveEnd()
{
    // The camera may not have had its last step of this frame yet, and the next segment starts from its end.
    if (cameraFollows_) {
        tileLayer_->stopAllActions();
        tileLayer_->setPosition(mapPosition_);
    }
    if (++pathIndex_ < path_.size())
        Run();
    else
        MoveEnd();
}

// The camera stops at the map's edges for the own player; with any other mover it keeps step.
void CCMyMap::ParsePath(Vec2 point)
{
    if (mover_ == &player() && !cameraFree_)
        mapPosition_ = cameraOffset(point, engine::winSize(), tileLayer_->size());
    else
        mapPosition_ -= point - moverPosition_;
    // Set last, as the shift above needs the old place.
    moverPosition_ = point;
}

void CCMyMap::setMapPosition(Vec2 point)
{
    if (!tileLayer_)
        return;
    SetMapAndNodePosition(cameraOffset(point, engine::winSize(), tileLayer_->size()), point);
    tileLayer_->setPosition(mapPosition_);
    player().setPosition(point);
    setPrePosition();
    player().setPrePosition();
}

void CCMyMap::SetMapAndNodePosition(Vec2 mapPosition, Vec2 moverPosition)
{
    mapPosition_ = mapPosition;
    moverPosition_ = moverPosition;
}

// stopMove puts the player's own speed back, so a special speed lasts only until the walk ends.
void CCMyMap::SetMoveSpeed(int speed)
{
    speed_ = speed > 0 ? speed : player().getMoveSpeed();
}

void CCMyMap::MoveEnd()
{
    direction_ = facing::standing(direction_);
    cameraFollows_ = true;
    if (!cameraFree_) {
        setPrePosition();
        player().setPrePosition();
    }
    stopMove();
}

void CCMyMap::stopMove()
{
    dropPath();
    haltWalk(false);
    speed_ = player().getMoveSpeed();
    checkWithBuilding(&player(), false);
    player().checkArrived();
}

void CCMyMap::haltWalk(bool stand)
{
    // A delayed Run left pending would index path_ after dropPath has emptied it.
    timers().cancel(kDelayedStart);
    if (mover_)
        mover_->stopAllActions();
    if (tileLayer_)
        tileLayer_->stopAllActions();
    if (stand)
        direction_ = facing::standing(direction_);
}

void CCMyMap::dropPath()
{
    path_.clear();
    pathIndex_ = 1;
}

void CCMyMap::continueMoveWhenRiding()
{
    // Finds a new way from the present place to the old goal. After stopMove path_ is empty, and
    // nothing happens.
    if (!path_.empty())
        findPathByAstar(&player(), path_.back(), false, true, false, true);
}
