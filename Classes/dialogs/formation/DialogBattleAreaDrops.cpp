// What dropping a pet does. The stages are redrawn at once; a refusal by the server redraws them again.

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Place.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/formation/DialogBattleArea.h"
#include "engine/Actions.h"
#include "engine/ScrollView.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "skeleton/Skeleton.h"

namespace act = engine::act;
using engine::Vec2;

namespace {

// Shown when a listed pet is dropped on an empty solo stage while kMostSoloPets pets are already
// in use.
constexpr TextId kFormationFull{1167};
constexpr TextId kRoleStaysPut{1169};

// A stage also catches what is dropped on the figure above it.
constexpr float kReachAboveStage = 80;
constexpr float kDropHeight = 55;
// A drop on a later cell counts as one on the panel.
constexpr int kCellsThatCatch = 4;
// A drop on the panel but on none of its cells keeps this value, and updateBattle then passes it
// on as the index of the list's end.
constexpr int kNoCell = -1;

// 0 for none.
int listedPet(int position)
{
    const VXGamePetData* pet = roleData<VXGamePlayerPet>().getPetData(position);
    return pet ? pet->petseqid : 0;
}

} // namespace

// Stages are tried in order, and the first whose raised box holds the point takes the drop. Beyond
// the stages only a figure dragged from a stage has an effect, and only while the pets' tab is
// shown; a pet from the list then changes nothing.
void DialogBattleArea::boundItemPos(Vec2 point, BattleAreaControlType source, int sourceIndex)
{
    for (int stage = 0; stage < stageCount(); ++stage) {
        const Node* button = stageButton(stage);
        if (!button)
            return;
        const engine::Rect box = button->worldBox();
        if (!box.isEmpty() && engine::Rect{box.x, box.y, box.width, box.height + kReachAboveStage}.contains(point))
            return dropOnStage(stage, source, sourceIndex);
    }
    if (source == kStageControl && isRightTBArea())
        dropOffStage(point, sourceIndex);
}

// The role's slot is checked first, so that no swap can move the role or put a pet in its place.
// The limit applies only to a listed pet on an empty stage: replacing a pet or moving one between
// stages does not raise the count. A figure dropped back on its own stage activates that stage's
// button and selects it.
void DialogBattleArea::dropOnStage(int stage, BattleAreaControlType source, int sourceIndex)
{
    const bool fromStage = source == kStageControl;
    const bool stays = fromStage && sourceIndex == stage;
    const bool full = getCurZfType() == VXGameAreaMgr::kSolo &&
                      VXGameAreaMgr::getInstance()->getMyUsingPetCnt(VXGameAreaMgr::kSolo) >= kMostSoloPets;

    if (slotOf(stage) == kRoleSlot || (fromStage && slotOf(sourceIndex) == kRoleSlot)) {
        if (!stays)
            ui::tip(kRoleStaysPut);
    } else if (!fromStage && full && petOn(stage) <= 0) {
        ui::tip(kFormationFull);
    } else if (stays) {
        stageButton(stage)->activate();
        selectStage(stage);
    } else {
        updateBattle(source, sourceIndex, kStageControl, stage);
    }
}

// A drop on a cell offers that cell's pet in exchange, while one elsewhere on the panel just takes
// the figure off its stage. The list is null when there are no pets to show, and then the panel
// alone catches.
void DialogBattleArea::dropOffStage(Vec2 point, int stage)
{
    const auto* list = bottom_->childByTag<engine::ScrollView>(kPetListTag);
    int position = kNoCell;
    for (int candidate = 0; list && candidate < kCellsThatCatch; ++candidate) {
        const Node* cell = list->container()->childByTag(kFirstCellTag + candidate);
        if (cell && cell->worldBox().contains(point))
            position = candidate;
    }
    if (position == kNoCell && !bottom_->worldBox().contains(point))
        return;

    if (slotOf(stage) == kRoleSlot)
        ui::tip(kRoleStaysPut);
    else
        updateBattle(kStageControl, stage, kListControl, position);
}

// Both ends are described before anything is drawn, then the stages are redrawn, and the request
// goes out last. Dragging pet 12 from stage 0 onto pet 15 on stage 2 draws 15 on stage 0 and 12 on
// stage 2.
void DialogBattleArea::updateBattle(BattleAreaControlType source, int sourceIndex, BattleAreaControlType target,
                                    int targetIndex)
{
    VXGameAreaMgr& formations = *VXGameAreaMgr::getInstance();
    const auto endOf = [this](BattleAreaControlType type, int index) {
        return type == kStageControl ? VXGameAreaChange{VXGameAreaChange::kSlot, slotOf(index), petOn(index)}
                                     : VXGameAreaChange{VXGameAreaChange::kPetList, index, listedPet(index)};
    };
    VXGameAreaChange from = endOf(source, sourceIndex);
    VXGameAreaChange to = endOf(target, targetIndex);
    if (source == kListControl && from.petSeqId == 0)
        from = {};
    // A listed pet that already stands in this formation is not taken in exchange, or it would
    // stand on two stages. The dragged pet then leaves its stage empty.
    if (target == kListControl && formations.isPetInMyArea(to.petSeqId, getCurZfType()))
        to.petSeqId = 0;

    const int toStage = target == kStageControl ? targetIndex : kNoStage;
    switchStagePet(source == kStageControl ? sourceIndex : kNoStage, from.petSeqId, toStage, to.petSeqId);
    selectStage(toStage);
    formations.onReqChangeZf(getCurZfType(), from, to);
}

// An end in the pet list comes in as kNoStage; for it stageButton must find no button, so that
// nothing is drawn there. Only the pet that was dragged falls into place.
void DialogBattleArea::switchStagePet(int fromStage, int movedPet, int toStage, int petInReturn)
{
    addBodyToStage(fromStage, petInReturn, false);
    addBodyToStage(toStage, movedPet, true);
}

// A petId of 0 clears the stage, unless it is the role's, whose figure placeFigure draws again.
void DialogBattleArea::addBodyToStage(int stage, int petId, bool animate)
{
    Node* figure = placeFigure(stage, petId);
    if (!figure || !animate)
        return;

    // Raised by 55 and moved down by 55, the figure ends where placeFigure had put it.
    figure->setY(figure->y() + kDropHeight);
    figure->runAction(act::easeExponentialIn(act::moveBy(0.2f, {0, -kDropHeight})));
    Node* button = stageButton(stage);
    if (auto* dust = ui::add(button, engine::Skeleton::create("area/eff_putDown.json", "area/eff_putDown.atlas"),
                             {.at = button->center(), .z = 1})) {
        dust->play("animation", false);
        dust->runAction(act::sequence({act::delay(dust->durationOf("animation")), act::removeSelf()}));
    }
}

void DialogBattleArea::selectStage(int stage)
{
    selectedStage_ = stage;
    stages_->select(stageButton(stage));
}
