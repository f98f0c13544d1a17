/*
 * Holds the snapshot that a battle screen starts from. VXGameFightScene owns lists of skills and
 * members and up to two leaders, all filled from one message by its constructor. Each member in
 * turn owns its lasting effects, sorted into three lists by kind. The getters hand out references
 * and pointers into this storage, so they are good only while the scene lives and its lists do not
 * grow.
 */
#pragma once

// A battle as it stood at its start: the sides, the fighters and the player's skills.
// Positions 0 to 8 are one side, 9 to 17 the other.

#include "logic/battle/FightEffects.h"

#include <array>
#include <string>
#include <string_view>

namespace vx {
class objfightleader;
class objfightmember;
class rsp_fight_scene;
// The fixed underlying type lets these enums be declared here and held by value without including
// the generated message header.
enum MEMBERTYPE : int;
enum rsp_fight_scene_RESULT : int;
enum rsp_fight_scene_SCENE_TYPE : int;
} // namespace vx

// The field order matters: the scene's constructor fills this by position, as id, needed sp,
// selected, level.
struct VXGameFightObjSkill {
    int skillId = 0;
    int needSp = 0;
    bool selected = false;
    int skillLevel = 0;
};

struct VXGameFightObjLeader {
    // Marks a level or fight value that the server did not send.
    static constexpr int kUnknown = -1;

    vx::MEMBERTYPE type{};
    int memberId = 0;
    // Optional rather than empty, so that a missing name differs from one sent as an empty text.
    std::optional<std::string> name;
    int level = kUnknown;
    int fightValue = kUnknown;
};

// A fighter's state at one moment.
class VXGameFightObjMember {
public:
    // Takes everything it needs from the record, which may go away afterwards.
    explicit VXGameFightObjMember(const vx::objfightmember& record);

    int getIndex() const { return index_; }
    // A position on the field, which need not equal the member's place in the scene's list.
    void setIndex(int index) { index_ = index; }
    vx::MEMBERTYPE getMemberType() const { return type_; }
    void setMemberType(vx::MEMBERTYPE type) { type_ = type; }
    // A monster, pet or figure id, by the type; -1 when the server gave none.
    int getMemberId() const { return memberId_; }
    void setMemberId(int id) { memberId_ = id; }
    const std::string& getMemberName() const { return name_; }
    void setMemberName(std::string_view name) { name_ = name; }
    int getMemberHp() const { return hp_; }
    // Stored as given; nothing here holds it between 0 and the maximum, so a caller that applies
    // damage has to do so.
    void setMemberHp(int hp) { hp_ = hp; }
    int getMemberMaxHp() const { return maxHp_; }
    void setMemberMaxHp(int hp) { maxHp_ = hp; }
    int getUserId() const { return userId_; }
    void setUserId(int id) { userId_ = id; }
    int getPlayerId() const { return playerId_; }
    void setPlayerId(int id) { playerId_ = id; }
    int getSp() const { return sp_; }
    void setSp(int sp) { sp_ = sp; }

    // By VXGameFightObjHud::Kind; any other number means the shields.
    const FightHuds& getMemberFightObjEffects(int kind) const;
    // Appends without looking for the skill, so adding the same one twice lists it twice.
    void addMemberFightObjEffects(int skillId, int kind);

private:
    // -1 lies outside both sides, so it cannot be taken for a real position.
    int index_ = -1;
    vx::MEMBERTYPE type_{};
    int memberId_ = -1;
    std::string name_;
    int hp_ = 0;
    int maxHp_ = 0;
    // Indexed by VXGameFightObjHud::Kind, so kBuff is 0, kHot 1 and kShield 2. A further kind
    // needs a larger array and a change to the mapping that sends unknown numbers to the shields.
    std::array<FightHuds, 3> effects_;
    int userId_ = 0;
    int playerId_ = 0;
    int sp_ = 0;
};
using FightMembers = std::vector<VXGameFightObjMember>;

// Copying one copies all its members and skills, so it is better passed by reference.
class VXGameFightScene {
public:
    explicit VXGameFightScene(const vx::rsp_fight_scene& message);

    vx::rsp_fight_scene_RESULT getResult() const { return result_; }
    void setResult(vx::rsp_fight_scene_RESULT result) { result_ = result; }
    int getUserId() const { return userId_; }
    void setUserId(int id) { userId_ = id; }
    int getPlayerId() const { return playerId_; }
    void setPlayerId(int id) { playerId_ = id; }
    int getBattleId() const { return battleId_; }
    void setBattleId(int id) { battleId_ = id; }
    // The position of the player's own fighter.
    int getPlayerIndex() const { return playerIndex_; }
    void setPlayerIndex(int index) { playerIndex_ = index; }
    int getFightSeqId() const { return seqId_; }
    void setFightSeqId(int id) { seqId_ = id; }
    int getFightMapId() const { return mapId_; }
    void setFightMapId(int id) { mapId_ = id; }
    int getFightRound() const { return round_; }
    void setFightRound(int round) { round_ = round; }
    int getSp() const { return sp_; }
    void setSp(int sp) { sp_ = sp; }
    // Bits of vx::rsp_fight_scene::ATTR.
    int getSceneAttr() const { return attributes_; }
    void setSceneAttr(int attributes) { attributes_ = attributes; }
    vx::rsp_fight_scene_SCENE_TYPE getSceneType() const { return type_; }
    void setSceneType(vx::rsp_fight_scene_SCENE_TYPE type) { type_ = type; }
    int getMonsterGroupId() const { return monsterGroupId_; }

    // Every look-up gives null when there is none.

    void addFightObjSkill(const VXGameFightObjSkill& skill) { skills_.push_back(skill); }
    const std::vector<VXGameFightObjSkill>& getFightObjSkill() const { return skills_; }
    // The result points into the skill list, and a later addFightObjSkill may move the rows and
    // leave it dangling.
    const VXGameFightObjSkill* getFightObjSkillById(int skillId) const;

    // Keeps the server's order, which is the order that getFightObjMemberByIndex counts in.
    void addFightObjMember(const vx::objfightmember& record) { members_.emplace_back(record); }
    const FightMembers& getFightObjMember() const { return members_; }
    // By place in the list, not by position on the field.
    const VXGameFightObjMember* getFightObjMemberByIndex(int index) const;
    // The player's role with those ids, not its pets.
    const VXGameFightObjMember* getFightObjMemberByUserId(int userId, int playerId) const;

    // Replaces any earlier leader as a whole, so no name or level of the old one is left behind.
    void setSelfLeader(const vx::objfightleader& record);
    void setTargetLeader(const vx::objfightleader& record);
    // Null when the message named no leader for that side, so test it before use.
    const VXGameFightObjLeader* getSelfLeader() const { return selfLeader_ ? &*selfLeader_ : nullptr; }
    const VXGameFightObjLeader* getTargetLeader() const { return targetLeader_ ? &*targetLeader_ : nullptr; }

private:
    vx::rsp_fight_scene_RESULT result_{};
    int userId_ = 0;
    int playerId_ = 0;
    int battleId_ = 0;
    int playerIndex_ = 0;
    int seqId_ = 0;
    int mapId_ = 0;
    int round_ = 0;
    // Copied for every scene type, though a value is meaningful only where the battle has a
    // monster group.
    int monsterGroupId_ = 0;
    int sp_ = 0;
    int attributes_ = 0;
    vx::rsp_fight_scene_SCENE_TYPE type_{};
    std::vector<VXGameFightObjSkill> skills_;
    FightMembers members_;
    // Held by value, so the pointers from the getters last as long as the scene itself.
    std::optional<VXGameFightObjLeader> selfLeader_;
    std::optional<VXGameFightObjLeader> targetLeader_;
};
