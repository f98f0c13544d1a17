/*
 * Builds the detail of one role skill: the effect text, four rows that set what the next level
 * needs against what the role has, and the button that asks for the raise. setDataSource rebuilds
 * all of it on each call and keeps nothing of the previous skill. The button only sends the
 * request; the node does not listen for the answer, so its owner has to call setDataSource again
 * with the new level.
 */
#include "dialogs/role/CCSkillDescNode.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/battle/VXGameSkillMgr.h"

#include <array>
#include <fmt/format.h>

namespace {

// kRowLabels and kRowY are read with the same index, so a new row needs an entry in both.
constexpr std::array kRowLabels{TextId{195}, TextId{196}, TextId{197}, TextId{198}};
constexpr std::array kRowY{97.5f, 68.9f, 40.3f, 11.7f};
constexpr engine::Color kShort{255, 0, 0};
constexpr engine::Color kLabelColor{93, 61, 9};
constexpr engine::Size kValueFrame{136.5f, 26};

} // namespace

CCSkillDescNode* CCSkillDescNode::create(int priority)
{
    return engine::make<CCSkillDescNode>(priority);
}

void CCSkillDescNode::setDataSource(int skillId, int level)
{
    // The button is a child and goes with the others, so its pointer is cleared before the early
    // return below can leave it behind.
    removeAllChildren();
    upgradeButton_ = nullptr;
    skillId_ = skillId;
    level_ = level;

    auto& skills = *VXGameSkillMgr::getInstance();
    const auto* cost = skills.findUpgradeSkillItem(skillId, level);
    if (cost) {
        const auto* skill = skills.findSkillItem(skillId);
        const std::string markup =
            fmt::format("{{c #ff0000}}{}:{{/c}}{}", skill ? skill->getName() : std::string(), cost->desc);
        // The red name and the white effect read over a dark shadow on the skill panel's light body.
        auto* words = ui::richText(this, markup, {.size = 18, .box = {width(), 35}, .spacing = 2, .shadow = true});
        words->setPosition({0, height() - words->height() - 5});
    }
    // From level 70 on only the effect text is shown and upgradeButton() stays null, so callers
    // must test it.
    if (level > kHighestUpgradable)
        return;

    const auto& role = ownRole();
    const int roleLevel = role.getAttr(attr::kLevel);
    const int exp = role.getAttr(attr::kExp);
    const int coins = role.getAttr(attr::kCoin);
    addRow(0, fmt::format("{} -> {}", level, level + 1), false);
    // The next level may not exceed the role's: a skill at 5 with the role at 5 shows LV:6 in red.
    addRow(1, fmt::format("LV:{}", level + 1), level >= roleLevel);
    addRow(2, cost ? fmt::format("{}/{}", cost->exp, exp) : std::string(), cost && exp < cost->exp);
    addRow(3, cost ? fmt::format("{}/{}", cost->coin, coins) : std::string(), cost && coins < cost->coin);

    // Without a cost row nothing can be raised; exp or coins equal to the cost are enough.
    const bool canRaise = cost && level > 0 && level < roleLevel && exp >= cost->exp && coins >= cost->coin;
    upgradeButton_ = ui::controlButton(this, {.skin = ui::kBtn2,
                                              .size = {114, 46},
                                              .picture = "roleinfo/sj.png",
                                              .enabled = canRaise,
                                              .tag = skillId,
                                              .at = {338, 58.5f},
                                              .priority = priority_,
                                              .sound = ui::Sound::Click,
                                              .onTap = [this, skillId] { onClickUpBtn(skillId); }});
}

void CCSkillDescNode::addRow(int index, const std::string& value, bool short_)
{
    const float y = kRowY[index];
    ui::label(this, text(kRowLabels[index]), {.size = 16, .color = kLabelColor, .at = {0, y}, .anchor = ui::kLeft});
    auto* frame = ui::panel(this, "roleinfo/levelbg.png", {.size = kValueFrame, .at = {104, y}, .anchor = ui::kLeft});
    // The red of a shortfall reads over a dark shadow on the light frame.
    ui::label(frame, value,
              {.size = 16,
               .color = short_ ? kShort : kLabelColor,
               .shadow = short_,
               .at = ui::kCentered,
               .anchor = ui::kMiddle});
}

void CCSkillDescNode::onClickUpBtn(int skillId)
{
    ui::showWait();
    VXGameSkillMgr::getInstance()->reqUpgradeSkill(skillId);
}
