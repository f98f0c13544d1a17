#pragma once

// Which owned item the role wears in each slot, and the requests to put on, take off and forge a piece.
// The levels and sockets of a piece are with the owned item (GamePlayerArticlesList).

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/VXGameFightAttrSpan.h"

#include <array>
#include <span>

namespace vx {
class rsp_equip_operate;
class rsp_equips;
} // namespace vx

class VXGamePlayerEquip : public DataModule<VXGamePlayerEquip> {
public:
    static constexpr std::string_view kTypeName = "DATA_EQUIP";

    // A slot: equipment in 0 to 5, ornaments in 6 to 10.
    using EquipType = int;
    static constexpr EquipType kFirstOrnamentSlot = 6;
    static constexpr EquipType kRingSlot = 8;
    static constexpr int kSlotCount = 11;

    enum OperateType { kStrengthen = 1, kOpenHole, kInlay, kUpStar, kRemoveGem, kUpStarWithItem };

    bool initDefaultValue() override;
    bool parseFromString(const std::string& /*bytes*/) { return true; }

    // The sequence id of the piece; 0 for an empty slot, or no slot.
    int getEquip(EquipType slot) const;
    // Always empty: the server adds what is worn to the role's own attributes.
    VXGameFightAttrSpan getFightSpan() const { return {}; }

    bool wearEquip(int cellIndex);
    bool takeOffEquip(EquipType slot);
    // Sends only those of the last three arguments that the operation needs.
    bool operateEquip(EquipType slot, OperateType type, std::span<const int> luckStoneIds = {}, int holeId = 0,
                      int gemCellIndex = 0);

    // These observers get each positive vx::rsp_equips.
    Subscription regObserver(Observer<vx::rsp_equips> delegate) { return changeObservers_.add(std::move(delegate)); }
    bool delObserver(const GameDelegateBase* delegate) { return changeObservers_.remove(delegate); }
    // These get each vx::rsp_equip_operate, refusals too.
    Subscription regObserver_Operate(Observer<vx::rsp_equip_operate> delegate)
    {
        return operateObservers_.add(std::move(delegate));
    }
    bool delObserver_Operate(const GameDelegateBase* delegate) { return operateObservers_.remove(delegate); }

private:
    void onRespPlayerEquip(const vx::rsp_equips& answer);
    void onRespPlayerOperateEquip(const vx::rsp_equip_operate& answer);
    void reportLastOperation() const;

    std::array<int, kSlotCount> slots_{};
    OperateType lastType_ = kStrengthen;
    EquipType lastSlot_ = 0;
    int lastGemId_ = 0;
    ObserverList<vx::rsp_equips> changeObservers_;
    ObserverList<vx::rsp_equip_operate> operateObservers_;
    Handlers handlers_;
};
