#pragma once

// The mark of one status effect (a buff, a heal over time or a shield) on a fighter. It plays no script; the fighter
// keeps one per status in its status-effect layer, tagged with the status kind.

#include "fight/FightCommEffect.h"

class FightBaseHud : public FightCommEffect {
public:
    enum Kind { kBuff, kHot, kShield };

    // The second number is not used.
    static FightBaseHud* create(int effectId, int unused = 0);

    bool updata() override { return true; }
    bool owesReport() const override { return false; }

    int getSkillId() const { return skillId_; }
    void setSkillId(int skillId) { skillId_ = skillId; }
    int getHudEffectId() const { return effectId_; }
    int getKind() const { return tag(); }
    // Whether the last full reset, or a hit since, listed it.
    bool isPresent() const { return present_; }
    void setPresent(bool present) { present_ = present; }

private:
    bool initItem(int effectId);

    int skillId_ = 0;
    int effectId_ = 0;
    bool present_ = false;
};
