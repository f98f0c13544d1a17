#pragma once

// A node that shows the lines and filled shapes added to it.

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <vector>

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create() { return make<DrawNode>(); }

    void addLine(Vec2 from, Vec2 to, Color color, float width = 1);
    void addRect(const Rect& area, Color color);
    // The corners may run either way round, and the shape need not be convex.
    void addPolygon(std::vector<Vec2> corners, Color color);
    void clear() { triangles_.clear(); }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void addQuad(const Quad& quad);

    std::vector<Vertex> triangles_;
};

} // namespace engine
