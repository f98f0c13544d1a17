#pragma once

// The records of the pet formations: a slot, an effect, a cost and a move.

#include "gamebase/Articles.h"

#include <array>
#include <string>
#include <string_view>

struct VXGameAreaData {
    static constexpr int kLocked = 1;

    int getindex() const { return index; }
    void setindex(int value) { index = value; }
    int getpetid() const { return petSeqId; }
    void setpetid(int value) { petSeqId = value; }
    int getfixzfid() const { return fixedEffectId; }
    void setfixzfid(int value) { fixedEffectId = value; }
    int getrandzfid() const { return randomEffectId; }
    void setrandzfid(int value) { randomEffectId = value; }
    int getlock() const { return lock; }
    void setlock(int value) { lock = value; }

    int index = 0;
    int petSeqId = 0;      // 0 or less when the slot is empty
    int fixedEffectId = 0; // a skill
    int randomEffectId = 0;
    int lock = 0; // kLocked keeps the random effect through a re-roll
};

struct VXGameAreaEffect {
    int getEffectId() const { return effectId; }
    void setEffectId(int value) { effectId = value; }
    const std::string& getEffectName() const { return name; }
    void setEffectName(std::string_view value) { name = value; }
    int getZfType() const { return type; }
    void setZfType(int value) { type = value; }

    int effectId = 0;
    std::string name;
    int type = 0;
};

// What an upgrade from a level, or a re-roll at it, costs.
struct VXGameAreaUpgrade {
    enum Type { kUpgrade, kBrush };

    int getZfLevel() const { return level; }
    void setZfLevel(int value) { level = value; }
    int getZfType() const { return type; }
    void setZfType(int value) { type = value; }
    int getAtcId1() const { return materials[0].id; }
    void setAtcId1(int value) { materials[0].id = value; }
    int getAtcId2() const { return materials[1].id; }
    void setAtcId2(int value) { materials[1].id = value; }
    int getAtcId3() const { return materials[2].id; }
    void setAtcId3(int value) { materials[2].id = value; }
    int getAtcCnt1() const { return materials[0].count; }
    void setAtcCnt1(int value) { materials[0].count = value; }
    int getAtcCnt2() const { return materials[1].count; }
    void setAtcCnt2(int value) { materials[1].count = value; }
    int getAtcCnt3() const { return materials[2].count; }
    void setAtcCnt3(int value) { materials[2].count = value; }

    int level = 0;
    int type = kUpgrade;
    std::array<articleItem, 3> materials; // id 0 is none
};

// One end of a move in the formation dialog.
struct VXGameAreaChange {
    enum Type { kPetList, kSlot };

    int getTpye() const { return type; }
    void setTpye(int value) { type = value; }
    int getIndex() const { return index; }
    void setIndex(int value) { index = value; }
    int getPetSeqId() const { return petSeqId; }
    void setPetSeqId(int value) { petSeqId = value; }

    int type = kPetList;
    int index = 0; // the place in the pet list, or the slot's index
    int petSeqId = 0;
};
