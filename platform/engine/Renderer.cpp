/*
 * Collects the triangles of a frame into a DrawList. The draw calls place their vertices in the
 * world and end in append, which drops what cannot show, lets chooseBatch extend the last batch or
 * open another, and then adds the vertices. Scissors and masks are state that chooseBatch copies
 * into a new batch, so changing them affects later drawing only. With keepPieces on, keepPiece
 * also records where each run may show.
 */
#include "engine/Renderer.h"

#include "engine/DrawList.h"

#include <algorithm>
#include <utility>

namespace engine {

struct Renderer::State {
    DrawList list;
    // The view, then each scissor cut down by those before it.
    std::vector<Rect> limits;
    // What the next triangles write to and test in the stencil; drawMasked changes it and puts it
    // back.
    StencilState stencil;
    // Bits of newly opened masks that no batch has taken over for clearing yet.
    std::uint8_t stencilBitsToClear = 0;
    bool keepsPieces = false;
    std::vector<DrawnPiece> pieces;
    // The area that each stencil bit's mask covers, while pieces are kept.
    std::array<Rect, 8> maskAreas;
};

namespace {

// Whether the box around the vertices reaches into `limit`. A vertex that is not a number counts as nowhere.
bool overlaps(std::span<const Vertex> vertices, const Rect& limit)
{
    const float right = limit.right();
    const float top = limit.top();
    bool pastLeft = false, beforeRight = false, pastBottom = false, beforeTop = false;
    // The four flags together test the bounding box, so a run may pass although none of its
    // triangles reaches the limit. Comparisons with NaN are false and set no flag, and an empty
    // run fails as well.
    for (const Vertex& vertex : vertices) {
        pastLeft |= vertex.position.x > limit.x;
        beforeRight |= vertex.position.x < right;
        pastBottom |= vertex.position.y > limit.y;
        beforeTop |= vertex.position.y < top;
    }
    return pastLeft && beforeRight && pastBottom && beforeTop && !limit.isEmpty();
}

bool allHaveAlpha(std::span<const Vertex> vertices, int alpha)
{
    for (const Vertex& vertex : vertices)
        if (vertex.color.a != alpha)
            return false;
    return true;
}

} // namespace

Quad makeQuad(const Rect& area, Color color, const Rect& uv)
{
    // World y grows upwards but uv y grows downwards, so the bottom corners take uv.top(). With
    // the default uv the bottom-left corner gets (0, 1).
    return {{{{area.x, area.y}, {uv.x, uv.top()}, color},
             {{area.right(), area.y}, {uv.right(), uv.top()}, color},
             {{area.right(), area.top()}, {uv.right(), uv.y}, color},
             {{area.x, area.top()}, {uv.x, uv.y}, color}}};
}

Renderer::Renderer(Size viewSize, float pixelsPerPoint)
    : pixelsPerPoint_(pixelsPerPoint), state_(std::make_unique<State>())
{
    state_->list.size = viewSize;
    // The view stays at the bottom of the stack, so limits.back() is valid throughout; popScissor
    // keeps it there.
    state_->limits.push_back({{}, viewSize});
}

// Defined here because State is incomplete in the header and unique_ptr needs the whole type to
// delete it.
Renderer::~Renderer() = default;

void Renderer::drawQuad(const Material& material, const Quad& quad, const Transform& world)
{
    Quad placed = quad;
    for (Vertex& corner : placed)
        corner.position = world.apply(corner.position);
    // Two triangles that share the diagonal from bottom-left to top-right.
    const Vertex triangles[] = {placed[0], placed[1], placed[2], placed[0], placed[2], placed[3]};
    append(material, triangles);
}

void Renderer::drawQuads(const Material& material, std::span<const Quad> quads, const Transform& world)
{
    for (const Quad& quad : quads)
        drawQuad(material, quad, world);
}

void Renderer::drawTriangles(const Material& material, std::span<const Vertex> vertices, const Transform& world)
{
    // Vertices that do not fill a last triangle are left out: of 8, the first 6 are drawn.
    std::vector<Vertex> placed(vertices.begin(), vertices.end() - vertices.size() % 3);
    for (Vertex& vertex : placed)
        vertex.position = world.apply(vertex.position);
    append(material, placed);
}

void Renderer::fillRect(const Rect& area, Color color, const Transform& world)
{
    drawQuad({}, makeQuad(area, color), world);
}

void Renderer::drawLine(Vec2 from, Vec2 to, Color color, const Transform& world, float width)
{
    // The width is applied before `world`, so a transform that scales also scales the thickness.
    drawQuad({}, makeLine(from, to, color, width), world);
}

Quad makeLine(Vec2 from, Vec2 to, Color color, float width)
{
    const Vec2 along = (to - from).normalized();
    // Half the width to either side. From (0, 0) to (10, 0) with width 2, side is (0, 1) and the
    // corners are (0, -1), (10, -1), (10, 1) and (0, 1), in the order of a Quad.
    const Vec2 side = Vec2{-along.y, along.x} * (width / 2);
    return {{{from - side, {}, color}, {to - side, {}, color}, {to + side, {}, color}, {from + side, {}, color}}};
}

void Renderer::append(const Material& material, std::span<const Vertex> triangles)
{
    // Fully transparent triangles can be dropped when they would show, but not in a mask, where
    // even they may count as shape.
    const bool drawsMask = state_->stencil.writtenBit != 0;
    if (!overlaps(triangles, state_->limits.back()) || (!drawsMask && allHaveAlpha(triangles, 0)))
        return;

    // Blending is the larger part of what a full-screen picture costs without a graphics card.
    Material cheapest = material;
    if (material.blend == Blend::Normal && material.texture && material.texture->isOpaque() &&
        allHaveAlpha(triangles, 255))
        cheapest.blend = Blend::Opaque;
    // Must come before the vertices are added: a new batch notes the present size of the vertex
    // list as its beginning, as keepPiece does for its piece.
    chooseBatch(cheapest);

    DrawList& list = state_->list;
    if (state_->keepsPieces)
        keepPiece(triangles, list.vertices.size());
    list.vertices.insert(list.vertices.end(), triangles.begin(), triangles.end());
    list.batches.back().vertexCount += triangles.size();
}

void Renderer::keepPiece(std::span<const Vertex> triangles, std::size_t firstVertex)
{
    State& state = *state_;
    // There is a first vertex, since append has already dropped empty runs.
    Vec2 low = triangles.front().position;
    Vec2 high = low;
    for (const Vertex& vertex : triangles) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    const Rect drawn{low, Size{high.x - low.x, high.y - low.y}};
    Rect area = state.limits.back();
    for (int level = 0; level < 8; ++level) {
        const int bit = 1 << level;
        Rect& mask = state.maskAreas[level];
        // A mask may be drawn in several runs, so its area grows to the box around them: (0, 0,
        // 10, 10) and (20, 0, 10, 10) give (0, 0, 30, 10).
        if (state.stencil.writtenBit == bit) {
            const Rect before = mask;
            mask = drawn;
            if (!before.isEmpty()) {
                const Vec2 from{std::min(before.x, drawn.x), std::min(before.y, drawn.y)};
                mask = {from, Size{std::max(before.right(), drawn.right()) - from.x,
                                   std::max(before.top(), drawn.top()) - from.y}};
            }
        } else if ((state.stencil.testedBits & state.stencil.expectedBits & bit) != 0) {
            // Only masks that content must lie inside cut the area down. An inverted mask is
            // tested but not expected, and what lies outside its shape cannot be told by this one
            // rectangle.
            area = area.intersection(mask);
        }
    }
    state.pieces.push_back({drawer_, firstVertex, triangles.size(), area, state.stencil.writtenBit != 0});
}

void Renderer::chooseBatch(const Material& material)
{
    DrawList& list = state_->list;
    const auto& limits = state_->limits;
    const StencilState& stencil = state_->stencil;
    std::uint8_t& bitsToClear = state_->stencilBitsToClear;
    const auto scissor = limits.size() > 1 ? std::optional(limits.back()) : std::nullopt;
    // Bits waiting to be cleared force a new batch even if everything else matches, because a
    // batch carries its clearing with it.
    if (!list.batches.empty() && bitsToClear == 0) {
        const DrawBatch& last = list.batches.back();
        if (last.texture.get() == material.texture && last.blend == material.blend && last.grey == material.grey &&
            last.scissor == scissor && last.stencil == stencil)
            return;
    }
    // The exchange hands the waiting bits to this batch alone; clearing them again later would
    // wipe the mask just drawn.
    list.batches.push_back({material.texture, material.blend, material.grey, scissor, stencil,
                            std::exchange(bitsToClear, 0), list.vertices.size()});
}

void Renderer::pushScissor(const Rect& worldArea)
{
    // Storing the intersection means that the innermost entry alone gives the full limit, and
    // popping restores the outer one.
    state_->limits.push_back(state_->limits.back().intersection(worldArea));
}

void Renderer::popScissor()
{
    if (state_->limits.size() > 1)
        state_->limits.pop_back();
}

void Renderer::drawMasked(const std::function<void()>& mask, const std::function<void()>& content, MaskOptions options)
{
    StencilState& stencil = state_->stencil;
    const StencilState outer = stencil;
    // The levels in use own the low bits.
    const std::uint8_t bit = (outer.testedBits | outer.writtenBit) + 1;
    if (bit == 0)
        return content();

    // Masks side by side reuse the same bit, so the earlier shape has to go. If this mask draws
    // nothing visible, the bit waits for the first batch of the content, which then finds no old
    // shape.
    state_->stencilBitsToClear |= bit;
    for (int level = 0; level < 8; ++level)
        if (bit == 1 << level)
            state_->maskAreas[level] = {};
    stencil.writtenBit = bit;
    stencil.alphaThreshold = options.alphaThreshold < 1 ? std::optional(options.alphaThreshold) : std::nullopt;
    mask();

    // Ends the writing of this bit, while the masks around it stay in force for the content.
    stencil = outer;
    stencil.testedBits |= bit;
    // An inverted mask leaves its bit at 0 here, so content shows where the mask did not draw.
    stencil.expectedBits |= options.inverted ? 0 : bit;
    content();
    stencil = outer;
}

bool Renderer::isVisible(const Rect& area, const Transform& world) const
{
    // Looks at the scissors only; an area hidden by a mask still counts as visible.
    return world.apply(area).intersects(state_->limits.back());
}

int Renderer::drawCalls() const
{
    return static_cast<int>(state_->list.batches.size());
}

const DrawList& Renderer::drawList() const
{
    return state_->list;
}

void Renderer::keepPieces(bool keep)
{
    state_->keepsPieces = keep;
}

const std::vector<DrawnPiece>& Renderer::pieces() const
{
    return state_->pieces;
}

} // namespace engine
