#include "engine/Files.h"
#include "particles/ParticleEffect.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <fmt/format.h>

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

    seconds(0.8f);
    ParticleEffect* second = batch->addEffect();
    EXPECT_FALSE(first->isFinished());
    seconds(0.5f);
    EXPECT_TRUE(first->isFinished());
    EXPECT_FALSE(second->isFinished());

    first->start();
    EXPECT_FALSE(first->isFinished());
}

TEST_F(ParticleTest, ABadEffectGivesNullAndOneLogLine)
{
    for (const std::string& content :
         {std::string("<dict><key>emit"), effectOf(""), effectOf(emitter({{"angle", 1}}))}) {
        const LogCapture log;
        EXPECT_EQ(ParticleEffect::create(file(content)), nullptr) << content;
        EXPECT_EQ(log.lines().size(), 1u) << content;
    }
}

} // namespace
