#pragma once

// A menu item that shows one skill: a role skill with its level, or the level at which it opens; or one skill cell of
// a pet, open and filled, open and empty, or closed, with a bar towards the cell's next level. A role skill carries
// the red mark when it can be raised now.
//
//     auto* item = CCSkillItem::create([this](engine::MenuItem& item) { onClickPlayerSkillItem(item); },
//                                      CCSkillItem::kRoleSkill, OwnedSkill{1001, 3});

#include "engine/MenuItem.h"
#include "logic/battle/VXGameSkillItem.h"
#include "logic/pets/VXGamePetData.h"

#include <optional>
#include <variant>

namespace engine {
class ProgressBar;
class Sprite;
} // namespace engine

class CCSkillItem : public engine::MenuItem {
public:
    enum Mode { kRoleSkill = 0, kPetCell = 1 };
    static constexpr int kSelectionTag = 100000;
    static constexpr int kUpgradeMarkTag = 90022;

    using Record = std::variant<OwnedSkill, VXGamePetData::SkillCell>;

    CCSkillItem(engine::MenuCallback onTap, int mode, std::optional<Record> record);
    // Shows nothing for a record of the other mode.
    static CCSkillItem* create(engine::MenuCallback onTap, int mode, std::optional<Record> record);

    int mode() const { return mode_; }
    const std::optional<Record>& record() const { return record_; }
    // A copy: the item is not told when the model changes, so the screen hands it the new record before `reFresh`.
    void setRecord(std::optional<Record> record) { record_ = std::move(record); }
    // Null for a pet cell, or without a record.
    const OwnedSkill* roleSkill() const;
    const VXGamePetData::SkillCell* petCell() const;

    void reFresh();
    void reFreshUpRedNotify();
    void addProgress(int) {}

    void selected() override;
    void unselected() override;

private:
    bool initItem();
    void showRoleSkill(const OwnedSkill& skill);
    void showPetCell(const VXGamePetData::SkillCell& cell);
    void addLock(engine::Vec2 at);
    void addPlate(float y, const std::string& caption);
    void addProgressBar(const VXGamePetData::SkillCell& cell);

    int mode_;
    std::optional<Record> record_;
    engine::Sprite* background_ = nullptr;
    int exp_ = 0;
    int expNeeded_ = 0;
    engine::ProgressBar* progress_ = nullptr;
};
