#pragma once

// The direction in which a figure faces: one of eight while it walks, and the same plus 8 while it stands.

#include "engine/Geometry.h"

namespace facing {

enum : int { kUp, kDown, kLeft, kRight, kDownRight, kUpRight, kDownLeft, kUpLeft, kCount };

constexpr bool isWalking(int direction)
{
    return direction < kCount;
}

constexpr int standing(int direction)
{
    return isWalking(direction) ? direction + kCount : direction;
}

inline constexpr int kAtRest = standing(kDown);

// The walking direction from one point to another. A move of no length faces left.
int between(engine::Vec2 from, engine::Vec2 to);

} // namespace facing
