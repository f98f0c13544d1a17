#pragma once

// What an emitter's file says. docs/effects.md lists the keys.

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <array>
#include <optional>
#include <string_view>

namespace engine {

class PropertyList;
class Texture;

struct EmitterRecipe {
    // Nothing, and one log line, when the dictionary describes no emitter or its picture is missing.
    static std::optional<EmitterRecipe> read(const PropertyList& dictionary, std::string_view fileName);

    // A value that differs from particle to particle by up to `variance` either way.
    struct Spread {
        float middle = 0;
        float variance = 0;
    };
    using ColorSpread = std::array<Spread, 4>;

    Ref<Texture> texture;
    bool additive = false;
    int capacity = 0;
    float rate = 0;
    float delay = 0;
    float duration = 0; // Negative: for ever.
    Vec2 position;
    Vec2 positionVariance;
    Spread life, angle;
    Spread startSize, endSize; // A negative end size keeps the start size.
    Spread startSpin, endSpin;
    ColorSpread startColor, endColor;

    bool radiusMode = false;
    Vec2 gravity;
    Spread speed, radialAcceleration, tangentialAcceleration;
    Spread startRadius, endRadius, turnRate;
};

} // namespace engine
