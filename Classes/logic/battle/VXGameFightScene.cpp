/*
 * Copies the opening state of a battle out of the server's message, so that nothing has to hold on
 * to the message afterwards. The scene's constructor fills the plain fields, then the skills, the
 * members and the two leaders, each through its own setter or adder. Optional fields are copied
 * only when present, which leaves the defaults from the header to mark what is missing. The
 * look-ups search the lists by row, id or identity.
 */
#include "logic/battle/VXGameFightScene.h"

#include "gamebase/Rows.h"
#include "proto/msg_fight.pb.h"

namespace {

// Turns any number into a valid index of effects_: 0 and 1 stay, while 2, 7 or -1 all give 2, the
// shields.
int listOfKind(int kind)
{
    return kind == VXGameFightObjHud::kBuff || kind == VXGameFightObjHud::kHot ? kind : VXGameFightObjHud::kShield;
}

VXGameFightObjLeader toLeader(const vx::objfightleader& record)
{
    VXGameFightObjLeader leader;
    leader.type = record.type();
    leader.memberId = record.memberid();
    // Name, level and fight value may be absent; they then stay empty or kUnknown, which a reader
    // can tell from a real 0.
    if (record.has_name())
        leader.name = record.name();
    if (record.has_level())
        leader.level = record.level();
    if (record.has_fightvalue())
        leader.fightValue = record.fightvalue();
    return leader;
}

} // namespace

VXGameFightObjMember::VXGameFightObjMember(const vx::objfightmember& record)
{
    setIndex(record.index());
    setMemberType(record.type());
    // Skipped when absent, since reading the field would give 0 in place of the -1 that means no
    // id.
    if (record.has_memberid())
        setMemberId(record.memberid());
    setMemberName(record.name());
    setMemberHp(record.hp());
    setMemberMaxHp(record.maxhp());
    for (const auto& hud : record.buff())
        addMemberFightObjEffects(hud.skillid(), VXGameFightObjHud::kBuff);
    for (const auto& hud : record.hot())
        addMemberFightObjEffects(hud.skillid(), VXGameFightObjHud::kHot);
    for (const auto& hud : record.shield())
        addMemberFightObjEffects(hud.skillid(), VXGameFightObjHud::kShield);
    setUserId(record.userid());
    setPlayerId(record.playerid());
    setSp(record.sp());
}

const FightHuds& VXGameFightObjMember::getMemberFightObjEffects(int kind) const
{
    return effects_[listOfKind(kind)];
}

void VXGameFightObjMember::addMemberFightObjEffects(int skillId, int kind)
{
    // Only the skill is given, so the operation stays kAdd: an effect listed on a member is one
    // that it has.
    effects_[listOfKind(kind)].push_back({.skillId = skillId});
}

// The monster group has no setter, so it is taken here and stays fixed.
VXGameFightScene::VXGameFightScene(const vx::rsp_fight_scene& message) : monsterGroupId_(message.monstergroupid())
{
    setResult(message.ret());
    setUserId(message.userid());
    setPlayerId(message.playerid());
    setSceneAttr(message.sceneattr());
    setBattleId(message.battleid());
    setPlayerIndex(message.playerindex());
    setFightSeqId(message.seqid());
    setFightMapId(message.fightmapid());
    setFightRound(message.fightround());
    setSp(message.sp());
    setSceneType(message.scenetype());
    for (const auto& skill : message.skill())
        addFightObjSkill({skill.skillid(), skill.needsp(), skill.selected(), skill.skilllevel()});
    for (const auto& member : message.member())
        addFightObjMember(member);
    // A side without a leader leaves the optional empty, and its getter then returns null.
    if (message.has_self())
        setSelfLeader(message.self());
    if (message.has_target())
        setTargetLeader(message.target());
}

const VXGameFightObjSkill* VXGameFightScene::getFightObjSkillById(int skillId) const
{
    return findRow(skills_, &VXGameFightObjSkill::skillId, skillId);
}

const VXGameFightObjMember* VXGameFightScene::getFightObjMemberByIndex(int index) const
{
    return rowAt(members_, index);
}

const VXGameFightObjMember* VXGameFightScene::getFightObjMemberByUserId(int userId, int playerId) const
{
    const auto identity = [](const VXGameFightObjMember& member) {
        // The type is compared along with the two ids, so a row that shares the ids but is of
        // another type is passed over.
        return std::tuple(member.getMemberType(), member.getUserId(), member.getPlayerId());
    };
    return findRow(members_, identity, std::tuple(vx::MEMBERTYPE_PLAYER, userId, playerId));
}

void VXGameFightScene::setSelfLeader(const vx::objfightleader& record)
{
    selfLeader_ = toLeader(record);
}

void VXGameFightScene::setTargetLeader(const vx::objfightleader& record)
{
    targetLeader_ = toLeader(record);
}
