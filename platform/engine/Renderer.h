#pragma once

// What nodes draw with. It collects one frame's triangles in world coordinates, drops those that cannot be seen and
// joins neighbours of the same material into one draw call. It touches no GL: the Window plays what it collected.

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Node;
class Texture;
struct DrawList;

enum class Blend { Normal, Additive, Multiply, Screen, Opaque };

struct Material {
    Texture* texture = nullptr; // Null draws the vertex colours alone.
    Blend blend = Blend::Normal;
    bool grey = false;
};

struct Vertex {
    Vec2 position;
    Vec2 uv;     // (0, 0) is the texture's top-left corner, (1, 1) its bottom-right.
    Color color; // Multiplies the texture. Not premultiplied.
};

// Corners in order around the edge: bottom-left, bottom-right, top-right, top-left.
using Quad = std::array<Vertex, 4>;

// A quad over `area` that shows the part `uv` of a texture (given from its top-left corner) upright.
Quad makeQuad(const Rect& area, Color color, const Rect& uv = {0, 0, 1, 1});
Quad makeLine(Vec2 from, Vec2 to, Color color, float width = 1);

struct MaskOptions {
    bool inverted = false;
    // Only pixels of the mask with more alpha than this count. At 1 the test is off and its whole shape counts.
    float alphaThreshold = 1;
};

// A run of triangles of the frame and the node that drew it, for a tool that looks at a frame as a player does.
struct DrawnPiece {
    const Node* node = nullptr;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    // Where it can show: the scissor, cut down to the shapes of the masks that it is drawn through.
    Rect limit;
    // A mask's shape, which shows nothing itself.
    bool isMask = false;
};

class Renderer {
public:
    explicit Renderer(Size viewSize, float pixelsPerPoint = 1);
    ~Renderer();

    // `world` takes the positions to world coordinates.
    void drawQuad(const Material& material, const Quad& quad, const Transform& world = {});
    void drawQuads(const Material& material, std::span<const Quad> quads, const Transform& world = {});
    void drawTriangles(const Material& material, std::span<const Vertex> vertices, const Transform& world = {});
    void fillRect(const Rect& area, Color color, const Transform& world = {});
    void drawLine(Vec2 from, Vec2 to, Color color, const Transform& world = {}, float width = 1);

    // Limits drawing to a world rectangle, within the limits already in force, until the matching pop.
    void pushScissor(const Rect& worldArea);
    void popScissor();

    // Shows what `content` draws only where `mask` draws. Masks nest eight deep.
    void drawMasked(const std::function<void()>& mask, const std::function<void()>& content, MaskOptions options = {});

    // Whether any of a rectangle may be seen; lets a node skip work for what is off screen.
    bool isVisible(const Rect& area, const Transform& world = {}) const;
    float pixelsPerPoint() const { return pixelsPerPoint_; }

    int drawCalls() const;
    const DrawList& drawList() const;

    // When on, every run of triangles is remembered with the node that was drawing then; nodes say who they are
    // before they draw.
    void keepPieces(bool keep);
    void setDrawer(const Node* node) { drawer_ = node; }
    const std::vector<DrawnPiece>& pieces() const;

private:
    struct State;

    void append(const Material& material, std::span<const Vertex> triangles);
    void chooseBatch(const Material& material);
    void keepPiece(std::span<const Vertex> triangles, std::size_t firstVertex);

    float pixelsPerPoint_;
    std::unique_ptr<State> state_;
    const Node* drawer_ = nullptr;
};

} // namespace engine
