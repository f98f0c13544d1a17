#pragma once

// The geometry of walks. Map coordinates are pixels from the map's lower-left corner.

#include "engine/Geometry.h"

#include <span>
#include <vector>

using MapPath = std::vector<engine::Vec2>;

// Truncates toward zero, and saturates: a coordinate may come from a server or a file.
int wholePart(float value);
engine::Vec2 wholePart(engine::Vec2 point);

float pathLength(std::span<const engine::Vec2> path);

// Makes the path end that much earlier. False, and no change, unless it is longer than that.
bool teamMemberPointOptimization(MapPath& path, float length);

// Adds a point wherever the path crosses a line at which the camera starts or stops following. Between two points the
// camera then moves evenly.
void splitAtCameraLines(MapPath& path, engine::Size window, engine::Size map);

// Where the map lies while the camera looks at the point.
engine::Vec2 cameraOffset(engine::Vec2 point, engine::Size window, engine::Size map);

void seedRandomByClock();

// A random point at that distance from `center`, which is first moved away from the map's edges. A first draw lies on
// the circle; a later one draws x and y apart.
engine::Vec2 randomPointAround(engine::Vec2 center, int radius, engine::Size map, bool firstDraw);

// Whether the point lies on the same side of every edge, or on one. Meant for convex polygons.
bool polygonContains(std::span<const engine::Vec2> polygon, engine::Vec2 point);
