#pragma once

// The two kinds of step that a battle is played in: one fighter's action, and the start of a round.

#include "logic/battle/VXGameFightScene.h"

namespace vx {
class objfightroundinit;
class objfightsceneinfo;
class rsp_fight_seq;
class rsp_roundinit_seq;
} // namespace vx

// What both kinds have.
class FightStep {
public:
    static constexpr int kAbsent = -1;

    int getSeqId() const { return seqId_; }
    void setSeqId(int id) { seqId_ = id; }
    int getUserId() const { return userId_; }
    void setUserId(int id) { userId_ = id; }
    int getPlayerId() const { return playerId_; }
    void setPlayerId(int id) { playerId_ = id; }
    int getFightRound() const { return round_; }
    void setFightRound(int round) { round_ = round; }

    // The fighters after the step.
    const FightMembers& getFightMembers() const { return members_; }
    void addFightMembers(const vx::objfightmember& record) { members_.emplace_back(record); }
    // The position of the fighter that acts next, or kAbsent.
    int getNextAttackerIndex() const { return nextAttackerIndex_; }

protected:
    template <class Message>
    void readStep(const Message& message);

private:
    int seqId_ = kAbsent;
    int userId_ = kAbsent;
    int playerId_ = kAbsent;
    int round_ = kAbsent;
    FightMembers members_;
    int nextAttackerIndex_ = kAbsent;
};

class VXGameFightSeq : public FightStep {
public:
    explicit VXGameFightSeq(const vx::rsp_fight_seq& message);

    // The player's skill points afterwards, or kAbsent.
    int getSp() const { return sp_; }
    void setSp(int sp) { sp_ = sp; }
    int getAttackIndex() const { return attackIndex_; }
    void setAttactIndex(int index) { attackIndex_ = index; }
    int getAttackAfterHp() const { return attackAfterHp_; }
    void setAttackAfterHp(int hp) { attackAfterHp_ = hp; }
    int getSkillId() const { return skillId_; }
    void setSkillId(int id) { skillId_ = id; }
    // A vx::SEQATTR_TYPE, or 0 for a skill.
    int getAttr() const { return attr_; }
    void setAttr(int value) { attr_ = value; }

    // Both null when the action has none.
    VXGameFightObjInfo* getFightInfo() { return info_ ? &*info_ : nullptr; }
    const std::string* getSceneInfo() const { return sceneText_ ? &*sceneText_ : nullptr; }
    void setFightObjInfo(const vx::objfightinfo& record) { info_.emplace(record); }
    void setSceneInfo(const vx::objfightsceneinfo& record);

private:
    int sp_ = kAbsent;
    int attackIndex_ = kAbsent;
    int attackAfterHp_ = kAbsent;
    int skillId_ = kAbsent;
    int attr_ = 0;
    std::optional<VXGameFightObjInfo> info_;
    std::optional<std::string> sceneText_;
};

class VXGameRoundInitSeq : public FightStep {
public:
    explicit VXGameRoundInitSeq(const vx::rsp_roundinit_seq& message);

    // Null when the round starts without effects.
    VXGameFightObjRoundInit* getRoundInit() { return roundInit_ ? &*roundInit_ : nullptr; }
    void setRoundInit(const vx::objfightroundinit& record);

private:
    std::optional<VXGameFightObjRoundInit> roundInit_;
};
