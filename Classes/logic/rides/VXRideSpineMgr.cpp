/*
 * Looks up how mounts are placed, loads their skeletons, and works out the spacing and speed of
 * riding teams. A skeleton loads in two steps: the atlas on the calling thread, then the skeleton
 * data on VXRideThread, whose finished copy replaces the entry in skeletons_. Until then the entry
 * exists without data, and getRideSpineData gives null.
 */
#include "logic/rides/VXRideSpineMgr.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/Screens.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/rides/VXRideThread.h"
#include "proto/obj_team.pb.h"
#include "skeleton/SkeletonAtlas.h"

namespace {

constexpr int kLastSmallFigure = 3;
constexpr int kSpaceOnFoot = 32;
constexpr int kSpaceOnSmallMount = 70;
constexpr int kSpaceOnLargeMount = 100;

std::string readTable(std::string_view name)
{
    auto content = engine::files::read(name).value_or("");
    // A missing file and an empty one are treated alike: both are logged, and the parser gets an
    // empty text.
    if (content.empty())
        engine::log("----------------  {} read error", name);
    return content;
}

int spaceOf(int figureId)
{
    if (figureId == 0)
        return kSpaceOnFoot;
    // Figures up to 3 count as small: figure 3 takes 70, figure 4 takes 100.
    return figureId > kLastSmallFigure ? kSpaceOnLargeMount : kSpaceOnSmallMount;
}

// 0 for a player who is on foot or not on this map.
int mountFigureOf(int userId, int playerId)
{
    if (GameComm::isMineAccount(userId, playerId))
        return screens::ownFigure().rideFigureId();
    const auto* member = findSceneMember(userId, playerId);
    return member ? member->getRideId() : 0;
}

void setMoveSpeedOf(int userId, int playerId, int speed)
{
    if (GameComm::isMineAccount(userId, playerId))
        screens::ownFigure().setMoveSpeed(speed);
    else if (auto* member = findSceneMember(userId, playerId))
        member->setMoveSpeed(speed);
}

} // namespace

void VXRideSpineMgr::loadRideFigureData()
{
    figures_ = parseRideFigures(readTable("ride/rideconf.txt"));
}

void VXRideSpineMgr::loadRideDirectionData()
{
    directions_ = parseRideDirections(readTable("ride/rideDirectionConf.txt"));
}

const VXRideFigureData* VXRideSpineMgr::getRideFigureData(int figureId) const
{
    const auto found = figures_.find(figureId);
    return found == figures_.end() ? nullptr : &found->second;
}

const VXRideDirectionData* VXRideSpineMgr::getRideDirectionData(int figureId, int direction) const
{
    const auto found = directions_.find(figureId);
    return found == directions_.end() ? nullptr : found->second.find(direction);
}

bool VXRideSpineMgr::isSimpleDirectionRide(int figureId) const
{
    const auto found = directions_.find(figureId);
    return found != directions_.end() && found->second.isSimple();
}

bool VXRideSpineMgr::addRideSpineData(const std::string& name)
{
    if (isAddedSpineData(name))
        return false;
    // The entry is stored at once, so asking again while the worker reads does not queue the
    // skeleton twice. It also stays when reading fails, and the name is then not tried again.
    const auto& skeleton = skeletons_[name] = {name, engine::SkeletonAtlas::load(name + ".atlas"), nullptr};
    VXRideThread::getInstance()->addRideSpineData(skeleton);
    return true;
}

const VXRideSpineData* VXRideSpineMgr::getRideSpineData(const std::string& name)
{
    addRideSpineData(name);
    // at() finds the name here, since the call above has added it if it was new.
    const auto& skeleton = skeletons_.at(name);
    return skeleton.skeletonData ? &skeleton : nullptr;
}

void VXRideSpineMgr::onReceiveSpineData(const VXRideSpineData& finished)
{
    // A name that is no longer held is dropped, not added again.
    if (const auto held = skeletons_.find(finished.name); held != skeletons_.end())
        held->second = finished;
}

int VXRideSpineMgr::getRideSpace(int userId, int playerId, std::optional<int> followerFigureId) const
{
    // Each of the two adds its own share: a leader on figure 2 and a follower on figure 5 are 70 +
    // 100 = 170 apart, and two on foot are 64 apart.
    return spaceOf(mountFigureOf(userId, playerId)) +
           spaceOf(followerFigureId.value_or(screens::ownFigure().rideFigureId()));
}

int VXRideSpineMgr::changeRideMoveSpeed(const vx::obj_team& team, int figureId)
{
    int speed = GameComm::getMoveSpeed(figureId);
    // The ids come in two parallel lists; the shorter one bounds the index.
    const int memberCount = std::min(team.userid_size(), team.playerid_size());
    if (memberCount == 0 || !sceneRoom())
        return speed;

    // The minimum must be complete before anyone is given a speed, hence two loops. With 200 for
    // the given figure and members at 180 and 220, all get 180. A member who is not on this map
    // counts as on foot.
    for (int i = 0; i < memberCount; ++i)
        speed = std::min(speed, GameComm::getMoveSpeed(mountFigureOf(team.userid(i), team.playerid(i))));
    for (int i = 0; i < memberCount; ++i)
        setMoveSpeedOf(team.userid(i), team.playerid(i), speed);
    // Only when the own role is first in the team is its movement continued after the change.
    if (GameComm::isMineAccount(team.userid(0), team.playerid(0)))
        screens::mainScene().playerContinueMoveWhenRiding();
    return speed;
}
