/*
 * Draws a pet's figures as rows of text, in one of two layouts. In kFeed mode these are level and
 * experience, with a last row that setExceptLevel overwrites; in other modes they are fight
 * attributes, with a preview of another star count unless the pet has the highest quality. The pet
 * is looked up by petSeqId_ on each draw and no pointer is kept, so a pet that has gone is
 * noticed.
 */
#include "dialogs/pets/CCPetAttrNode.h"

#include "ControlExt/ui/Basics.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/pets/VXGamePlayerPet.h"

#include <cstdint>
#include <vector>

namespace {

constexpr TextId kLevelRows{1144};
constexpr TextId kFeilv{1182};
constexpr TextId kAttributeNames{7};
constexpr engine::Size kNodeSize{300 * 1.3f, 120 * 1.3f};
constexpr float kRowStep = 32.5f;
constexpr float kLabelAbove = 13;
constexpr int kFeilvFrom = 69;
constexpr engine::Color kGreen{0, 255, 0};

// The values are offsets from kAttributeNames as well as arguments of getFightAttr, so they must
// match both: kMagicArmour takes its name from text 7 + 6 = 13.
enum Attribute { kHp = 0, kSpeed = 2, kPhysicalAttack = 3, kMagicAttack = 4, kPhysicalArmour = 5, kMagicArmour = 6 };

const VXGamePetData* findPet(int petSeqId)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    return pets ? pets->findPetDataBySeqId(petSeqId) : nullptr;
}

// Attack type 1 hides physical attack, 0 magic attack.
std::vector<int> shownAttributes(const VXGamePetData& pet)
{
    const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(pet.petid);
    // A pet whose monster type is not found counts as a physical attacker.
    const int attackType = type ? type->attackType : VXGameMonsterTypeItem::kPhysical;
    const int attack = attackType == VXGameMonsterTypeItem::kMagic ? kMagicAttack : kPhysicalAttack;
    return {kHp, kSpeed, attack, kPhysicalArmour, kMagicArmour};
}

} // namespace

CCPetAttrNode* CCPetAttrNode::create(int mode, int petSeqId)
{
    auto* node = engine::make<CCPetAttrNode>();
    node->initSelf(mode, petSeqId);
    return node;
}

void CCPetAttrNode::initSelf(int mode, int petSeqId)
{
    mode_ = mode;
    petSeqId_ = petSeqId;
    setSize(kNodeSize);
    refresh();
}

std::string CCPetAttrNode::levelText(int level, int beyond)
{
    // Only the part above the limit is shown, after the kFeilv text. With a limit of 69, level 75
    // is shown as 6 and level 69 as a plain 69.
    return level > beyond ? formatText("%s:%d", text(kFeilv), level - beyond) : formatText("%d", level);
}

void CCPetAttrNode::refresh()
{
    if (mode_ == kFeed)
        return refreshLevels();
    const auto* pet = findPet(petSeqId_);
    // The attribute rows are redrawn only when the quality has changed, and drawn_ makes sure that
    // the first draw takes place whatever the quality is. If the pet is missing, the old rows
    // stay.
    if (!pet || (drawn_ && pet->quality == drawnQuality_))
        return;
    drawn_ = true;
    drawnQuality_ = pet->quality;
    drawStarRows(pet->quality, pet->quality >= VXGamePetData::kMaxQuality);
}

void CCPetAttrNode::refreshLevels()
{
    removeAllChildren();
    const auto* pet = findPet(petSeqId_);
    if (!pet)
        return;
    // Both parts are added into one level, which setExceptLevel later uses as its lower bound.
    shownLevel_ = saturatedSum(pet->level, pet->feilv);
    const std::string values[] = {levelText(shownLevel_, kFeilvFrom), std::to_string(pet->exp),
                                  std::to_string(pet->nextlvexp), levelText(shownLevel_, kFeilvFrom)};
    for (int row = 0; row < 4; ++row) {
        const float y = height() - kRowStep * static_cast<float>(row + 1);
        ui::sprite(this, "pet/line.png", {.stretch = {width(), 0}, .at = {width() / 2, y}});
        auto* caption =
            ui::label(this, text(kLevelRows + row), {.size = 18, .at = {52, y + kLabelAbove}, .anchor = ui::kLeft});
        // The last row starts with the present level and alone carries a tag, by which
        // setExceptLevel finds it.
        ui::label(this, values[row],
                  {.size = 18,
                   .tag = row == 3 ? std::optional(kExpectedLevelTag) : std::nullopt,
                   .at = {caption->x() + 156, y + kLabelAbove},
                   .anchor = ui::kLeft});
    }
}

void CCPetAttrNode::setExceptLevel(int level)
{
    // An expected level below the present one is ignored. Outside kFeed mode no label has the tag,
    // so the call changes nothing.
    if (level < shownLevel_)
        return;
    auto* expected = childByTag<engine::Label>(kExpectedLevelTag);
    if (!expected)
        return;
    const int most = VXGameConf::getInstance()->getParam("petMaxLevel");
    expected->setText(levelText(level, most));
}

void CCPetAttrNode::changeAttr(int star)
{
    // drawnQuality_ is left alone, so a refresh at unchanged quality keeps this preview on screen.
    drawStarRows(star, false);
}

void CCPetAttrNode::drawStarRows(int star, bool allStars)
{
    removeAllChildren();
    const auto* pet = findPet(petSeqId_);
    if (!pet)
        return;
    const auto& pets = roleData<VXGamePlayerPet>();
    const auto table = pets.getPetFightSpan(pet->level, pet->petid).value_or(VXGameFightAttrSpan{});
    int row = 0;
    for (const int attribute : shownAttributes(*pet)) {
        const float y = height() - kRowStep * static_cast<float>(row + 1);
        ++row;
        ui::sprite(this, "pet/line.png", {.stretch = {width(), 0}, .at = {width() / 2, y}});
        // Without the preview columns the names and values move right, from 13 to 143.
        const float labelX = allStars ? 143 : 13;
        ui::label(this, text(kAttributeNames + attribute),
                  {.size = 18, .at = {labelX, y + kLabelAbove}, .anchor = ui::kLeft});
        const int now = pet->span.getFightAttr(attribute);
        ui::label(this, std::to_string(now),
                  {.size = 18, .at = {labelX + 84.5f, y + kLabelAbove}, .anchor = ui::kLeft});
        if (allStars)
            continue;
        // The preview swaps the share of the present quality for that of the new star. With a
        // value of 500, a base of 200 and factors of 150 and 120 it is 500 + 300 - 240 = 560,
        // shown with (+60). The base is 64 bits wide so that the products may exceed an int before
        // saturated brings the result back into range.
        const std::int64_t base = table.getFightAttr(attribute);
        const int preview = saturated(now + base * pets.getIncreaseFactor(star) / 100 -
                                      base * pets.getIncreaseFactor(pet->quality) / 100);
        ui::label(this, std::to_string(preview),
                  {.size = 18, .color = kGreen, .at = {width() / 2 + 71.5f, y + kLabelAbove}, .anchor = ui::kLeft});
        ui::label(
            this, formatText("(%+d)", saturatedDifference(preview, now)),
            {.size = 18, .color = kGreen, .at = {width() / 2 + 71.5f + 65, y + kLabelAbove}, .anchor = ui::kLeft});
        ui::sprite(this, "pet/point.png", {.at = {width() / 2, y + kLabelAbove}});
    }
}
