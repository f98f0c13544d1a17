#pragma once

// A frame as data: what the Renderer collects and the GL device plays.

#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Each level of nested masks owns one bit of the stencil buffer.
struct StencilState {
    std::uint8_t testedBits = 0;
    std::uint8_t expectedBits = 0;
    // Not 0 while a mask is drawn: its pixels set this bit, and leave the colours alone.
    std::uint8_t writtenBit = 0;
    std::optional<float> alphaThreshold;

    bool operator==(const StencilState&) const = default;
};

// Triangles that go out in one draw call.
struct DrawBatch {
    Ref<Texture> texture;
    Blend blend = Blend::Normal;
    bool grey = false;
    std::optional<Rect> scissor;
    StencilState stencil;
    std::uint8_t stencilBitsToClear = 0;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
};

struct DrawList {
    Size size;
    std::vector<Vertex> vertices;
    std::vector<DrawBatch> batches;
};

} // namespace engine
