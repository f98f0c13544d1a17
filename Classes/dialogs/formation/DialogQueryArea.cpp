/*
 * Shows another player's formations from a single answer of the server, with no way to change
 * them. initItem builds the empty panels and sends the query; the tabs, stages, pet list and
 * effects follow only when the answer arrives. The answer fills the slots and the level, then
 * activates the starting tab, and each choice of a tab redraws the board from those stored slots.
 */
#include "dialogs/formation/DialogQueryArea.h"

#include "ControlExt/ui/Prompts.h"
#include "dialogs/formation/PetControls.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_zf.pb.h"

namespace {

std::vector<VXGameAreaData> slotsFrom(const google::protobuf::RepeatedPtrField<vx::obj_zfitem>& items)
{
    std::vector<VXGameAreaData> slots;
    for (const auto& item : items)
        slots.push_back({item.index(), item.petid(), item.fixzfid(), item.randzfid(), item.lock()});
    return slots;
}

} // namespace

DialogQueryArea* DialogQueryArea::create(int level, int userId, int playerId, int roleFigure, int startTab)
{
    auto* dialog = engine::make<DialogQueryArea>(level);
    return dialog->initItem(userId, playerId, roleFigure, startTab) ? dialog : nullptr;
}

DialogQueryArea* DialogQueryArea::open(int level, int userId, int playerId, int roleFigure, int startTab)
{
    return ui::openDialog(create(level, userId, playerId, roleFigure, startTab));
}

bool DialogQueryArea::initItem(int userId, int playerId, int roleFigure, int startTab)
{
    if (!initPanels())
        return false;
    roleFigure_ = roleFigure;
    startTab_ = startTab;
    // The handler is in place before the query goes out.
    registrations().handlers().on(this, &DialogQueryArea::onRspOtherZfData);
    onReqOtherZfData(userId, playerId, 0);
    return true;
}

void DialogQueryArea::onReqOtherZfData(int userId, int playerId, int queryType)
{
    ui::showWait();
    auto request = ownRequest<vx::req_queryplayerzf>();
    request.set_touserid(userId);
    request.set_toplayerid(playerId);
    request.set_querytype(queryType);
    send(request);
}

void DialogQueryArea::onRspOtherZfData(const vx::rsp_queryplayerzf& answer)
{
    ui::closeWait();
    // The tabs exist once an answer has been shown, so a later one leaves the board as it is.
    if (leftTabs_)
        return;
    formationLevel_ = answer.level();
    // The solo list comes first and the team list second, since getCurZfType is the index into
    // this pair. Slots and level must be set before initLeftTab, whose starting tab draws from
    // them.
    slots_ = {slotsFrom(answer.aloneitem()), slotsFrom(answer.teamitem())};
    initLeftTab(startTab_, false);
}

// The slot number serves directly as the row, so each list has to be in slot order from 0.
const VXGameAreaData* DialogQueryArea::getOtherZfData(int position) const
{
    return rowAt(slots_[getCurZfType()], position);
}

CCPetSprControl* DialogQueryArea::createFigure(int stage, int petId)
{
    const bool isRole = slotOf(stage) == kRoleSlot;
    return CCPetSprControl::create(level(), isRole ? roleFigure_ : petId, stage, isRole, nullptr);
}

void DialogQueryArea::onClickLeftTab(int tag)
{
    // getCurZfType reads this, so it is set before anything is drawn. The stages come before the
    // effects, which write their captions on the stage buttons.
    leftTab_ = tag;
    initArea();
    initBottom();
    initLeft();
}

void DialogQueryArea::initBottom()
{
    // Pets are gathered in stage order and empty stages are skipped, so a cell's position is not a
    // stage number.
    std::vector<int> placed;
    for (int stage = 0; stage < stageCount(); ++stage) {
        if (petOn(stage) > 0)
            placed.push_back(petOn(stage));
    }
    bottom_->removeAllChildren();
    showPets(bottom_->height() / 2, static_cast<int>(placed.size()), [&](int position, engine::Size cell) {
        return PetCell{CCPetHeadControl::create(level(), placed[position], position, cell, nullptr), true};
    });
}

void DialogQueryArea::initLeft()
{
    showEffects("area_lv.png", formationLevel_);
}
