/*
 * Creates, moves and draws the particles of one emitter. Each update moves the living particles,
 * drops those whose life is over, and then emits new ones into the places left. A particle draws
 * its random values once, at birth; after that its size, spin and colour follow from its age,
 * while its offset is either stepped by velocity or computed from an angle and a radius. Drawing
 * converts each birthplace into the emitter's current local space, which is how particles can stay
 * behind when the emitter moves.
 */
#include "particles/ParticleEmitter.h"

#include "engine/PropertyList.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

struct Range {
    float from = 0;
    float to = 0;

    float at(float t) const { return from + (to - from) * t; }
};

// Particles are decoration: they draw their own numbers, and leave the game's sequence alone.
float pick(EmitterRecipe::Spread spread)
{
    // One generator serves all emitters, and its default seed gives the same sequence in each run
    // of the program. The draw is stretched to -1 to 1, so a middle of 10 with a variance of 3
    // gives 7 to 13, and a `unit` of 0.25 gives 8.5.
    static std::minstd_rand generator;
    const float unit = static_cast<float>(generator()) / static_cast<float>(std::minstd_rand::max());
    return spread.middle + spread.variance * (2 * unit - 1);
}

Vec2 direction(float degrees)
{
    return {std::cos(toRadians(degrees)), std::sin(toRadians(degrees))};
}

} // namespace

// Velocity and the two accelerations drive a particle outside radius mode; angle, turn rate and
// radius drive it in radius mode. Both sets are filled at birth, and `move` uses one of them.
struct ParticleEmitter::Particle {
    float age = 0;
    float life = 0;
    Vec2 birthplace; // Where the emitter was, in the space that the particle moves with.
    Vec2 offset;
    Range size;
    Range spin;
    std::array<Range, 4> color;

    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    float angle = 0;
    float turnRate = 0;
    Range radius;
};

ParticleEmitter* ParticleEmitter::create(std::string_view name)
{
    const auto dictionary = PropertyList::load(name);
    auto recipe = dictionary ? EmitterRecipe::read(*dictionary, name) : std::nullopt;
    return recipe ? make<ParticleEmitter>(std::move(*recipe)) : nullptr;
}

ParticleEmitter::ParticleEmitter(EmitterRecipe recipe) : recipe_(std::move(recipe))
{
    setPosition(recipe_.position);
    start();
}

// Defined here because destroying the vector needs the complete `Particle`, which the header only
// declares.
ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::setTexture(Texture* texture)
{
    if (texture)
        recipe_.texture = texture;
}

void ParticleEmitter::start()
{
    particles_.clear();
    emitting_ = true;
    // The delay is counted as negative time: a delay of 0.5 starts at -0.5, and `emit` holds back
    // until the clock reaches 0.
    elapsed_ = -recipe_.delay;
    // One particle is owed from the outset, so the first appears as soon as the delay is over,
    // however low the rate.
    owed_ = 1;
    // After the ordinary updates, which may move the emitter.
    scheduleUpdate(1);
}

int ParticleEmitter::particleCount() const
{
    return static_cast<int>(particles_.size());
}

void ParticleEmitter::update(float seconds)
{
    for (Particle& particle : particles_)
        move(particle, seconds);
    // Must come before `emit`, which counts the living to find the room left. It also drops
    // particles that `move` has just carried past the end of their ranges, before they can be
    // drawn.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (emitting_)
        emit(seconds);
    if (removesWhenFinished_ && isFinished())
        removeFromParent();
}

void ParticleEmitter::emit(float seconds)
{
    elapsed_ += seconds;
    if (elapsed_ < 0)
        return;

    const float room = static_cast<float>(recipe_.capacity - particleCount());
    // Whole particles are made now and the fraction waits for the next step. In the step that ends
    // the delay, only the time after it counts: from -0.2, a step of 0.3 counts 0.1 seconds. The
    // limit of `room` keeps the capacity and stops a full emitter from saving up a burst for
    // later.
    owed_ = std::min(owed_ + recipe_.rate * std::min(seconds, elapsed_), room);
    for (const Vec2 birthplace = originInSpace(); owed_ >= 1; --owed_)
        particles_.push_back(newParticle(birthplace));
    // Tested after emitting, so a duration of 0 still gives one step's worth of particles before
    // it ends.
    emitting_ = recipe_.duration < 0 || elapsed_ < recipe_.duration;
}

ParticleEmitter::Particle ParticleEmitter::newParticle(Vec2 birthplace) const
{
    // `move` and `draw` divide the age by the life, so the life must stay above zero.
    constexpr float kShortestLife = 0.001f;
    // Drawn ahead of the rest because a negative end size reuses this very value, which keeps the
    // size constant.
    const float size = pick(recipe_.startSize);
    const float angle = pick(recipe_.angle);
    Particle particle{
        .life = std::max(pick(recipe_.life), kShortestLife),
        .birthplace = birthplace,
        .offset = {pick({0, recipe_.positionVariance.x}), pick({0, recipe_.positionVariance.y})},
        .size = {size, recipe_.endSize.middle < 0 ? size : pick(recipe_.endSize)},
        .spin = {pick(recipe_.startSpin), pick(recipe_.endSpin)},
        .velocity = direction(angle) * pick(recipe_.speed),
        .radialAcceleration = pick(recipe_.radialAcceleration),
        .tangentialAcceleration = pick(recipe_.tangentialAcceleration),
        .angle = angle,
        .turnRate = pick(recipe_.turnRate),
        .radius = {pick(recipe_.startRadius), pick(recipe_.endRadius)},
    };
    for (std::size_t i = 0; i < particle.color.size(); ++i)
        particle.color[i] = {pick(recipe_.startColor[i]), pick(recipe_.endColor[i])};
    // In radius mode this puts the particle on its circle before it is first drawn, replacing the
    // scattered offset. Otherwise a step of zero seconds changes nothing.
    move(particle, 0);
    return particle;
}

void ParticleEmitter::move(Particle& particle, float seconds) const
{
    particle.age += seconds;
    if (recipe_.radiusMode) {
        particle.angle += particle.turnRate * seconds;
        // The offset is computed afresh rather than added up: with radii from 100 to 0, a particle
        // halfway through its life is 50 from its birthplace.
        particle.offset = direction(particle.angle) * particle.radius.at(particle.age / particle.life);
        return;
    }

    Vec2 acceleration = recipe_.gravity;
    // Radial acceleration points away from the birthplace, and tangential acceleration a quarter
    // turn from that: outward (1, 0) gives (0, 1). With neither set, the normalizing is skipped.
    if (particle.radialAcceleration != 0 || particle.tangentialAcceleration != 0) {
        const Vec2 outward = particle.offset.normalized();
        acceleration += outward * particle.radialAcceleration;
        acceleration += Vec2{-outward.y, outward.x} * particle.tangentialAcceleration;
    }
    // Velocity changes first, so the offset already uses the new one: from rest, an acceleration
    // of -100 over 0.1 seconds gives a velocity of -10 and an offset of -1.
    particle.velocity += acceleration * seconds;
    particle.offset += particle.velocity * seconds;
}

Vec2 ParticleEmitter::originInSpace() const
{
    if (space_ == ParticleSpace::Attached)
        return {};
    return space_ == ParticleSpace::Free ? toWorld({}) : toParentTransform().apply(Vec2{});
}

void ParticleEmitter::draw(Renderer& renderer, const Transform& toWorld)
{
    Transform spaceToLocal;
    if (space_ != ParticleSpace::Attached)
        spaceToLocal = (space_ == ParticleSpace::Free ? toWorldTransform() : toParentTransform()).inverse();
    const Color tint = shownColor();

    std::vector<Quad> quads;
    quads.reserve(particles_.size());
    for (const Particle& particle : particles_) {
        const float t = particle.age / particle.life;
        const auto channel = [&](int i) {
            return static_cast<int>(255 * std::clamp(particle.color[i].at(t), 0.f, 1.f));
        };
        const Vec2 across = direction(-particle.spin.at(t)) * std::max(particle.size.at(t), 0.f);
        // Only the birthplace is converted; the offset is added along the emitter's own axes. If
        // an unturned, unscaled emitter moves from x = 100 to 130, a free particle born at 100
        // gets -30 here and so keeps its place in the world.
        const Vec2 middle = spaceToLocal.apply(particle.birthplace) + particle.offset;
        const Transform placement{across.x, across.y, -across.y, across.x, middle.x, middle.y};

        quads.push_back(makeQuad({-0.5f, -0.5f, 1, 1}, tint * Color{channel(0), channel(1), channel(2), channel(3)}));
        for (Vertex& corner : quads.back())
            corner.position = placement.apply(corner.position);
    }
    renderer.drawQuads({recipe_.texture, recipe_.additive ? Blend::Additive : Blend::Normal}, quads, toWorld);
}

} // namespace engine
