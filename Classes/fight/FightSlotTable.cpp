/*
 * Works out all 18 places once, in the constructor. The back column scales with the screen, the
 * other two left columns are fixed steps from it, and the right side is mirrored from the finished
 * left side.
 */
#include "fight/FightSlotTable.h"

namespace {

constexpr float kColumnGap = 145;

} // namespace

FightSlotTable::FightSlotTable(engine::Size visible)
{
    // The back column of the left side, bottom to top, in hundredths of the screen.
    constexpr float kBaseX = 9.5f;
    constexpr float kBaseY = 23.7f;
    constexpr std::array<float, 3> kOffsetX{0, 3, 6};
    constexpr std::array<float, 3> kOffsetY{0, 17.5f, 35};
    for (int row = 0; row < 3; ++row)
        points_[row] = {(kBaseX + kOffsetX[row]) * visible.width / 100,
                        (kBaseY + kOffsetY[row]) * visible.height / 100};

    auto& p = points_;
    p[3] = {p[2].x + kColumnGap, p[2].y};
    p[4] = {p[1].x + kColumnGap, p[1].y};
    p[5] = {p[0].x + kColumnGap, p[0].y};
    p[6] = {p[5].x + kColumnGap, p[0].y};
    p[7] = {p[4].x + kColumnGap, p[1].y};
    p[8] = {p[3].x + kColumnGap, p[2].y};
    // On a screen 1000 wide, slot 0 is at 95 and slot 6 at 385, so slot 17 gets 905 and slot 11
    // gets 615.
    for (int k = 0; k < kSideSlots; ++k)
        p[kSideSlots + k] = {visible.width - p[8 - k].x, p[8 - k].y};
}

engine::Vec2 FightSlotTable::at(int slot) const
{
    return isValid(slot) ? points_[slot] : points_[0];
}
