#pragma once

// A position of the protocol (vx::obj_point) as a position on the map.

#include "engine/Geometry.h"

template <class Point>
engine::Vec2 toVec2(const Point& point)
{
    return {static_cast<float>(point.point_x()), static_cast<float>(point.point_y())};
}
