/*
 * Builds a popup for one skill from the skill table, the pet rules and the text table. The factory
 * makes the object and runs initSelf(), which first stores the ids and the level, since the title
 * and the description are composed from them. It then creates the parts while adding up the size,
 * and places them only when the full height is known, because y is counted from the bottom. The
 * forget button sends the stored pet id and cell index to the pet logic and closes the popup.
 */
#include "dialogs/role/DialogSkillDesc.h"

#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/ControlButton.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_pet.pb.h"

#include <fmt/format.h>

using engine::Size;
using engine::Vec2;

namespace {

// A base that the level is added to: level 1 reads text 719 and level 3 reads text 721.
constexpr TextId kLevelNames{718};
constexpr TextId kLevelJoint{634};
constexpr TextId kForget{923};
constexpr TextId kBookReturns{753};

constexpr engine::Rect kFrameSource{0, 0, 53, 54};
constexpr engine::Rect kFrameInsets{20, 20, 10, 10};
constexpr Size kDescriptionBox{273, 117};

} // namespace

DialogSkillDesc* DialogSkillDesc::create(int level, int mode, int skillId, int skillLevel, int cellIndex, int petSeqId)
{
    auto* popup = engine::make<DialogSkillDesc>(level);
    // Yields null when initSelf() refuses the skill, so callers must allow for it.
    return popup->initSelf(mode, skillId, skillLevel, cellIndex, petSeqId) ? popup : nullptr;
}

DialogSkillDesc* DialogSkillDesc::open(ui::Parent host, Vec2 at, int level, int mode, int skillId, int skillLevel,
                                       int cellIndex, int petSeqId)
{
    return ui::add(host, create(level, mode, skillId, skillLevel, cellIndex, petSeqId), {.at = at});
}

std::string DialogSkillDesc::titleOf(const std::string& name) const
{
    // Level 0 means the name stands alone. At level 2 the title is text 720, then text 634, then
    // the name.
    if (skillLevel_ == 0)
        return name;
    return text(kLevelNames + skillLevel_) + text(kLevelJoint) + name;
}

std::string DialogSkillDesc::descriptionOf(int mode, const std::string& ownDescription) const
{
    // The wording of a pet skill depends on its level, so it comes from the book for that skill
    // and level. If no book is found the result is empty; it does not fall back to the skill's own
    // description.
    if (mode == kPetSkill && skillLevel_ != 0)
        return VXGameArticlesMgr::getPetSkillBookDesc(skillId_, skillLevel_).value_or("");
    return ownDescription;
}

bool DialogSkillDesc::initSelf(int mode, int skillId, int skillLevel, int cellIndex, int petSeqId)
{
    // Looked up before anything is built, so a refusal leaves no half-made children.
    const auto* skill = VXGameSkillMgr::getInstance()->findSkillItem(skillId);
    if (!skill)
        return false;
    skillId_ = skillId;
    skillLevel_ = skillLevel;
    cellIndex_ = cellIndex;
    petSeqId_ = petSeqId;

    auto* frame = ui::panel(this, "commFrame/bg_info.png", {.source = kFrameSource, .insets = kFrameInsets});
    frame->setAnchor(ui::kBottomLeft);

    float width = 0;
    auto* iconFrame = ui::sprite(this, "commFrame/bg_article.png");
    // The 15 is 5 above the icon frame and 10 between it and the description; the 10 added with
    // the description is the margin below it. With a frame of 60 and a description of 40 the
    // height is 125: the frame spans 60 to 120 and the description 10 to 50.
    float height = iconFrame->height() + 15;
    const std::string picture = fmt::format("skill/{}.png", skill->getImage());
    // Pet skills use the bare picture, other modes a picture combined with a background chosen by
    // its type. The cast gives both branches of the conditional one pointer type.
    engine::Node* icon = mode == kPetSkill
                             ? static_cast<engine::Node*>(engine::Sprite::create(picture))
                             : CCCombExtSprite::create(
                                   fmt::format("skill/{}.png", GameComm::getSkillBgType(skill->getImage())), picture);
    ui::add(iconFrame, icon, {.at = ui::kCentered, .scale = 1.3f});

    auto* title =
        ui::label(this, titleOf(skill->getName()), {.size = 24, .color = {34, 225, 237}, .anchor = ui::kLeft});
    auto* description =
        ui::richText(this, descriptionOf(mode, skill->getDesc()), {.box = kDescriptionBox, .spacing = 1});
    height += description->height() + 10;
    width = description->width() + 20;

    // The section to forget the skill, when there is a cell and a rule for its level.
    engine::Node* separator = nullptr;
    engine::ControlButton* drop = nullptr;
    CCRichText* returns = nullptr;
    const auto* pets = findRoleData<VXGamePlayerPet>();
    // All three must hold: the pet data is loaded, the skill sits in a real cell, and the level
    // has a rule. Otherwise the popup ends with the description.
    const auto* rule =
        pets && cellIndex != VXGamePlayerPet::kNoSkillCell ? pets->getPetSkillUpRule(skillLevel) : nullptr;
    if (rule) {
        separator = ui::sprite(this, "roleinfo/aoline.png");
        drop = ui::controlButton(this, {.skin = ui::kBtn3,
                                        .size = {95, 35},
                                        .caption = text(kForget),
                                        .color = engine::kBlack,
                                        .anchor = ui::kLeft,
                                        .sound = ui::Sound::None,
                                        .onTap = [this] { onClickDropBtn(); }});
        // The line about the returned book appears only if the rule names an article that exists,
        // and only then does the popup grow for the section.
        if (findTemplate(rule->articlesid)) {
            returns = ui::richText(this, text(kBookReturns), {.size = 18, .box = {150, 35}, .spacing = 2});
            // The 21 is three gaps of 7: left of the button, between it and the text, and right of
            // the text. A 95 wide button with a 150 wide text needs 266.
            width = std::max(width, drop->width() + 21 + returns->width());
            height += std::max(drop->height(), returns->height()) + 10;
        }
    }

    setSize({width, height});
    frame->setSize({width, height});
    iconFrame->setAnchor(ui::kTopLeft);
    iconFrame->setPosition({5, height - 5});
    // The title is anchored at its left middle, so this height centres it on the icon.
    const float iconMiddle = iconFrame->y() - iconFrame->height() / 2;
    title->setPosition({5 + iconFrame->width() + 5, iconMiddle});
    const float iconBottom = iconFrame->y() - iconFrame->height();
    description->setPosition({10, iconBottom - 10 - description->height()});

    if (returns) {
        const float descriptionBottom = description->y();
        separator->setScaleX((width - 10) / separator->width());
        separator->setPosition({width / 2, descriptionBottom - 10});
        const float below = separator->y() - 5;
        // The taller of the two hangs from the line under the separator and the other is centred
        // on it. The button is anchored at its left middle and the text at its lower left corner,
        // hence the half heights.
        if (drop->height() > returns->height()) {
            drop->setPosition({7, below - drop->height() / 2});
            returns->setPosition({7 + drop->width() + 7, drop->y() - returns->height() / 2});
        } else {
            returns->setPosition({width - 7 - returns->width(), below - returns->height()});
            drop->setPosition({7, returns->y() + returns->height() / 2});
        }
    } else if (drop) {
        drop->setPosition({0, 0});
    }
    return true;
}

bool DialogSkillDesc::ccTouchBegan(const engine::Touch& /*touch*/)
{
    close();
    return true;
}

void DialogSkillDesc::onClickDropBtn()
{
    ui::play(ui::Sound::Click);
    ui::showWait();
    // The pet id and the cell index name the skill to drop, so the skill id is not sent.
    if (auto* pets = findRoleData<VXGamePlayerPet>())
        pets->reqPetOperate(petSeqId_, vx::PETOPERATE_TYPE_DROP_SKILL, {}, std::nullopt, cellIndex_, 0);
    close();
}
