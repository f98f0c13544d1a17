/*
 * Shows how far breeding has raised a pet's attributes, as labelled bars in two columns. The node
 * chooses the attributes by the pet's attack type, makes one bar for each and remembers the values
 * it has drawn. A later refresh compares the pet's current values with those and moves only the
 * bars that differ, finding them by tag.
 */
#include "dialogs/pets/CCPetNurtureAttrNode.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/ProgressBar.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/pets/VXGamePlayerPet.h"

namespace act = engine::act;

namespace {

constexpr TextId kAttributeNames{70};
constexpr engine::Size kNodeSize{310 * 1.3f, 136 * 1.3f};
constexpr float kRowStep = 29.9f;
constexpr float kFull = 99.9f;
constexpr int kSkillPoints = 1;
constexpr int kPhysicalAttack = 3;
constexpr int kMagicAttack = 4;
// The attribute after which the second column starts. shownAttributes() must keep it for every
// pet, or all the bars would run down a single column.
constexpr int kLastOfFirstColumn = 7;

const VXGamePetData* findPet(int petSeqId)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    return pets ? pets->findPetDataBySeqId(petSeqId) : nullptr;
}

} // namespace

// The bar

CCPetNurtureExpProgress* CCPetNurtureExpProgress::create(int value, int maximum)
{
    auto* progress = engine::make<CCPetNurtureExpProgress>();
    progress->initSelf(value, maximum);
    return progress;
}

void CCPetNurtureExpProgress::initSelf(int value, int maximum)
{
    auto* ground = ui::sprite(this, "pet/progressb.png", {.anchor = ui::kBottomLeft});
    // The node takes its size from the ground picture first, as the bar and the label are centred
    // in it. The label must also exist before show(), which writes to it.
    setSize(ground->size());
    bar_ = engine::ProgressBar::create("pet/progressf.png", 100);
    if (bar_)
        ui::add(this, bar_, {.at = ui::kCentered});
    value_ = value;
    maximum_ = maximum;
    label_ = ui::label(this, "", {.size = 18, .at = ui::kCentered, .anchor = ui::kMiddle, .z = 1});
    show(0.4f);
}

void CCPetNurtureExpProgress::refresh(int value)
{
    // Only the value changes; the maximum stays the one given at creation.
    value_ = value;
    show(0.25f);
}

void CCPetNurtureExpProgress::show(float seconds)
{
    // A value of 30 out of 120 fills 25 percent. A full bar stops at 99.9, and a maximum of 0 or
    // less counts as full, which also avoids dividing by zero. The label still shows the real
    // numbers.
    const float share =
        value_ >= maximum_ || maximum_ <= 0 ? kFull : static_cast<float>(value_) * 100 / static_cast<float>(maximum_);
    if (bar_)
        bar_->runAction(act::progressTo(seconds, share));
    label_->setText(formatText("%d/%d", value_, maximum_));
}

// The attributes

std::vector<int> CCPetNurtureAttrNode::shownAttributes(int petId)
{
    const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(petId);
    // A pet whose type is unknown is treated as a physical attacker. Such a pet shows 0, 2, 3, 5,
    // 6, 7 and onwards; a magic one has 4 in place of 3.
    const int attackType = type ? type->attackType : VXGameMonsterTypeItem::kPhysical;
    std::vector<int> shown;
    for (int attribute = 0; attribute < VXGameFightAttrSpan::kAttrCount; ++attribute) {
        if (attribute == kSkillPoints ||
            (attribute == kPhysicalAttack && attackType == VXGameMonsterTypeItem::kMagic) ||
            (attribute == kMagicAttack && attackType == VXGameMonsterTypeItem::kPhysical))
            continue;
        shown.push_back(attribute);
    }
    return shown;
}

CCPetNurtureAttrNode* CCPetNurtureAttrNode::create(int petSeqId)
{
    auto* node = engine::make<CCPetNurtureAttrNode>();
    return node->initSelf(petSeqId) ? node : nullptr;
}

bool CCPetNurtureAttrNode::initSelf(int petSeqId)
{
    petSeqId_ = petSeqId;
    setSize(kNodeSize);
    const auto* pet = findPet(petSeqId);
    if (!pet)
        return false;
    float x = 6;
    float y = height() + 12 - kRowStep;
    for (const int attribute : shownAttributes(pet->petid)) {
        auto* caption = ui::label(this, formatText("%s:", text(kAttributeNames + attribute)),
                                  {.size = 18, .at = {x, y + 13}, .anchor = ui::kLeft});
        ui::add(this,
                CCPetNurtureExpProgress::create(pet->cultivatespan.getFightAttr(attribute),
                                                pet->maxbreed.getFightAttr(attribute)),
                {.tag = kBarTagBase + attribute,
                 .at = {caption->x() + caption->width() + 5, y + 13 + 2},
                 .anchor = ui::kLeft});
        y -= kRowStep;
        if (attribute == kLastOfFirstColumn) {
            // The second column begins just right of the middle, at 6 + 201.5 + 5 = 212.5 for the
            // width of 403, and again from the top.
            x = 6 + width() / 2 + 5;
            y = height() + 12 - kRowStep;
        }
    }
    // Remembered by value, so that refresh() can tell what has changed once the pet's own data has
    // been updated.
    drawn_ = pet->cultivatespan;
    return true;
}

void CCPetNurtureAttrNode::refresh()
{
    const auto* pet = findPet(petSeqId_);
    if (!pet)
        return;
    for (const int attribute : shownAttributes(pet->petid)) {
        const int value = pet->cultivatespan.getFightAttr(attribute);
        // Bars with an unchanged value are skipped, so they do not animate again. The tag is the
        // base plus the attribute, 103 for attribute 3.
        if (value == drawn_.getFightAttr(attribute))
            continue;
        if (auto* bar = childByTag<CCPetNurtureExpProgress>(kBarTagBase + attribute))
            bar->refresh(value);
    }
    drawn_ = pet->cultivatespan;
}
