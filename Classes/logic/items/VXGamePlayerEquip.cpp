/*
 * Mirrors the worn pieces as one sequence id per slot and sends the requests that change them.
 * None of the request methods touches the slots; these change when a positive rsp_equips arrives,
 * after which the module is complete and the change observers are told. Forging has its own
 * answer, which goes to the operation observers and, on success, to the usage statistics. For
 * those the module remembers the type, slot and gem of the last operation.
 */
#include "logic/items/VXGamePlayerEquip.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "proto/msg_playerequip.pb.h"

namespace {

const RegisterDataModule<VXGamePlayerEquip> kPrototype;

struct OperationEvent {
    VXGamePlayerEquip::OperateType type;
    const char* id;
};

constexpr OperationEvent kEvents[] = {
    {VXGamePlayerEquip::kStrengthen, "vxev_strong"},
    {VXGamePlayerEquip::kInlay, "vxev_embedded"},
    {VXGamePlayerEquip::kUpStar, "vxev_upstar"},
};

} // namespace

bool VXGamePlayerEquip::initDefaultValue()
{
    // The handler is in place before the request goes out, so the answer cannot come too early for
    // it.
    handlers_.on(this, &VXGamePlayerEquip::onRespPlayerEquip);
    send(ownRequest<vx::req_equips>());
    return true;
}

int VXGamePlayerEquip::getEquip(EquipType slot) const
{
    const auto* seqId = rowAt(slots_, slot);
    return seqId ? *seqId : 0;
}

bool VXGamePlayerEquip::wearEquip(int cellIndex)
{
    auto request = ownRequest<vx::req_set_equip>();
    request.set_act(vx::req_set_equip::ACT_MOUNT);
    request.set_bagcellindex(cellIndex);
    return send(request);
}

bool VXGamePlayerEquip::takeOffEquip(EquipType slot)
{
    if (!vx::EquipType_IsValid(slot))
        return false;
    auto request = ownRequest<vx::req_set_equip>();
    request.set_act(vx::req_set_equip::ACT_DEMOUNT);
    request.set_demounttype(static_cast<vx::EquipType>(slot));
    return send(request);
}

bool VXGamePlayerEquip::operateEquip(EquipType slot, OperateType type, std::span<const int> luckStoneIds, int holeId,
                                     int gemCellIndex)
{
    // Checked first because the cast below would otherwise put a number outside the enumeration
    // into the message.
    if (!vx::EquipType_IsValid(slot))
        return false;
    handlers_.on(this, &VXGamePlayerEquip::onRespPlayerOperateEquip);
    // Kept for reportLastOperation, which takes the type and slot from here and not from the
    // answer.
    lastType_ = type;
    lastSlot_ = slot;

    auto request = ownRequest<vx::req_equip_operate>();
    request.set_optype(static_cast<vx::OperateType>(type));
    request.set_equiptype(static_cast<vx::EquipType>(slot));
    switch (type) {
    case kStrengthen:
        break;
    case kOpenHole:
    case kRemoveGem:
        request.set_holeid(holeId);
        break;
    case kInlay:
        request.set_holeid(holeId);
        request.set_gemcellindex(gemCellIndex);
        // The gem is looked up now because the request names just a cell, whose content may have
        // changed by the time the answer arrives.
        if (const auto* cell = roleData<GamePlayerBag>().getCell(gemCellIndex))
            lastGemId_ = cell->getArticlesId();
        break;
    case kUpStar:
    case kUpStarWithItem:
        request.mutable_luckstoneid()->Add(luckStoneIds.begin(), luckStoneIds.end());
        break;
    }
    return send(request);
}

void VXGamePlayerEquip::onRespPlayerEquip(const vx::rsp_equips& answer)
{
    if (!answer.result())
        return;
    // Slots that the answer does not name keep their value, and a type outside the array is
    // skipped.
    for (const auto& piece : answer.item()) {
        if (auto* seqId = rowAt(slots_, piece.type()))
            *seqId = piece.articlesseqid();
    }
    // The slots are filled and the module complete before the observers run, so they can read the
    // new state.
    setComplete();
    changeObservers_.notify(answer);
}

void VXGamePlayerEquip::onRespPlayerOperateEquip(const vx::rsp_equip_operate& answer)
{
    if (answer.result())
        reportLastOperation();
    operateObservers_.notify(answer);
}

void VXGamePlayerEquip::reportLastOperation() const
{
    // Opening a hole, removing a gem and kUpStarWithItem have no row in kEvents and end here
    // without a report.
    const auto* event = findRow(kEvents, &OperationEvent::type, lastType_);
    if (!event)
        return;
    auto attributes = CCUmeng::playerAttributes();
    if (lastType_ == kInlay)
        CCUmeng::setAttrGemId(attributes, lastGemId_);
    CCUmeng::setAttrEquipType(attributes, lastSlot_);
    CCUmeng::event(event->id, attributes);
}
