/*
 * Checks emitters and effects built from small property lists that the tests write to disk. One
 * fixture looks at counts and lifetimes; the other draws a single white square and compares a text
 * sketch with one letter for each cell of 10 points. Sketch rows run downwards while y grows
 * upwards, so a particle at (15, 15) is a W in column 1 of row 2, counted from 0.
 */
#include "engine/Files.h"
#include "particles/ParticleEffect.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/PixelTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace engine;

namespace {

std::string emitter(std::initializer_list<std::pair<const char*, double>> values)
{
    std::string xml = "<dict>";
    for (const auto& [key, value] : values)
        xml += fmt::format("<key>{}</key><real>{}</real>", key, value);
    return xml + "</dict>";
}

std::string effectOf(const std::string& emitters)
{
    return "<dict><key>emitters</key><array>" + emitters + "</array></dict>";
}

class ParticleTest : public EngineTest {
protected:
    static const char* file(const std::string& content)
    {
        // Put in front so that this sample is found first. The next call overwrites the file, so
        // an effect must be created before then.
        files::prependSearchPath(files::writablePath());
        files::writePath(files::writablePath() + "sample", "<plist>" + content + "</plist>");
        return "sample";
    }
};

TEST_F(ParticleTest, AnEmitterKeepsToItsCapacityAndLeavesAfterItsLastParticle)
{
    Node& root = stage();
    const WeakRef<ParticleEmitter> source = root.add(ParticleEmitter::create(
        file(emitter({{"maxParticles", 10}, {"emissionRate", 100}, {"particleLifespan", 1}, {"duration", -1}}))));
    source->setDuration(0.5f);
    source->setRemovesWhenFinished(true);

    // At 100 a second the ten places are full after 0.1 s, and emission ends at 0.5 s. At 0.9 s
    // the particles are still within their one second; the last dies at about 1.1 s, so by 1.2 s
    // the emitter has left the stage and the weak reference is null.
    seconds(0.9f);
    EXPECT_EQ(source->particleCount(), 10);
    seconds(0.3f);
    EXPECT_EQ(source.get(), nullptr);
}

TEST_F(ParticleTest, AnEffectHasFinishedWhenItsLastEmitterHasAndItsCopiesRunApart)
{
    Node& root = stage();
    const std::string early = emitter({{"maxParticles", 5}, {"particleLifespan", 0.2}});
    const std::string late = emitter({{"maxParticles", 5}, {"particleLifespan", 0.2}, {"delay", 1}});
    ParticleBatch* batch = root.add(ParticleBatch::create(ParticleEffect::create(file(effectOf(early + late)))));
    const Ref<ParticleEffect> first = batch->effects().at(0);

    // The late emitter starts at 1 s and its particles last 0.2 s. At 1.3 s the first effect is
    // therefore over, while the second, added at 0.8 s, is 0.5 s old and its late emitter has not
    // begun.
    seconds(0.8f);
    ParticleEffect* second = batch->addEffect();
    EXPECT_FALSE(first->isFinished());
    seconds(0.5f);
    EXPECT_TRUE(first->isFinished());
    EXPECT_FALSE(second->isFinished());

    first->start();
    EXPECT_FALSE(first->isFinished());
}

// One square particle of 10 points that lives long, drawn on a canvas of 100 x 40 in cells of 10.
class ParticleMotion : public PixelTest {
protected:
    using Values = std::initializer_list<std::pair<const char*, double>>;

    std::string recipe(Values values)
    {
        writePicture("dot.png", engine::Image(10, 10, kWhite));
        std::string xml = "<dict><key>textureFileName</key><string>dot.png</string>";
        for (const auto& [key, value] : values)
            xml += fmt::format("<key>{}</key><real>{}</real>", key, value);
        // White at both ends of its life, the particle shows as W whenever the sketch is taken.
        for (const char* key : {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
                                "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha"})
            xml += fmt::format("<key>{}</key><real>1</real>", key);
        return xml + "<key>maxParticles</key><real>1</real><key>particleLifespan</key><real>100</real>"
                     "<key>startParticleSize</key><real>10</real><key>finishParticleSize</key><real>-1</real>"
                     "<key>duration</key><real>-1</real></dict>";
    }

    // Hides the free function of the same name, which returns text. The cases overwrite one file,
    // so a list cached by its name would bring back the motion of the case before.
    ParticleEmitter* emitter(Values values)
    {
        return ParticleEmitter::create(writeResource("motion.plist", "<plist>" + recipe(values) + "</plist>"));
    }

    ParticleEffect* effect(Values values)
    {
        return ParticleEffect::create(writeResource("motion.p", "<plist><dict><key>emitters</key><array>" +
                                                                    recipe(values) + "</array></dict></plist>"));
    }
};

TEST_F(ParticleMotion, GravityAndRadiusModesMoveTheParticles)
{
    // After one second, speed 20 leads from x 15 to 35, column 3. Gravity 40 lifts by half of 40,
    // from y 15 to 35, the top row. The radius case sits 20 from the source at 90 degrees, which
    // is the same spot.
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, double>> values;
        std::vector<std::string> sketch;
    } cases[] = {
        {"speed along the angle", {{"speed", 20}}, {"..........", "..........", "...W......", ".........."}},
        {"gravity", {{"gravityy", 40}}, {".W........", "..........", "..........", ".........."}},
        {"radius",
         {{"emitterType", 1}, {"maxRadius", 20}, {"minRadius", 20}, {"angle", 90}},
         {".W........", "..........", "..........", ".........."}},
    };
    for (const auto& motion : cases) {
        SCOPED_TRACE(motion.name);
        Node* source = stage().add(emitter(motion.values));
        ASSERT_NE(source, nullptr);
        source->setPosition({15, 15});
        seconds(1);
        EXPECT_EQ(sketchOf(stage(), {100, 40}, 10), motion.sketch);
        source->removeFromParent();
    }
}

TEST_F(ParticleMotion, TheSpaceSaysWhatAParticleMovesWith)
{
    using enum ParticleSpace;
    // The particle is born at x 15, and either move brings the source to x 55. Column 1 means that
    // the particle stayed, column 5 that it came along: Free stays both times, Relative follows
    // the parent alone, and Attached follows either.
    const struct {
        ParticleSpace space;
        bool movesParent;
        int column;
    } cases[] = {{Free, false, 1},    {Free, true, 1},      {Relative, false, 1},
                 {Relative, true, 5}, {Attached, false, 5}, {Attached, true, 5}};
    for (const auto& [space, movesParent, column] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(space) << movesParent);
        Node* parent = stage().add(Node::create());
        auto* source = parent->add(emitter({}));
        source->setSpace(space);
        source->setPosition({15, 15});
        // The particle has to be born before the move, or it would start out at the new place.
        frames();
        (movesParent ? static_cast<Node*>(parent) : source)->setX(movesParent ? 40 : 55);
        frames();
        std::string row(10, '.');
        row[column] = 'W';
        EXPECT_EQ(sketchOf(stage(), {100, 40}, 10).at(2), row);
        parent->removeFromParent();
    }
}

TEST_F(ParticleMotion, AFlippedEffectSendsItsParticlesTheOtherWay)
{
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        // From x 50, 33 points lead to 83, column 8, or mirrored to 17, column 1.
        ParticleEffect* shown = stage().add(effect({{"speed", 33}}));
        ASSERT_NE(shown, nullptr);
        shown->setPosition({50, 15});
        shown->setFlippedX(flipped);
        seconds(1);
        EXPECT_EQ(sketchOf(stage(), {100, 40}, 10).at(2), flipped ? ".W........" : "........W.");
        shown->removeFromParent();
    }
}

TEST_F(ParticleTest, ABadEffectGivesNullAndOneLogLine)
{
    // The contents are text that breaks off, an effect without emitters, and an emitter with
    // nothing but an angle. The log is captured anew for each, so a fault reported twice would
    // show.
    for (const std::string& content :
         {std::string("<dict><key>emit"), effectOf(""), effectOf(emitter({{"angle", 1}}))}) {
        const LogCapture log;
        EXPECT_EQ(ParticleEffect::create(file(content)), nullptr) << content;
        EXPECT_EQ(log.lines().size(), 1u) << content;
    }
}

} // namespace
