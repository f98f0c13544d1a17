// The pet tabs of the role window, and what they show after a pet operation.

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "dialogs/role/CCSkillItem.h"
#include "dialogs/role/CCSuccessEffect.h"
#include "dialogs/role/DialogRole.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/NotBuilt.h"
#include "logic/pets/VXGamePlayerPet.h"

namespace {

const VXGamePetData* petOf(int petSeqId)
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    return pets ? pets->findPetDataBySeqId(petSeqId) : nullptr;
}

} // namespace

engine::Node* DialogRole::makePetFigure()
{
    NOT_BUILT("CCPetFigureLayer"); // create(level + 1, the selected pet, onClickInheirtBtn_In_PetFigureLayer)
    return nullptr;
}

void DialogRole::initPetFeedInterface()
{
    prepareRightPanel();
    NOT_BUILT("CCPetOperateBagNode"); // the feed tab: CCPetAttrNode, CCPetExpProgress and the item strip
}

void DialogRole::initPetSkillInterface()
{
    prepareRightPanel();
    NOT_BUILT("CCPetOperateBagNode"); // the pet skill tab: the eight CCSkillItem cells and the book strip
}

void DialogRole::initPetUpStarInterface()
{
    prepareRightPanel();
    if (const auto* pet = petOf(selectedHead_))
        lastQuality_ = pet->quality;
    NOT_BUILT("CCPetOperateBagNode"); // the up-star tab: CCStar, CCPetAttrNode, CCPetUpStarExpProgress, the strip
}

void DialogRole::initPetNurtureInterface()
{
    prepareRightPanel();
    NOT_BUILT("CCPetOperateBagNode"); // the nurture tab: CCPetNurtureAttrNode and the item strip
}

void DialogRole::initPetInHeirt()
{
    NOT_BUILT("CCPetInHeirtControl"); // inheritance in the middle area
}

void DialogRole::onInHeirtCostBack(const vx::rsp_pet_inherit_price& /*answer*/)
{
    NOT_BUILT("CCPetInHeirtControl"); // shows the price of the inheritance
}

void DialogRole::refreshPetStrip()
{
    NOT_BUILT("CCPetOperateBagNode"); // refresh 2000061, 2000021, 2000031 or 2000041 of the tab
}

void DialogRole::onPetFed()
{
    NOT_BUILT("CCPetAttrNode"); // refresh 2000062 and CCPetExpProgress 2000066; playFeedEffect
}

void DialogRole::onPetStarRaised()
{
    const auto* pet = petOf(selectedHead_);
    const int quality = pet ? pet->quality : 0;
    if (auto* stars = rightPanel_->childByTag<CCStar>(kStarRowTag))
        stars->setCount(quality);
    if (quality > lastQuality_) {
        if (auto* banner = CCSuccessEffect::create("roleinfo/xjts.png"))
            ui::add(this, banner, {.at = ui::kCentered, .z = 10});
        lastQuality_ = quality;
    }
    NOT_BUILT("CCPetAttrNode"); // refresh 2000032 and CCPetUpStarExpProgress 2000036; playUpStarEffect
}

bool DialogRole::onPetSkillChanged(bool withEffect)
{
    auto* menu = rightPanel_->childByTag<CCMenuSimple>(kPetSkillMenuTag);
    auto* item = menu ? dynamic_cast<CCSkillItem*>(menu->getSelectItem()) : nullptr;
    if (!item)
        return false;
    // The item holds a copy of its cell: it takes the cell anew from the pet.
    const auto* cell = item->petCell();
    const auto* pet = petOf(selectedHead_);
    if (cell && pet) {
        const int index = cell->index;
        const auto found = std::ranges::find(pet->cells, index, &VXGamePetData::SkillCell::index);
        if (found != pet->cells.end())
            item->setRecord(CCSkillItem::Record(*found));
    }
    item->reFresh();
    if (withEffect)
        NOT_BUILT("CCPetOperateBagNode"); // playSkillEffect: "weapon/dz_effect.plist" over the item
    return true;
}

void DialogRole::onPetNurtured()
{
    NOT_BUILT("CCPetNurtureAttrNode"); // refresh 2000042; playNurtureEffect
}

void DialogRole::onPetInherited()
{
    NOT_BUILT("CCPetInHeirtControl"); // reset the inheritance view, then the feed button's notice 90026
}
