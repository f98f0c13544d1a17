// The skills tab of the role window: the role's skills in rows of four, and the chosen one's detail with its upgrade.

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/role/CCSkillDescNode.h"
#include "dialogs/role/CCSkillItem.h"
#include "dialogs/role/CCSuccessEffect.h"
#include "dialogs/role/DialogRole.h"
#include "dialogs/role/RoleFrames.h"
#include "gamebase/GameComm.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "proto/msg_player_skill.pb.h"

using engine::MenuItem;
using engine::Size;

namespace {

// The first row starts at the top of the skill menu, at 250 * 1.3 = 325, and the second at 325 -
// 180 = 145. The two title strips are also 180 apart, so each stands over its own row; change the
// two distances together.
constexpr int kSkillsPerRow = 4;
constexpr float kRowDrop = 180;

} // namespace

void DialogRole::initPlayerSkillInterface()
{
    prepareRightPanel();
    auto& panel = *rightPanel_;
    const auto [width, height] = panel.size();
    ui::panel(panel, "commFrame/bg_bottom.png", {.size = panel.size() - Size{5, 5}, .at = ui::kCentered});
    role::addCornerFlowers(panel);
    ui::panel(panel, "commFrame/main_bg_6.png", {.size = {width, 360}, .at = {width / 2, height}, .anchor = ui::kTop});
    ui::panel(panel, "commFrame/main_bg_5.png", {.size = panel.size(), .at = ui::kCentered});
    auto* active = ui::sprite(panel, "roleinfo/titlebg.png", {.at = {width / 2, height - 2}, .anchor = ui::kTop});
    ui::sprite(active, "roleinfo/zdjn.png", {.at = ui::kCentered});
    auto* passive = ui::sprite(panel, "roleinfo/titlebg.png", {.at = {width / 2, height - 182}, .anchor = ui::kTop});
    ui::sprite(passive, "roleinfo/bdjn.png", {.at = ui::kCentered});

    // The description is added before the rows because activating the first item at the end looks
    // it up by its tag and fills it.
    auto* desc = CCSkillDescNode::create(menuPriority() - 1);
    desc->setSize(Size{310, 140} * 1.3f);
    ui::add(panel, desc, {.tag = kSkillDescTag, .at = engine::Vec2{10, 5} * 1.3f});

    const Size menuSize = Size{316, 250} * 1.3f;
    auto* menu = ui::menu<CCMenuSimple>(
        panel, {.size = menuSize, .tag = kSkillMenuTag, .at = {6, 195}, .priority = menuPriority() - 1});
    const auto& skills = VXGameSkillMgr::getInstance()->getMySkills();
    const int count = static_cast<int>(skills.size());
    float x = 0;
    float y = menuSize.height;
    for (int index = 0; index < count; ++index) {
        // The tag is the index, which is how the first item is found again below. Items overlap by
        // 2 in x, and the falling z draws an earlier item over the one after it.
        auto* item = CCSkillItem::create([this](MenuItem& tapped) { onClickPlayerSkillItem(tapped); },
                                         CCSkillItem::kRoleSkill, CCSkillItem::Record(skills[index]));
        ui::add(menu, item, {.tag = index, .at = {x, y}, .anchor = ui::kTopLeft, .z = count - index});
        x += item->width() - 2;
        // After index 3, (3 + 1) % 4 is 0, so index 4 starts again at x = 0, one row lower.
        if ((index + 1) % kSkillsPerRow == 0) {
            x = 0;
            y -= kRowDrop;
        }
        item->reFreshUpRedNotify();
    }
    // With no skills there is no child with tag 0, and the description stays unfilled. Activating
    // runs the tap callback; the item set on the menu is the one selectedSkillItem() later reads.
    if (auto* first = menu->childByTag<MenuItem>(0)) {
        menu->select(first);
        first->activate();
        menu->SetSelectItem(first);
    }
}

void DialogRole::onClickPlayerSkillItem(MenuItem& item)
{
    ui::play(ui::Sound::Click);
    // The cast holds because this callback is given to CCSkillItem objects alone.
    const auto* skill = static_cast<CCSkillItem&>(item).roleSkill();
    auto* desc = rightPanel_->childByTag<CCSkillDescNode>(kSkillDescTag);
    if (skill && desc)
        desc->setDataSource(skill->skillId, skill->level);
}

// Null when the menu is not in the right panel, when nothing is chosen, or when the chosen item is
// of another type. The right panel itself must already exist.
CCSkillItem* DialogRole::selectedSkillItem() const
{
    auto* menu = rightPanel_->childByTag<CCMenuSimple>(kSkillMenuTag);
    return menu ? dynamic_cast<CCSkillItem*>(menu->getSelectItem()) : nullptr;
}

bool DialogRole::onSkillUpGradeCallBack(const vx::rsp_elevate_skill& answer)
{
    // Comes before the result is tested, so a refused upgrade ends the wait too.
    ui::closeWait();
    auto* selected = answer.result() ? selectedSkillItem() : nullptr;
    if (!selected)
        return false;
    // The item holds a copy of its skill: it takes the new level from the manager.
    if (const auto* skill = selected->roleSkill()) {
        const int skillId = skill->skillId;
        selected->setRecord(OwnedSkill{skillId, VXGameSkillMgr::getInstance()->getMySkillLv(skillId)});
    }
    selected->reFresh();
    // Runs the tap callback again so that the description shows the new level. It must follow
    // setRecord(), since the callback reads the level from the item.
    selected->activate();
    refreshNoticeInSkill();
    refreshNoticeOnPlayerSkillTab();
    if (auto* banner = CCSuccessEffect::create("roleinfo/jnts.png"))
        ui::add(this, banner, {.at = ui::kCentered, .z = 10});
    if (auto* menu = rightPanel_->childByTag(kSkillMenuTag)) {
        for (const auto& item : menu->children()) {
            if (auto* skillItem = dynamic_cast<CCSkillItem*>(item.get()))
                skillItem->reFreshUpRedNotify();
        }
    }
    return true;
}

void DialogRole::refreshNoticeInSkill()
{
    // The menu is absent unless the skills page fills the right panel, and then there is nothing
    // to refresh.
    auto* menu = rightPanel_->childByTag(kSkillMenuTag);
    if (!menu)
        return;
    for (const auto& item : menu->children()) {
        if (auto* skillItem = dynamic_cast<CCSkillItem*>(item.get()))
            skillItem->reFreshUpRedNotify();
    }
}

void DialogRole::refreshNoticeOnPlayerSkillTab()
{
    auto* button = tabColumn_->childByTag(kSkillTab);
    if (!button)
        return;
    // Works on the tab column, so it does not depend on the page shown at the right. Adding and
    // removing use the same key, kSkillNotice, and must keep doing so for the mark to go away.
    if (VXGameSkillMgr::getInstance()->canUpSkill() != 0)
        GameComm::addEquipNoticeRed(button, kSkillNotice, 0, {7, 7});
    else
        GameComm::removeNoticeRed(button, kSkillNotice);
}
