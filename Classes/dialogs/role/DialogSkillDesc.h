#pragma once

// The small popup that describes one skill: its icon, its name, and what it does. For a skill learnt into a pet's
// skill cell it offers to forget it. Any touch that its button does not take closes it. The caller places it.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

class DialogSkillDesc : public ui::Modal {
public:
    enum Mode { kRoleSkill = 0, kPetSkill = 1 };

    explicit DialogSkillDesc(int level) : Modal(ui::Level{level}) {}
    // Null when the skill is not in the skill table. A cell index of -1 is no cell: nothing to forget.
    static DialogSkillDesc* create(int level, int mode, int skillId, int skillLevel, int cellIndex, int petSeqId);
    // On the host, with its lower left corner at `at`.
    static DialogSkillDesc* open(ui::Parent host, engine::Vec2 at, int level, int mode, int skillId, int skillLevel,
                                 int cellIndex, int petSeqId);

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    bool initSelf(int mode, int skillId, int skillLevel, int cellIndex, int petSeqId);
    std::string titleOf(const std::string& name) const;
    std::string descriptionOf(int mode, const std::string& ownDescription) const;
    void onClickDropBtn();

    int skillId_ = 0;
    int skillLevel_ = 0;
    int cellIndex_ = -1;
    int petSeqId_ = 0;
};
