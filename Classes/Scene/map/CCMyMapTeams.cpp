/*
 * Keeps the figures of a team walking together and applies the moves that the server reports for
 * other players. A notice becomes a path for the leading figure, and memberFollowDeal derives the
 * followers' walks from that path, or from a single point when the leader has stopped. TeamMember
 * hides whether a member is the own player, walked through the map's path_ and pathIndex_, or
 * another figure with a CCMemberControl. Index 0 of the id lists is the captain, and the followers
 * come after it in line order.
 */
#include "Scene/map/CCMyMap.h"

#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/OwnTeam.h"
#include "gamebase/GameComm.h"
#include "gamebase/Points.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "proto/msg_scene.pb.h"
#include "proto/obj_team.pb.h"

using engine::Vec2;

namespace {

// A figure that is this far from where the server has it is brought there first.
constexpr float kFarOff = 128;

template <class Notice>
MapPath pointsOf(const Notice& notice)
{
    MapPath points;
    for (const auto& point : notice.point())
        points.push_back(toVec2(point));
    return points;
}

MapPath startingAt(Vec2 start, MapPath points)
{
    points.insert(points.begin(), start);
    return points;
}

// User and player ids are parallel lists. The shorter one counts, so an index below the result is
// valid in both: 4 user ids and 3 player ids make 3 members.
int memberCount(const vx::obj_team& team)
{
    return std::min(team.userid_size(), team.playerid_size());
}

void putAt(CCMemberControl& figure, Vec2 point)
{
    figure.removeSchedule();
    figure.MoveEnd();
    figure.setPosition(point);
}

} // namespace

// A member of a team who is on the map: the own figure, which the map walks, or another, which walks by itself.
class CCMyMap::TeamMember {
public:
    // Without a figure, the own player.
    TeamMember(CCMyMap& map, int index, CCMemberControl* figure) : map_(map), index_(index), figure_(figure) {}

    int index() const { return index_; }
    bool isOwn() const { return !figure_; }
    Vec2 position() const { return figure_ ? figure_->position() : player().position(); }

    // The points still ahead, beginning with the one being walked to. With 4 points in path_ and
    // pathIndex_ at 2, these are the last two; an empty path_ gives an empty result.
    MapPath remainingPath() const
    {
        if (figure_)
            return figure_->remainingPath();
        const MapPath& path = map_.path_;
        return map_.pathIndex_ < path.size() ? MapPath(path.begin() + map_.pathIndex_, path.end()) : MapPath{};
    }

    // The distance that it keeps from the member ahead.
    float spacingIn(const vx::obj_team& team) const
    {
        // The own player has no record here, so its mount is left open. The member ahead is at
        // index_ - 1, so index_ must be 1 or more.
        const auto mount = figure_ ? std::optional(record().getRideId()) : std::nullopt;
        return VXRideSpineMgr::getInstance()->getRideSpace(team.userid(index_ - 1), team.playerid(index_ - 1), mount);
    }

    // Shortens the path by the spacing and walks it, once the one ahead, now `gap` away, has gained that spacing.
    // `delay` is when that one sets off; the result is when this one does.
    float follow(MapPath& path, float spacing, float gap, float delay = 0) const
    {
        // The path is cut in place, and the caller sees the cut. Where no walk is left, the member
        // stops and the delay goes on unchanged to the next in line.
        if (!teamMemberPointOptimization(path, spacing)) {
            endWalk();
            return delay;
        }

        interruptWalk();
        const int speed = figure_ ? record().getMoveSpeed() : map_.GetMoveSpeed();
        // Waits just long enough for the one ahead to open up the missing distance: spacing 60,
        // gap 20 and speed 200 add 40 / 200 = 0.2 seconds. A gap that is already wide enough adds
        // nothing, and the lower bound of 1 keeps a speed of 0 from dividing.
        delay += std::max(spacing - gap, 0.0f) / std::max(speed, 1);
        figure_ ? figure_->MoveByPoints(path, delay) : map_.MoveByPath(path, &player(), delay);
        return delay;
    }

    void endWalk() const
    {
        if (!figure_)
            return map_.MoveEnd();
        figure_->removeSchedule();
        figure_->MoveEnd();
    }

    // Stops without turning to stand, for a new walk follows.
    void halt() const { figure_ ? figure_->stopMove() : player().playerStopMove(false, false); }

    void putAt(Vec2 point) const
    {
        if (figure_)
            return ::putAt(*figure_, point);
        // The walk has to stop before jumpTo, which drops the path but does not itself stop the
        // running actions.
        player().playerStopMove(false, true);
        map_.jumpTo(point);
    }

private:
    const VXGameSceneRoomMember& record() const { return *figure_->getMember(); }

    void interruptWalk() const
    {
        if (!figure_)
            return map_.stopMove();
        figure_->removeSchedule();
        figure_->stopMove();
    }

    // Held by reference and by bare pointer, so a TeamMember must not outlive the map or the
    // figure.
    CCMyMap& map_;
    int index_;
    CCMemberControl* figure_;
};

// Gives nothing for an index outside the lists, a place without a user id, or a member who has no
// figure on this map.
std::optional<CCMyMap::TeamMember> CCMyMap::teamMember(const vx::obj_team& team, int index)
{
    if (index < 0 || index >= memberCount(team) || team.userid(index) <= 0)
        return std::nullopt;
    if (team.userid(index) == ownRole().getUserId())
        return TeamMember(*this, index, nullptr);
    if (auto* figure = findMemberControl(team.userid(index)))
        return TeamMember(*this, index, figure);
    return std::nullopt;
}

// Missing members are left out, but the others keep their index in the team, so the indices may
// have gaps. A team id of 0 stands for no team and gives an empty list.
std::vector<CCMyMap::TeamMember> CCMyMap::followersOf(const vx::obj_team& team)
{
    std::vector<TeamMember> followers;
    for (int index = 1; team.teamid() != 0 && index < memberCount(team); ++index) {
        if (const auto member = teamMember(team, index))
            followers.push_back(*member);
    }
    return followers;
}

// Following

// All walk the captain's path, each stopping a spacing short of the one before.
void CCMyMap::memberFollowDeal(const vx::obj_team& team, Vec2 start, const MapPath& path)
{
    if (!checkIsPointInMap(start))
        return;

    const auto positionOf = [&](int index) {
        const auto member = teamMember(team, index);
        return member ? member->position() : Vec2{};
    };
    const Vec2 captain = positionOf(0);
    const Vec2 lastButOne = positionOf(memberCount(team) - 2);

    // The empty point in front is a slot for the position of each follower in turn. A path of
    // fewer than two points leaves only that slot, so there is nothing to walk along.
    MapPath shared = startingAt({}, path.size() > 1 ? path : MapPath{});
    float delay = 0;
    for (const TeamMember& follower : followersOf(team)) {
        shared.front() = follower.position();
        const float gap = follower.position().distanceTo(follower.index() == 1 ? captain : lastButOne);
        // Both shared and delay carry over: with spacings of 50 and 60 the first follower stops 50
        // short of the captain's end and the second 110, and neither sets off before the one
        // ahead.
        delay = follower.follow(shared, follower.spacingIn(team), gap, delay);
    }
}

// A follower that has been put beside its captain takes up the rest of the captain's walk.
void CCMyMap::memberFollowDeal(const vx::obj_team& team, const TeamMember& follower, const TeamMember& ahead)
{
    if (ahead.remainingPath().empty())
        return;
    // The route leads through the captain's present place and then along its remaining points.
    // When the two stand together the gap is 0, and the follower waits for the full spacing.
    MapPath path = startingAt(follower.position(), startingAt(ahead.position(), ahead.remainingPath()));
    follower.follow(path, follower.spacingIn(team), path[0].distanceTo(path[1]));
}

// The followers walk straight towards the point, and line up before it. One who is not on this map keeps its place
// in the line all the same; its mount is not known here, so its spacing is reckoned as the own player's would be.
void CCMyMap::memberFollowDeal(const vx::obj_team& team, Vec2 point)
{
    float spacing = 0;
    for (int index = 1; team.teamid() != 0 && index < memberCount(team); ++index) {
        if (team.userid(index) <= 0)
            continue;
        const auto follower = teamMember(team, index);
        spacing += follower ? follower->spacingIn(team)
                            : VXRideSpineMgr::getInstance()->getRideSpace(team.userid(index - 1),
                                                                          team.playerid(index - 1), std::nullopt);
        if (!follower)
            continue;
        follower->halt();
        MapPath path{follower->position(), point};
        // The whole way counts as the gap, so a walk longer than the spacing starts without delay.
        follower->follow(path, spacing, pathLength(path));
    }
}

// While the camera follows a walk, moverPosition_ is already the end of the current segment, so
// the figure heads for that place and stops 50 short of it.
void CCMyMap::MemberFollow(CCMemberControl* figure) const
{
    constexpr float kDistance = 50;
    constexpr float kDelay = 0.2f;
    if (!figure)
        return;
    if (MapPath path{figure->position(), moverPosition_}; teamMemberPointOptimization(path, kDistance))
        figure->MoveByPoints(path, kDelay);
}

void CCMyMap::putFollowersAt(const vx::obj_team& team, Vec2 point)
{
    for (const TeamMember& follower : followersOf(team))
        follower.putAt(point);
}

// Leaves no old path behind: continueMoveWhenRiding would otherwise take its last point as the
// goal and walk back there.
void CCMyMap::jumpTo(Vec2 point)
{
    dropPath();
    setMapPosition(point);
    tileLayer_->onPlayerMoveIng();
    checkMapEffect();
}

void CCMyMap::stopTeamMove()
{
    selectedNpc_ = kNoNpc;
    player().setSelectTask(CCMyPlayer::kNone);
    player().setZDXLVisible(false);
    player().endTravel();
    // followersOf leaves out the captain, so a leading own player has to be halted by the caller.
    // For an own follower, haltWalk keeps path_.
    for (const TeamMember& follower : followersOf(ownRole().getTeamData()))
        follower.isOwn() ? haltWalk(true) : follower.endWalk();
}

void CCMyMap::endWalksOfTeam()
{
    const vx::obj_team& team = ownRole().getTeamData();
    for (int index = 0; team.teamid() != 0 && index < memberCount(team); ++index) {
        if (const auto member = teamMember(team, index); member && !member->isOwn())
            member->endWalk();
    }
}

// The server's moves

void CCMyMap::memberMoveObserverCallBack(const vx::rsp_scene_onmove& notice)
{
    const auto* member = notice.mapid() == mapId_ ? findMember(notice.userid(), notice.playerid()) : nullptr;
    MapPath path = pointsOf(notice);
    if (!member || path.empty())
        return;

    CCMemberControl& figure = *figureOf(notice.userid());
    const vx::obj_team& team = member->getTeamData();
    const Vec2 start = path.front();
    // A single point reports a stop; two or more are a walk.
    if (path.size() == 1)
        return stopAt(figure, team, start, checkPos(start));
    if (!checkIsPointInMap(start) || !checkIsPointInMap(path.back()))
        return;

    const bool farOff = figure.position().distanceTo(start) >= kFarOff;
    // A far figure for which checkPos holds walks to the start and then along the path. Otherwise
    // it is set at the start together with its followers, and the walk begins from there.
    if (farOff && checkPos(figure.position())) {
        path = startingAt(figure.position(), startingAt(start, path));
    } else if (farOff) {
        figure.setPosition(start);
        putFollowersAt(team, start);
    }
    leadAlong(figure, team, start, path);
}

void CCMyMap::onReceiveCaptainPointsFromServer(const vx::rsp_teamleader_move& notice)
{
    const vx::obj_team& team = ownRole().getTeamData();
    // memberCount is tested before playerid(0) is read, so an empty team never reaches that
    // access.
    const bool fromOwnCaptain = notice.teamid() == team.teamid() && memberCount(team) > 1 && isTeamFollower() &&
                                notice.playerid() == team.playerid(0);
    auto* captain = notice.mapid() == mapId_ && fromOwnCaptain ? findMemberControl(team.userid(0)) : nullptr;
    const MapPath path = pointsOf(notice);
    if (!captain || path.empty())
        return;

    const Vec2 start = path.front();
    if (path.size() == 1)
        return stopAt(*captain, team, start, true);
    if (!checkIsPointInMap(start) || !checkIsPointInMap(path.back()))
        return;

    // In a walk the captain is not set down at the start as other leaders may be: a far one first
    // walks there from its present place.
    const bool farOff = captain->position().distanceTo(start) >= kFarOff;
    leadAlong(*captain, team, start, farOff ? startingAt(captain->position(), path) : path);
}

void CCMyMap::leadAlong(CCMemberControl& leader, const vx::obj_team& team, Vec2 start, const MapPath& path)
{
    leader.removeSchedule();
    leader.MoveByPath(path, 0);
    memberFollowDeal(team, start, path);
}

// The leader has stopped at the point. Only those who are watched take the time to walk there.
void CCMyMap::stopAt(CCMemberControl& leader, const vx::obj_team& team, Vec2 point, bool watched)
{
    // The old walk ends even if the reported point turns out to lie off the map.
    leader.MoveEnd();
    if (!checkIsPointInMap(point))
        return;

    // Closer than 128, even a watched figure is simply set on the point.
    if (watched && leader.position().distanceTo(point) >= kFarOff)
        leader.MoveByPath({leader.position(), point}, 0);
    else
        leader.setPosition(point);
    watched ? memberFollowDeal(team, point) : putFollowersAt(team, point);
}

void CCMyMap::onReceivePlayerPointFromServer(const vx::rsp_playerpos& notice)
{
    if (notice.mapid() != mapId_)
        return;

    const vx::obj_team& ownTeam = ownRole().getTeamData();
    for (const vx::obj_playerpos& report : notice.pos()) {
        // The own captain is moved by its paths, and a follower by its captain.
        if (ownTeam.teamid() != 0 && memberCount(ownTeam) > 0 && report.playerid() == ownTeam.playerid(0))
            continue;
        const auto* member = findMember(report.userid(), report.playerid());
        if (member && member->getTeamStatus() != VXGameSceneRoomMember::kFollower)
            moveToReportedPoint(*figureOf(report.userid()), member->getTeamData(), {report.poitx(), report.poity()});
    }
}

void CCMyMap::moveToReportedPoint(CCMemberControl& figure, const vx::obj_team& team, Vec2 point)
{
    const Vec2 from = figure.position();
    // Jumps when checkPos fails for both ends or the fight scene is running. Otherwise a
    // difference of more than 128 is walked, and a smaller one, such as 100, is left as it is.
    if ((!checkPos(from) && !checkPos(point)) || screens::scenes().running() == screens::SceneKind::Fight) {
        putAt(figure, point);
        putFollowersAt(team, point);
    } else if (from.distanceTo(point) > kFarOff) {
        figure.stopMove();
        leadAlong(figure, team, from, {from, point});
    }
}

void CCMyMap::memberFlashMoveCallBack(int userId, int playerId, Vec2 point)
{
    if (!checkIsPointInMap(point))
        return;
    if (GameComm::isMineAccount(userId, playerId))
        flashOwnPlayer(point);
    else if (const auto* member = findMember(userId, playerId))
        flashOtherPlayer(*figureOf(userId), *member, point);
}

void CCMyMap::flashOwnPlayer(Vec2 point)
{
    const auto& role = ownRole();
    const vx::obj_team& team = role.getTeamData();
    if (isTeamFollower()) {
        player().playerStopMove(false, true);
        rejoinCaptain(team, role.getMemberSeqId(role.getUserId()));
        return;
    }

    // A walk that went on would carry the figure back to its old path.
    if (role.isHasTeam()) {
        // Stops the followers and clears the current goal. The own player as leader is not among
        // those followers, hence the second call.
        stopTeamMove();
        haltWalk(true);
    } else {
        player().playerStopMove(false, true);
    }
    jumpTo(point);
    putFollowersAt(team, point);
}

void CCMyMap::flashOtherPlayer(CCMemberControl& figure, const VXGameSceneRoomMember& member, Vec2 point)
{
    if (member.getTeamStatus() == VXGameSceneRoomMember::kFollower) {
        rejoinCaptain(member.getTeamData(), member.getSeqId());
        return;
    }
    putAt(figure, point);
    putFollowersAt(member.getTeamData(), point);
}

// A follower is never moved alone: it goes to its captain.
void CCMyMap::rejoinCaptain(const vx::obj_team& team, int index)
{
    const auto captain = teamMember(team, 0);
    const auto follower = teamMember(team, index);
    // Index 0 would be the captain itself, and spacingIn needs a member ahead.
    if (!captain || !follower || index < 1)
        return;
    // A captain at (0, 0) is taken as having no place; the follower then stays where it is before
    // taking up the path.
    if (captain->position() != Vec2{})
        follower->putAt(captain->position());
    memberFollowDeal(team, *follower, *captain);
}
