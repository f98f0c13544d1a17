#pragma once

// A fighter's thirteen attributes as a value: either amounts or percentages. A sum, difference or bonus that does not
// fit in an int stops at the nearest limit.

namespace vx {
class obj_fightspan;
}

struct VXGameFightAttrSpan {
    enum SpanType { kValues = 0, kPercentages = 1 };
    static constexpr int kAttrCount = 13;

    VXGameFightAttrSpan() = default;
    explicit VXGameFightAttrSpan(SpanType spanType) : type(spanType) {}
    explicit VXGameFightAttrSpan(const vx::obj_fightspan& record) { *this = record; }

    // Takes the type, and those attributes that the record carries.
    VXGameFightAttrSpan& operator=(const vx::obj_fightspan& record);
    bool operator==(const VXGameFightAttrSpan&) const = default;

    // By display number: 0 hp, 1 sp, 2 speed, 3 physical attack, 4 magic attack, 5 physical armour, 6 magic armour,
    // then the six ratings. Any other number gives 0.
    int getFightAttr(int number) const;
    // How many attributes are above 0; magic attack is not counted.
    int getFightAttrCount() const;

    SpanType type = kValues;
    int hp = 0;
    int sp = 0;
    int fightspeed = 0;
    int physicalattack = 0;
    int physicalarmor = 0;
    int magicattack = 0;
    int magicarmor = 0;
    int percenthit = 0;
    int percentdodge = 0;
    int percentcrit = 0;
    int percentavoidcrit = 0;
    int percentblock = 0;
    int percentavoidblock = 0;
};

// The attributes in the order of the cached tables' columns, which puts the armour after its attack.
inline constexpr int VXGameFightAttrSpan::*kSpanColumnOrder[VXGameFightAttrSpan::kAttrCount] = {
    &VXGameFightAttrSpan::hp,
    &VXGameFightAttrSpan::sp,
    &VXGameFightAttrSpan::fightspeed,
    &VXGameFightAttrSpan::physicalattack,
    &VXGameFightAttrSpan::physicalarmor,
    &VXGameFightAttrSpan::magicattack,
    &VXGameFightAttrSpan::magicarmor,
    &VXGameFightAttrSpan::percenthit,
    &VXGameFightAttrSpan::percentdodge,
    &VXGameFightAttrSpan::percentcrit,
    &VXGameFightAttrSpan::percentavoidcrit,
    &VXGameFightAttrSpan::percentblock,
    &VXGameFightAttrSpan::percentavoidblock,
};

VXGameFightAttrSpan operator+(const VXGameFightAttrSpan& left, const VXGameFightAttrSpan& right);
// Attributes that the record does not carry give 0.
VXGameFightAttrSpan operator-(const vx::obj_fightspan& record, const VXGameFightAttrSpan& span);
// Raises each attribute by a percentage.
VXGameFightAttrSpan operator*(const VXGameFightAttrSpan& span, const VXGameFightAttrSpan& percentages);
VXGameFightAttrSpan operator*(const VXGameFightAttrSpan& span, int percentage);
