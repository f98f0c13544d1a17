/*
 * Draws one skill as a menu item from a copied record, either a role skill or a pet's skill cell.
 * reFresh clears the background sprite and hands the record to the drawing method that fits both
 * the mode and the type stored in the variant. The drawing hangs on the background, while the
 * selection frame hangs on the item itself, so a redraw does not disturb it. The red mark is not
 * part of reFresh: whoever changes the record or the role's means calls reFreshUpRedNotify as
 * well.
 */
#include "dialogs/role/CCSkillItem.h"

#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/ProgressBar.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/pets/VXGamePlayerPet.h"

#include <fmt/format.h>

using engine::Vec2;

namespace {

constexpr TextId kOpensAt{526};
constexpr TextId kLearn{828};
constexpr TextId kLocked{880};

constexpr engine::Color kBrown{93, 61, 9};
constexpr float kIconY = 100.1f;
constexpr float kProgressSeconds = 0.25f;
constexpr Vec2 kMarkOffset{15, 15};
constexpr engine::Size kLockFrame{59.8f, 59.8f};

engine::Node* skillIcon(const VXGameSkillItem& skill)
{
    const std::string picture = fmt::format("skill/{}.png", skill.getImage());
    return CCCombExtSprite::create(fmt::format("skill/{}.png", GameComm::getSkillBgType(skill.getImage())), picture);
}

} // namespace

CCSkillItem::CCSkillItem(engine::MenuCallback onTap, int mode, std::optional<Record> record)
    : MenuItem(std::move(onTap)), mode_(mode), record_(std::move(record))
{
}

CCSkillItem* CCSkillItem::create(engine::MenuCallback onTap, int mode, std::optional<Record> record)
{
    auto* item = engine::make<CCSkillItem>(std::move(onTap), mode, std::move(record));
    return item->initItem() ? item : nullptr;
}

bool CCSkillItem::initItem()
{
    background_ = ui::sprite(this, "roleinfo/skillbg.png");
    setSize(background_->size());
    background_->setAnchor(ui::kBottomLeft);
    reFresh();
    return true;
}

const OwnedSkill* CCSkillItem::roleSkill() const
{
    // Mode and stored type must agree: a SkillCell given with kRoleSkill yields null both here and
    // in petCell, so reFresh leaves just the empty background.
    return record_ && mode_ == kRoleSkill ? std::get_if<OwnedSkill>(&*record_) : nullptr;
}

const VXGamePetData::SkillCell* CCSkillItem::petCell() const
{
    return record_ && mode_ == kPetCell ? std::get_if<VXGamePetData::SkillCell>(&*record_) : nullptr;
}

void CCSkillItem::reFresh()
{
    // The old progress bar sits below background_ and goes with its children, hence the reset
    // pointer.
    background_->removeAllChildren();
    progress_ = nullptr;
    if (const auto* skill = roleSkill())
        showRoleSkill(*skill);
    else if (const auto* cell = petCell())
        showPetCell(*cell);
}

void CCSkillItem::showRoleSkill(const OwnedSkill& skill)
{
    const auto* row = VXGameSkillMgr::getInstance()->findSkillItem(skill.skillId);
    if (!row)
        return;
    const float centre = background_->width() / 2;
    ui::add(background_, skillIcon(*row), {.at = {centre + 0.5f, kIconY}, .scale = 1.2f});
    // Level 0 stands for a skill not yet opened: it gets a lock and the level at which it opens in
    // place of the two plates.
    if (skill.level > 0) {
        addPlate(42.9f, fmt::format("LV:{}", skill.level));
        addPlate(19.5f, row->getName());
        return;
    }
    addLock({centre, kIconY});
    ui::label(background_, fmt::format("{}{}", row->getOpenLv(), text(kOpensAt)),
              {.size = 18, .color = kBrown, .at = {centre, 32.5f}, .anchor = ui::kMiddle});
}

void CCSkillItem::showPetCell(const VXGamePetData::SkillCell& cell)
{
    const float centre = background_->width() / 2;
    const Vec2 iconAt{centre + 0.5f, kIconY};
    const auto caption = [&](TextId id) {
        ui::label(background_, text(id), {.size = 18, .color = kBrown, .at = {centre, 32.5f}, .anchor = ui::kMiddle});
    };
    // The order of the cases matters: a closed cell is caught before its skillId is read, and an
    // open one with skillId 0 offers learning before the skill table is asked.
    if (!cell.open) {
        addLock(iconAt);
        caption(kLocked);
        setEnabled(false);
        return;
    }
    if (cell.skillId == 0) {
        ui::sprite(background_, "pet/add.png", {.at = iconAt});
        caption(kLearn);
        return;
    }
    const auto* row = VXGameSkillMgr::getInstance()->findSkillItem(cell.skillId);
    if (!row)
        return;
    ui::sprite(background_, fmt::format("skill/{}.png", row->getImage()), {.at = iconAt, .scale = 1.3f});
    addPlate(54.6f, fmt::format("LV:{}", cell.skillLevel));
    addPlate(33.8f, row->getName());
    // A cell whose index is kNoSkillCell shows level and name but no bar.
    if (cell.index != VXGamePlayerPet::kNoSkillCell)
        addProgressBar(cell);
}

void CCSkillItem::addLock(Vec2 at)
{
    auto* frame = ui::panel(background_, "roleinfo/sbg.png", {.size = kLockFrame, .at = at, .anchor = ui::kMiddle});
    ui::sprite(frame, "roleinfo/skilllock.png", {.at = ui::kCentered});
}

void CCSkillItem::addPlate(float y, const std::string& caption)
{
    auto* plate = ui::sprite(background_, "roleinfo/skillbg1.png", {.at = {background_->width() / 2, y}});
    ui::label(plate, caption, {.size = 18, .color = kBrown, .at = ui::kCentered, .anchor = ui::kMiddle});
}

void CCSkillItem::addProgressBar(const VXGamePetData::SkillCell& cell)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    const auto* rule = pets ? pets->getPetSkillUpRule(cell.skillLevel) : nullptr;
    exp_ = cell.skillExp;
    expNeeded_ = rule ? rule->upexp : 0;
    // Without a rule, or with one that asks for no exp, the bar counts as 100 of 100 and runs
    // full, which also keeps a zero divisor out of the division below.
    if (expNeeded_ <= 0)
        exp_ = expNeeded_ = 100;

    auto* plate = ui::sprite(background_, "roleinfo/skillbg1.png", {.at = {background_->width() / 2, 13.0f}});
    if (auto* full = engine::ProgressBar::create("pet/prog_1.png", 100))
        ui::add(plate, full, {.at = ui::kCentered});
    progress_ = engine::ProgressBar::create("pet/prog_0.png");
    if (!progress_)
        return;
    ui::add(plate, progress_, {.at = ui::kCentered});
    // 30 exp of 120 runs the bar to 25 percent; the float factor comes first, so integer division
    // cannot cut the share to 0.
    progress_->runAction(engine::act::progressTo(kProgressSeconds, 100.0f * exp_ / expNeeded_));
}

void CCSkillItem::reFreshUpRedNotify()
{
    const auto* skill = roleSkill();
    if (!skill)
        return;
    const auto& role = ownRole();
    const auto* cost = VXGameSkillMgr::getInstance()->findUpgradeSkillItem(skill->skillId, skill->level);
    // These tests match the ones that enable the button in CCSkillDescNode; change them together,
    // or the mark and the button will disagree.
    const bool canRaise = cost && skill->level > 0 && skill->level < role.getAttr(attr::kLevel) &&
                          role.getAttr(attr::kExp) >= cost->exp && role.getAttr(attr::kCoin) >= cost->coin;
    if (canRaise)
        GameComm::addEquipNoticeRed(this, kUpgradeMarkTag, 0, kMarkOffset);
    else
        GameComm::removeNoticeRed(this, kUpgradeMarkTag);
}

void CCSkillItem::selected()
{
    MenuItem::selected();
    // The tag keeps a second frame from being stacked if selected comes twice without unselected
    // between.
    if (!childByTag(kSelectionTag))
        ui::sprite(this, "roleinfo/skillsel.png", {.tag = kSelectionTag, .at = ui::kCentered, .z = 2});
}

void CCSkillItem::unselected()
{
    MenuItem::unselected();
    removeChildByTag(kSelectionTag);
}
