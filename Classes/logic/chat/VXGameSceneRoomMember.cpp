/*
 * Merges serialised scene records into the state of one room member. setData parses a record and
 * hands its parts to the apply methods, which overwrite what the record carries and leave the rest
 * as it was, so a record may be partial. Ride and team both decide the walking speed, so it is
 * worked out again after either is applied.
 */
#include "logic/chat/VXGameSceneRoomMember.h"

#include "engine/Log.h"
#include "gamebase/GamePlayer.h"
#include "logic/rides/VXGameRide.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/obj_scenemember.pb.h"

// The copy shares the team record with its source. dealWithTeamData puts a new record in place
// instead of editing the old one, so a later update of one member does not show in the other.
VXGameSceneRoomMember::VXGameSceneRoomMember(const VXGameSceneRoomMember& source)
    : GameRoomMember(source), state_(source.state_)
{
    for (auto* text : {&state_.gang.name, &state_.gang.memberClass, &state_.relation.nickname})
        *text = text->value_or(" ");
}

void VXGameSceneRoomMember::setPosition(int x, int y)
{
    state_.x = x;
    state_.y = y;
}

bool VXGameSceneRoomMember::hasTaskId(int taskId) const
{
    return state_.heldTaskIds.contains(taskId);
}

// The team id is tested first: the seat starts at 0, which would otherwise make a player without a
// team a captain.
VXGameSceneRoomMember::TeamStatus VXGameSceneRoomMember::getTeamStatus() const
{
    if (state_.teamId == 0)
        return kNoTeam;
    return state_.seat == 0 ? kCaptain : kFollower;
}

const vx::obj_team& VXGameSceneRoomMember::getTeamData() const
{
    return state_.team ? *state_.team : vx::obj_team::default_instance();
}

// Parsing goes into a local record, so bytes that do not parse leave the member unchanged.
void VXGameSceneRoomMember::setData(const std::string& bytes)
{
    vx::obj_scenemember record;
    if (!record.ParseFromString(bytes))
        return;

    applyFigure(record);
    if (record.has_gang())
        applyGang(record.gang());
    if (record.has_relation())
        applyRelation(record.relation());
    applyCondition(record);
    applyNames(record);
    if (record.has_rideid())
        applyRide(record.rideid());
    if (record.has_teamdata())
        dealWithTeamData(record.teamdata());
    // Comes after applyNames, which resets the flag when it stores an appellation; a record with
    // both ends with the value sent here.
    if (record.has_clearappellation())
        state_.appellationCleared = record.clearappellation();
}

void VXGameSceneRoomMember::applyFigure(const vx::obj_scenemember& record)
{
    if (record.has_mapid())
        state_.mapId = record.mapid();
    if (record.has_point())
        setPosition(record.point().point_x(), record.point().point_y());
    if (record.has_fightvalue())
        state_.fightValue = record.fightvalue();
    if (record.has_level())
        state_.level = record.level();
    if (record.has_phyle())
        state_.phyle = record.phyle();
    if (record.has_sexy())
        state_.sex = record.sexy();
    if (record.has_viplevel())
        state_.vipLevel = record.viplevel();
    if (record.title().has_titleid())
        state_.titleId = record.title().titleid();
    // Tested after the id, so a record that carries both an id and a cleanup ends with 0.
    if (record.title().cleanup())
        state_.titleId = 0;
}

void VXGameSceneRoomMember::applyGang(const vx::obj_scenemember_gang& record)
{
    state_.hasGang = true;
    if (record.has_gangid())
        state_.gang.gangId = record.gangid();
    if (record.has_name())
        state_.gang.name = record.name();
    if (record.has_memberclass())
        state_.gang.memberClass = record.memberclass();
    // Undoes even the fields set just above. hasGang stays true, with gang id 0 and no texts.
    if (record.cleanup())
        state_.gang = {};
}

void VXGameSceneRoomMember::applyRelation(const vx::obj_scenemember_friend& record)
{
    state_.hasRelation = true;
    if (record.has_type())
        state_.relation.type = record.type();
    if (record.has_nickname())
        state_.relation.nickname = record.nickname();
    if (record.cleanup())
        state_.relation = {};
}

void VXGameSceneRoomMember::applyCondition(const vx::obj_scenemember& record)
{
    if (record.has_memberstate())
        state_.status = record.memberstate();
    if (record.has_maxhp())
        state_.maxHp = record.maxhp();
    if (record.has_currenthp())
        state_.currentHp = record.currenthp();
    for (const int taskId : record.task().taskid()) {
        // The set filters repeats: ids 7, 9, 7 add 7 and 9 to the list.
        if (state_.heldTaskIds.insert(taskId).second)
            state_.taskIds.push_back(taskId);
    }
    if (record.has_pkvalue())
        state_.pkValue = record.pkvalue();
}

void VXGameSceneRoomMember::applyNames(const vx::obj_scenemember& record)
{
    if (record.has_nickname())
        setNickname(record.nickname());
    if (!record.has_appellation())
        return;
    state_.appellation = record.appellation();
    state_.appellationCleared = false;
    if (state_.appellation.empty())
        engine::log("empty");
}

void VXGameSceneRoomMember::applyRide(int rideId)
{
    // Ride 0 needs no lookup and stays 0. When the role has no ride data or no row for the id, the
    // ride id itself is stored as the figure.
    const auto* mounts = rideId != 0 ? findRoleData<VXGameRide>() : nullptr;
    const auto* mount = mounts ? mounts->getRideDataById(rideId) : nullptr;
    state_.ride = mount ? mount->fileid : rideId;
    updateMoveSpeed();
}

void VXGameSceneRoomMember::dealWithTeamData(const vx::obj_team& team)
{
    if (team.has_teamid())
        state_.teamId = team.teamid();
    const auto& userIds = team.userid();
    // The seat is the place in the list: with users 11, 22, 33, user 22 gets seat 1, a follower. A
    // user who is not listed keeps the earlier seat.
    if (const auto seat = std::find(userIds.begin(), userIds.end(), getUserId()); seat != userIds.end())
        state_.seat = static_cast<int>(seat - userIds.begin());
    state_.team = std::make_shared<vx::obj_team>(team);
    VXGameTeamMgr::getInstance()->refreshTeam();
    updateMoveSpeed();
}

void VXGameSceneRoomMember::updateMoveSpeed()
{
    // Reads the stored team and ride, so callers must store their change first.
    state_.moveSpeed = VXRideSpineMgr::getInstance()->changeRideMoveSpeed(getTeamData(), state_.ride);
}
