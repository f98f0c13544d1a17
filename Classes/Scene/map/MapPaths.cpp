/*
 * Works out where walks lead and where the camera stands meanwhile. cameraCrossings finds the
 * camera's stop lines for one segment, splitAtCameraLines puts them into a whole path, and
 * cameraOffset turns a point into the map's place in the window. The rest picks facings, shortens
 * paths, draws random points and tests polygons. Nothing is kept between calls, apart from the
 * engine's random numbers.
 */
#include "Scene/map/MapPaths.h"

#include "Scene/map/Facing.h"
#include "engine/Environment.h"

#include <algorithm>
#include <numbers>

using engine::Size;
using engine::Vec2;

namespace {

bool isWithin(float value, float limit)
{
    return value >= 0 && value <= limit;
}

// Negative when `line` lies between the two, and 0 when one of them lies on it.
float sideProduct(float line, float a, float b)
{
    return (line - a) * (line - b);
}

// The lines lie half a window from each map edge: a window 800 wide on a map 2000 wide gives x =
// 400 and x = 1600. The result comes by rows, then columns, and not in walking order.
MapPath cameraCrossings(Vec2 a, Vec2 b, Size window, Size map)
{
    const float columns[] = {window.width / 2, map.width - window.width / 2};
    const float rows[] = {window.height / 2, map.height - window.height / 2};
    MapPath crossings;

    // An upright segment has no slope to divide by, so it is handled apart.
    if (a.x == b.x) {
        for (const float y : rows) {
            if (sideProduct(y, a.y, b.y) < 0 && isWithin(a.x, map.width))
                crossings.emplace_back(a.x, y);
        }
        return crossings;
    }

    const bool level = a.y == b.y;
    const float slope = (b.y - a.y) / (b.x - a.x);
    const float intercept = level ? a.y : (b.x * a.y - a.x * b.y) / (b.x - a.x);
    for (const float y : rows) {
        // A level segment has slope 0, by which the next step would divide.
        if (level || sideProduct(y, a.y, b.y) > 0)
            continue;
        if (const float x = (y - intercept) / slope; x > 0 && x < map.width)
            crossings.emplace_back(x, y);
    }
    for (const float x : columns) {
        if (const float y = slope * x + intercept; sideProduct(x, a.x, b.x) < 0 && isWithin(y, map.height))
            crossings.emplace_back(x, y);
    }
    return crossings;
}

// With a window of 800 and a map of 2000, point 300 gives 0, 1000 gives -600 and 1900 gives -1200,
// so that no strip beyond the map shows.
float cameraOffset(float point, float window, float map)
{
    if (point < window / 2)
        return 0;
    return map - point < window / 2 ? window - map : window / 2 - point;
}

// With a radius of 50 on a map of 1000, 20 becomes 70 and 980 becomes 930, which leaves room for
// the radius on both sides.
float awayFromEdges(float center, int radius, float map)
{
    if (center < radius)
        return center + radius;
    return center > map - radius ? center - radius : center;
}

} // namespace

// Slopes split the circle into sectors, and `up` tells the two opposite ones apart: (100, 20) and
// (-100, -20) both have slope 0.2, but face right and left. Equal points give kLeft.
int facing::between(Vec2 from, Vec2 to)
{
    constexpr float kTan60 = std::numbers::sqrt3_v<float>;
    constexpr float kTan30 = kTan60 / 3;

    const auto [dx, dy] = to - from;
    const bool up = dy > 0;
    if (dx == 0)
        return dy == 0 ? kLeft : up ? kUp : kDown;

    const float slope = dy / dx;
    if (slope > 0 && slope < kTan30)
        return up ? kRight : kLeft;
    if (slope > kTan30 && slope < kTan60)
        return up ? kUpRight : kDownLeft;
    if (std::abs(slope) > kTan60)
        return up ? kUp : kDown;
    if (slope > -kTan60 && slope < -kTan30)
        return up ? kUpLeft : kDownRight;
    // What remains is nearly level: rising it can only lead left, and otherwise dx decides.
    return !up && dx > 0 ? kRight : kLeft;
}

int wholePart(float value)
{
    constexpr float kLimit = 1e9f;
    // Casting a float that does not fit an int is undefined, hence the clamp; NaN would pass
    // through it and is caught first.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

Vec2 wholePart(Vec2 point)
{
    return {wholePart(point.x), wholePart(point.y)};
}

float pathLength(std::span<const Vec2> path)
{
    float length = 0;
    for (std::size_t index = 1; index < path.size(); ++index)
        length += path[index - 1].distanceTo(path[index]);
    return length;
}

// Drops whole segments from the end, then shortens the last one left. Taking 50 from (0,0),
// (100,0), (100,30) drops the 30 and ends the path at (80,0).
bool teamMemberPointOptimization(MapPath& path, float length)
{
    if (path.size() < 2 || pathLength(path) <= length)
        return false;

    float removed = 0;
    const auto lastSegment = [&] { return path[path.size() - 2] - path.back(); };
    // Two points must stay, since lastSegment needs both.
    while (path.size() > 2 && removed + lastSegment().length() < length) {
        removed += lastSegment().length();
        path.pop_back();
    }
    path.back() += lastSegment().normalized() * (length - removed);
    return true;
}

void splitAtCameraLines(MapPath& path, Size window, Size map)
{
    MapPath split;
    for (std::size_t index = 0; index < path.size(); ++index) {
        const Vec2 from = path[index];
        split.push_back(from);
        if (index + 1 == path.size())
            break;
        MapPath crossings = cameraCrossings(from, path[index + 1], window, map);
        // Sorted by distance from the segment's start, or the walk would go back and forth between
        // row and column crossings.
        std::ranges::stable_sort(crossings, {}, [from](Vec2 point) { return from.distanceTo(point); });
        split.insert(split.end(), crossings.begin(), crossings.end());
    }
    path = std::move(split);
}

Vec2 cameraOffset(Vec2 point, Size window, Size map)
{
    return {cameraOffset(point.x, window.width, map.width), cameraOffset(point.y, window.height, map.height)};
}

void seedRandomByClock()
{
    engine::environment::seedRandom(static_cast<std::uint32_t>(engine::nowSeconds()));
}

Vec2 randomPointAround(Vec2 center, int radius, Size map, bool firstDraw)
{
    const int across = engine::randomBelow(radius);
    // Must stay within the radius, or the root below would be of a negative number.
    const int other = firstDraw ? across : engine::randomBelow(radius);
    const float rise = std::sqrt(static_cast<float>(radius * radius - other * other));
    // Odd or even serves as the sign, which saves a draw. A first draw of 30 with radius 50 gives
    // a rise of 40, and lands 30 to the right and 40 below.
    const bool above = (other % 2 == 1) == firstDraw;

    center = wholePart(center);
    return wholePart(Vec2{awayFromEdges(center.x, radius, map.width) + (across % 2 == 1 ? -across : across),
                          awayFromEdges(center.y, radius, map.height) + (above ? rise : -rise)});
}

bool polygonContains(std::span<const Vec2> polygon, Vec2 point)
{
    if (polygon.size() < 3)
        return false;

    bool positive = false;
    bool negative = false;
    // Starting from the last corner includes the edge that closes the polygon.
    Vec2 previous = polygon.back();
    for (const Vec2 corner : polygon) {
        const Vec2 edge = corner - previous;
        // The sign tells the side of the edge. Only mixed signs reject, so the corners may run
        // either way round.
        const float product = (point.x - previous.x) * edge.y - (point.y - previous.y) * edge.x;
        positive |= product > 0;
        negative |= product < 0;
        if (positive && negative)
            return false;
        previous = corner;
    }
    return true;
}
