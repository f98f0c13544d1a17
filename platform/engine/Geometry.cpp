/*
 * Computes the overlap of two rectangles, the box around a transformed one and the inverse of a
 * transform.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& other) const
{
    // Ranges 0..2 and 5..6 give corner 5 and an extent of 2 - 5 = -3, which is clamped to 0.
    const Vec2 corner{std::max(x, other.x), std::max(y, other.y)};
    return {corner.x, corner.y, std::max(0.f, std::min(right(), other.right()) - corner.x),
            std::max(0.f, std::min(top(), other.top()) - corner.y)};
}

Rect Transform::apply(const Rect& rect) const
{
    const Vec2 origin = apply(rect.origin());
    // The two edges after the transform; their negative parts, as under rotation or mirroring,
    // move the box's corner left or down.
    const Vec2 across{a * rect.width, b * rect.width};
    const Vec2 up{c * rect.height, d * rect.height};
    return {origin.x + std::min(0.f, across.x) + std::min(0.f, up.x),
            origin.y + std::min(0.f, across.y) + std::min(0.f, up.y), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::inverse() const
{
    constexpr float kFarAway = -1e9f;
    const float det = a * d - b * c;
    if (det == 0)
        return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

} // namespace engine
