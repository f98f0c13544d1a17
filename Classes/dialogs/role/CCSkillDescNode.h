#pragma once

// The detail of a role skill under the skill list: what the skill does, and what raising it needs against what the role
// has, with the button that raises it. The owner gives the node its size.

#include "engine/Node.h"

namespace engine {
class ControlButton;
}

class CCSkillDescNode : public engine::Node {
public:
    static constexpr int kHighestUpgradable = 69;

    explicit CCSkillDescNode(int priority) : priority_(priority) {}
    // `priority` is that of the upgrade button.
    static CCSkillDescNode* create(int priority);

    void setDataSource(int skillId, int level);
    int skillId() const { return skillId_; }
    int level() const { return level_; }
    // Null before the first skill.
    engine::ControlButton* upgradeButton() const { return upgradeButton_; }

private:
    void addRow(int index, const std::string& value, bool short_);
    void onClickUpBtn(int skillId);

    int priority_;
    int skillId_ = 0;
    int level_ = 0;
    engine::ControlButton* upgradeButton_ = nullptr;
};
