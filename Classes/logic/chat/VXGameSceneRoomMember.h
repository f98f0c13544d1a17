/*
 * Keeps the scene data of one member in a single State value, which setData and dealWithTeamData
 * fill from server records and the getters read. Some fields also have plain setters; these store
 * the value and derive nothing, so changing the team id or seat alone leaves the walking speed and
 * the team record as they were.
 */
#pragma once

// Another player on the map, as the scene records of the server describe them.

#include "engine/Geometry.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"

#include <optional>
#include <unordered_set>

namespace vx {
class obj_scenemember;
class obj_scenemember_friend;
class obj_scenemember_gang;
class obj_team;
} // namespace vx

class VXGameSceneRoomMember : public GameRoomMember {
public:
    // The last two values follow from the first: kCaptain is 0 and kFollower is 1.
    enum TeamStatus { kNoTeam = -1, kCaptain, kFollower };
    // A bit of getStatus.
    static constexpr int kFighting = 1;

    // A text without a value has not been sent, or was wiped by a cleanup; that differs from one
    // sent empty.
    struct GangData {
        int gangId = 0;
        std::optional<std::string> name;
        std::optional<std::string> memberClass;
    };

    struct RelationData {
        int type = 0;
        std::optional<std::string> nickname;
    };

    VXGameSceneRoomMember() = default;
    // The copy has a blank for each gang or relation text that the source lacks.
    VXGameSceneRoomMember(const VXGameSceneRoomMember& source);
    // Copies are made by construction alone, where the blanks are filled in.
    VXGameSceneRoomMember& operator=(const VXGameSceneRoomMember&) = delete;

    // Takes what a serialised vx::obj_scenemember carries.
    void setData(const std::string& bytes) override;
    void dealWithTeamData(const vx::obj_team& team);

    int getMapId() const { return state_.mapId; }
    engine::Vec2 getPosition() const { return {static_cast<float>(state_.x), static_cast<float>(state_.y)}; }
    void setPosition(int x, int y);
    int getPhyle() const { return state_.phyle; }
    void setPhyle(int phyle) { state_.phyle = phyle; }
    int getSex() const { return state_.sex; }
    void setSex(int sex) { state_.sex = sex; }
    int getLevel() const { return state_.level; }
    void setLevel(int level) { state_.level = level; }
    int getVipLevel() const { return state_.vipLevel; }
    void setVipLevel(int level) { state_.vipLevel = level; }
    int getFightValue() const { return state_.fightValue; }
    void setFightValue(int value) { state_.fightValue = value; }
    int getTitleId() const { return state_.titleId; }
    int getStatus() const { return state_.status; }
    int getCurrentHp() const { return state_.currentHp; }
    int getMaxHp() const { return state_.maxHp; }
    int getPkValue() const { return state_.pkValue; }
    bool hasTaskId(int taskId) const;

    int getTeamId() const { return state_.teamId; }
    void setTeamId(int teamId) { state_.teamId = teamId; }
    // The place in the team; 0 is the captain's.
    int getSeqId() const { return state_.seat; }
    void setSeqId(int seat) { state_.seat = seat; }
    // Derived from the team id and the seat, not from the team record: after setTeamId(0) it gives
    // kNoTeam while getTeamData still returns the last record.
    TeamStatus getTeamStatus() const;
    // An empty default record when no team has arrived. The reference should not be kept across
    // the next dealWithTeamData, which replaces the record.
    const vx::obj_team& getTeamData() const;

    // The figure id of the mount; 0 on foot.
    int getRideId() const { return state_.ride; }
    // Pixels per second.
    int getMoveSpeed() const { return state_.moveSpeed; }
    // Lasts until the next ride or team record, which works the speed out anew.
    void setMoveSpeed(int speed) { state_.moveSpeed = speed; }

    // True once a gang part has arrived, even one that only cleaned up; look at the gang id as
    // well.
    bool hasGangData() const { return state_.hasGang; }
    const GangData& getGangData() const { return state_.gang; }
    bool hasRelationData() const { return state_.hasRelation; }
    const RelationData& getRelationData() const { return state_.relation; }
    const std::string& getAppellation() const { return state_.appellation; }
    bool isAppellationCleared() const { return state_.appellationCleared; }

private:
    // Being one struct, it is copied whole by the copy constructor, so a new field here needs no
    // extra line there.
    struct State {
        int mapId = 0;
        int x = 0;
        int y = 0;
        int phyle = 0;
        int sex = 0;
        int level = 0;
        int fightValue = 0;
        int vipLevel = 0;
        int titleId = 0;
        int status = 0;
        int currentHp = 0;
        int maxHp = 0;
        int pkValue = 0;
        std::vector<int> taskIds; // in the order they came
        // The same ids as taskIds, for quick lookup; add to both together.
        std::unordered_set<int> heldTaskIds;
        int teamId = 0;
        int seat = 0;
        // Null until team data arrives, and shared between copies of the member, hence const.
        std::shared_ptr<const vx::obj_team> team;
        int ride = 0;
        int moveSpeed = 0;
        bool hasGang = false;
        GangData gang;
        bool hasRelation = false;
        RelationData relation;
        std::string appellation;
        bool appellationCleared = false;
    };

    void applyFigure(const vx::obj_scenemember& record);
    void applyGang(const vx::obj_scenemember_gang& record);
    void applyRelation(const vx::obj_scenemember_friend& record);
    void applyCondition(const vx::obj_scenemember& record);
    void applyNames(const vx::obj_scenemember& record);
    void applyRide(int rideId);
    void updateMoveSpeed();

    State state_;
};
