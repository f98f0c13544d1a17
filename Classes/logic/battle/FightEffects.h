#pragma once

// What an action of a battle does to the fighters: its blows, reactions and revivals, as the playback reads them.

#include <optional>
#include <vector>

namespace vx {
class objfightbehavior;
class objfighthud;
class objfightinfo;
class objfightreact;
class objfightrevive;
class objfighttarget;
} // namespace vx

// A lasting effect that appears on a fighter or fades.
struct VXGameFightObjHud {
    enum Operation { kAdd = 1, kFadeOut = 2 };
    enum Kind { kBuff, kHot, kShield };

    int skillId = 0;
    Operation operation = kAdd;
};
using FightHuds = std::vector<VXGameFightObjHud>;

// One fighter's share of an action, and the attacker's. A change of hit points is negative for damage.
class FightHit {
public:
    static constexpr int kNotPlayed = -1;

    // 0 for the target of a blow, whose skill is the action's.
    int getSkillId() const { return skillId_; }
    int getTargetIndex() const { return targetIndex_; }

    int getTargetChangeHp() const { return target_.changeHp; }
    int getTargetEffect() const { return target_.effect; }
    const FightHuds& getTargetBufs() const { return target_.buffs; }
    const FightHuds& getTargetHots() const { return target_.hots; }
    const FightHuds& getTargetShields() const { return target_.shields; }

    // A revival leaves the attacker alone.
    int getAttackChangeHp() const { return attacker_.changeHp; }
    int getAttackEffect() const { return attacker_.effect; }
    const FightHuds& getAttackBufs() const { return attacker_.buffs; }
    const FightHuds& getAttackHots() const { return attacker_.hots; }
    const FightHuds& getAttackShields() const { return attacker_.shields; }

    void addTargetBufs(const vx::objfighthud& record);
    void addTargetHots(const vx::objfighthud& record);
    void addTargetShields(const vx::objfighthud& record);
    void addAttackBufs(const vx::objfighthud& record);
    void addAttackHots(const vx::objfighthud& record);
    void addAttackShields(const vx::objfighthud& record);

    // The playback writes the number of the pass in which it started this entry.
    int playedPass = kNotPlayed;

protected:
    explicit FightHit(int skillId = 0) : skillId_(skillId) {}

    template <class Record>
    void readTarget(const Record& record);
    template <class Record>
    void readAttacker(const Record& record);

private:
    struct Outcome {
        int changeHp = 0;
        int effect = 0; // vx::EFFECT_TYPE bits
        FightHuds buffs;
        FightHuds hots;
        FightHuds shields;
    };

    int skillId_;
    int targetIndex_ = -1;
    Outcome target_;
    Outcome attacker_;
};

class VXGameFightObjTarget : public FightHit {
public:
    explicit VXGameFightObjTarget(const vx::objfighttarget& record);
};

class VXGameFightObjReact : public FightHit {
public:
    explicit VXGameFightObjReact(const vx::objfightreact& record);
};

class VXGameFightObjRevive : public FightHit {
public:
    explicit VXGameFightObjRevive(const vx::objfightrevive& record);
};

// One blow and all whom it hits.
class VXGameFightObjBehavior {
public:
    explicit VXGameFightObjBehavior(const vx::objfightbehavior& record);

    void addFightObjTarget(const vx::objfighttarget& record) { targets_.emplace_back(record); }
    std::vector<VXGameFightObjTarget>& getObjTargets() { return targets_; }
    // Null past the end.
    VXGameFightObjTarget* getObjTargetByIndex(int index);
    // Whether that entry is not to be started in this pass: it has been played, or the pass has already hit its target.
    bool checkTargetHadRunned(int fighterIndex, int pass, int index) const;

private:
    std::vector<VXGameFightObjTarget> targets_;
};

// A whole action, played in the order blows, reactions, revivals.
class VXGameFightObjInfo {
public:
    explicit VXGameFightObjInfo(const vx::objfightinfo& record);

    void addFightBehaviors(const vx::objfightbehavior& record) { behaviors_.emplace_back(record); }
    void addFightReacts(const vx::objfightreact& record) { reacts_.emplace_back(record); }
    void addFightRevives(const vx::objfightrevive& record) { revives_.emplace_back(record); }

    std::vector<VXGameFightObjBehavior>& getFightBehaviors() { return behaviors_; }
    std::vector<VXGameFightObjReact>& getFightReacts() { return reacts_; }
    std::vector<VXGameFightObjRevive>& getFightRevives() { return revives_; }
    // Null past the end.
    VXGameFightObjBehavior* getFightBehaviorByIndex(int index);

    // As VXGameFightObjBehavior::checkTargetHadRunned.
    bool checkReactHadRunned(int fighterIndex, int pass, int index) const;
    bool checkReviveHadRunned(int fighterIndex, int pass, int index) const;

private:
    std::vector<VXGameFightObjBehavior> behaviors_;
    std::vector<VXGameFightObjReact> reacts_;
    std::vector<VXGameFightObjRevive> revives_;
};

// The lasting effects that take hold as a round begins.
class VXGameFightObjRoundInit {
public:
    void setFightBehavior(const vx::objfightbehavior& record) { behavior_.emplace(record); }
    VXGameFightObjBehavior* getFightBehavior() { return behavior_ ? &*behavior_ : nullptr; }

private:
    std::optional<VXGameFightObjBehavior> behavior_;
};
