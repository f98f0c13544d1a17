#include "engine/DrawNode.h"

#include <algorithm>

namespace engine {
namespace {

using Triangle = std::array<Vec2, 3>;

// Positive when the way from a over b to c bends left.
float bend(Vec2 a, Vec2 b, Vec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool runsClockwise(const std::vector<Vec2>& corners)
{
    float doubledArea = 0;
    for (std::size_t i = 2; i < corners.size(); ++i)
        doubledArea += bend(corners[0], corners[i - 1], corners[i]);
    return doubledArea < 0;
}

Triangle triangleAt(const std::vector<Vec2>& corners, std::size_t index)
{
    const std::size_t count = corners.size();
    return {corners[(index + count - 1) % count], corners[index], corners[(index + 1) % count]};
}

// An ear is a convex corner whose triangle holds no other corner, so that it can be cut off.
bool isEar(const Triangle& triangle, const std::vector<Vec2>& corners)
{
    const auto& [a, b, c] = triangle;
    return bend(a, b, c) >= 0 && std::ranges::none_of(corners, [&](Vec2 p) {
               return p != a && p != b && p != c && bend(a, b, p) >= 0 && bend(b, c, p) >= 0 && bend(c, a, p) >= 0;
           });
}

// A shape that crosses itself may have no ear; then any corner serves.
std::size_t findEar(const std::vector<Vec2>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (isEar(triangleAt(corners, i), corners))
            return i;
    return 0;
}

} // namespace

void DrawNode::addLine(Vec2 from, Vec2 to, Color color, float width)
{
    addQuad(makeLine(from, to, color, width));
}

void DrawNode::addRect(const Rect& area, Color color)
{
    addQuad(makeQuad(area, color));
}

void DrawNode::addQuad(const Quad& quad)
{
    triangles_.insert(triangles_.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
}

void DrawNode::addPolygon(std::vector<Vec2> corners, Color color)
{
    if (runsClockwise(corners))
        std::ranges::reverse(corners);
    while (corners.size() >= 3) {
        const std::size_t ear = findEar(corners);
        for (const Vec2 corner : triangleAt(corners, ear))
            triangles_.push_back({corner, {}, color});
        corners.erase(corners.begin() + ear);
    }
}

void DrawNode::draw(Renderer& renderer, const Transform& toWorld)
{
    const Color tint = shownColor();
    std::vector<Vertex> tinted = triangles_;
    for (Vertex& vertex : tinted)
        vertex.color = vertex.color * tint;
    renderer.drawTriangles({}, tinted, toWorld);
}

} // namespace engine
