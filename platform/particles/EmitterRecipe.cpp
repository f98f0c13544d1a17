/*
 * Turns one emitter dictionary into an `EmitterRecipe`, the plain values that an emitter runs on.
 * Apart from the capacity, which has its own upper limit, the numbers are clamped as they are
 * read, and the keys of related values are built from a common stem. The capacity is checked
 * before the picture is loaded, so a dictionary without particles loads no texture. An emitter
 * that names no picture gets a small round dot drawn here.
 */
#include "particles/EmitterRecipe.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMostParticles = 5000;

// Light falls off in a straight line from the middle, and all bytes of a pixel get the same value.
// Pixel (7, 7) lies 1.41 / 16 = 0.09 from the middle and gets 232; a corner lies at 1.33, which
// `max` holds at 0.
Texture* makeSoftDot()
{
    constexpr int kSide = 16;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float fromMiddle = Vec2{2 * x + 1 - kSide, 2 * y + 1 - kSide}.length() / kSide;
            const int light = static_cast<int>(255 * std::max(0.f, 1 - fromMiddle));
            std::ranges::fill(image.bytes().subspan((y * kSide + x) * Image::kBytesPerPixel, Image::kBytesPerPixel),
                              light);
        }
    }
    return make<Texture>(std::move(image));
}

Texture* loadTexture(const std::string& name, std::string_view fileName)
{
    if (name.empty())
        return makeSoftDot();
    // A picture next to the emitter's file wins over the bare name: "effects/a.p" with "dot.png"
    // tries "effects/dot.png" first. Without a slash `rfind` gives npos, which wraps to 0 when one
    // is added, so the prefix is empty.
    const std::string beside = std::string(fileName.substr(0, fileName.rfind('/') + 1)) + name;
    return textureCache().load(files::exists(beside) ? beside : name);
}

} // namespace

std::optional<EmitterRecipe> EmitterRecipe::read(const PropertyList& dictionary, std::string_view fileName)
{
    const auto number = [&](const std::string& key) { return std::clamp(dictionary[key].asFloat(), -1e6f, 1e6f); };
    const auto spread = [&](const std::string& key) { return Spread{number(key), number(key + "Variance")}; };
    const auto vector = [&](const std::string& key) { return Vec2{number(key + 'x'), number(key + 'y')}; };
    const auto colors = [&](const std::string& key) {
        // "Variance" stands before the channel here, as in `startColorVarianceRed`, so `spread`
        // cannot build these keys.
        const auto channel = [&](const char* name) {
            return Spread{number(key + name), number(key + "Variance" + name)};
        };
        return ColorSpread{channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
    };

    EmitterRecipe recipe{
        .additive = number("blendFuncDestination") == 1,
        .capacity = std::min(dictionary["maxParticles"].asInt(), kMostParticles),
        .rate = number("emissionRate"),
        .delay = number("delay"),
        .duration = number("duration"),
        .position = vector("sourcePosition"),
        .positionVariance = vector("sourcePositionVariance"),
        .life = spread("particleLifespan"),
        .angle = spread("angle"),
        .startSize = spread("startParticleSize"),
        .endSize = spread("finishParticleSize"),
        .startSpin = spread("rotationStart"),
        .endSpin = spread("rotationEnd"),
        .startColor = colors("startColor"),
        .endColor = colors("finishColor"),
        .radiusMode = number("emitterType") == 1,
        .gravity = vector("gravity"),
        .speed = spread("speed"),
        .radialAcceleration = {number("radialAcceleration"), number("radialAccelVariance")},
        .tangentialAcceleration = {number("tangentialAcceleration"), number("tangentialAccelVariance")},
        .startRadius = spread("maxRadius"),
        .endRadius = spread("minRadius"),
        .turnRate = spread("rotatePerSecond"),
    };
    if (recipe.capacity <= 0) {
        log("{} describes no particles", fileName);
        return std::nullopt;
    }

    constexpr float kShortestLife = 0.01f;
    // Without a rate of its own, the emitter replaces particles as fast as they die: 100 particles
    // that live 2 seconds give 50 a second. The lower limit keeps a life of zero from dividing by
    // zero.
    if (recipe.rate <= 0)
        recipe.rate = recipe.capacity / std::max(recipe.life.middle, kShortestLife);
    recipe.texture = loadTexture(dictionary["textureFileName"].asText(), fileName);
    return recipe.texture ? std::optional(std::move(recipe)) : std::nullopt;
}

} // namespace engine
