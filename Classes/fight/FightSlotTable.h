#pragma once

// Where the 18 fighter slots of a battle stand on a screen of a given size. Slots 0 to 8 are the left side in three
// columns (back 0, 1, 2; middle 5, 4, 3; front 6, 7, 8) and three rows (bottom 0, 5, 6; middle 1, 4, 7; top 2, 3, 8);
// slot 9 + k faces slot 8 - k, so slot i mirrors slot 17 - i.

#include "engine/Geometry.h"

#include <array>

class FightSlotTable {
public:
    static constexpr int kSlots = 18;
    static constexpr int kSideSlots = 9;

    explicit FightSlotTable(engine::Size visible);

    // Slots outside 0..17 give slot 0's place.
    engine::Vec2 at(int slot) const;
    float x(int slot) const { return at(slot).x; }
    float y(int slot) const { return at(slot).y; }

    static bool isValid(int slot) { return slot >= 0 && slot < kSlots; }
    static int sideOf(int slot) { return slot / kSideSlots; }
    // A server's index outside 0..17 has no mirror and stands for itself.
    static int mirrorOf(int slot) { return isValid(slot) ? kSlots - 1 - slot : slot; }

private:
    std::array<engine::Vec2, kSlots> points_{};
};
