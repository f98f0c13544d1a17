/*
 * Feeds pictures, skeletons and particle files to three loaders and checks which requests are
 * answered and in what order. The delegates append a line to `heard` when they are called, the
 * tests run frames to let the answers arrive, and then the collected lines are compared. A request
 * is tied to its asker through the holder of a LoadListener, so the listener has to live for as
 * long as an answer is wanted.
 */
#include "gamebase/loading/CCCommonDecode.h"
#include "gamebase/loading/CCImageDecode.h"
#include "gamebase/loading/VXGameParticleManager.h"

#include "engine/Files.h"
#include "engine/TextureCache.h"
#include "skeleton/SkeletonAtlas.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

namespace files = engine::files;
using testing::ElementsAre;

namespace {

constexpr const char* kPicture = "commBtn/btn3_n.png";

class Loading : public EngineTest {
protected:
    void TearDown() override
    {
        // The singletons go first, while what EngineTest set up still stands.
        removeAllSingletons();
        EngineTest::TearDown();
    }

    LoadListener pictureListener(std::string name)
    {
        // The name is captured by value because the parameter is gone when the answer comes;
        // `this` is captured as a pointer, so a listener must not outlive the fixture. Success is
        // read from the texture cache at the moment of the call.
        return LoadListener(MakeDelegate([this, name](const CCImageDecodeData& request) {
            heard.push_back(name + (engine::textureCache().find(request.fileName) ? " loaded" : " failed"));
        }));
    }

    static void loadPicture(std::string_view file, VXGameDelegateExt* holder)
    {
        CCImageDecode::shareCCImageDecode()->appendImageData({file, holder});
    }

    LogCapture log;
    std::vector<std::string> heard;
};

TEST_F(Loading, APictureAnswersItsLatestRequestAndOnlyALivingOwner)
{
    const LoadListener first = pictureListener("first");
    const LoadListener second = pictureListener("second");
    loadPicture(kPicture, first.holder());
    // The same file is asked for twice before a frame runs. Only the later request is answered,
    // and the earlier one accounts for the single log line expected below.
    loadPicture(kPicture, second.holder());
    loadPicture("none.png", first.holder());
    // This listener is a temporary and dies at the end of the statement, before the first frame,
    // so "gone" must not turn up in `heard`.
    loadPicture("commBtn/btn3_s.png", pictureListener("gone").holder());
    loadPicture("commBtn/btn3_u.png", nullptr);
    frames(3);

    EXPECT_THAT(heard, ElementsAre("second loaded", "first failed"));
    EXPECT_EQ(log.count("can not find callback function for commBtn/btn3_n.png"), 1);
}

TEST_F(Loading, APictureDelegateMayAskForTheSameFileAgain)
{
    const LoadListener listener(MakeDelegate([this](const CCImageDecodeData& request) {
        // The check has to come before the push_back: `heard` is empty in the first call only, so
        // the file is asked for once more and not without end.
        if (heard.empty())
            loadPicture(request.fileName, request.holder);
        heard.push_back(request.fileName);
    }));
    loadPicture(kPicture, listener.holder());
    frames(4);

    EXPECT_THAT(heard, ElementsAre(kPicture, kPicture));
}

TEST_F(Loading, SkeletonsArriveInOrderAlsoWhenUnreadable)
{
    const LoadListener listener(MakeDelegate([this](CCCommonDecodeData& request) {
        heard.push_back(request.result->fileName + (request.result->skeletonData ? " read" : " null"));
    }));
    const auto atlas = engine::SkeletonAtlas::load("spine/gas.atlas");
    const auto ask = [&](const char* file, VXGameDelegateExt* holder) {
        CCCommonDecode::shareCommonDecode()->appendSpineData({.fileName = file, .holder = holder, .atlas = atlas});
    };

    ask("spine/gas.json", nullptr);
    ask("spine/gas.json", listener.holder());
    ask("spine/none.json", listener.holder());
    // Gives up after 30,000 rounds of at least 1 ms each, so a lost answer ends in a failed
    // comparison after some 30 seconds and not in a hang.
    for (int tries = 0; heard.size() < 2 && tries < 30'000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames();
    }
    // Destroyed before another frame runs, the loader must drop this request without calling the
    // listener: no third line is expected.
    ask("spine/gas.json", listener.holder());
    CCCommonDecode::destroyCCSpineDecode();
    frames();

    EXPECT_THAT(heard, ElementsAre("spine/gas.json read", "spine/none.json null"));
}

TEST_F(Loading, ParticlesAreReadOnceAndPreloadedUpToAnEmptyLine)
{
    const std::string folder = files::writablePath() + "NewParticles/";
    const std::string effect = files::read("NewParticles/ride_trail.p").value();
    files::prependSearchPath(files::writablePath());
    for (const char* file : {"a.p", "b.p", "c.p"})
        files::writePath(folder + file, effect);
    // "missing" has no file and must not stop the reading, while the empty line ends it, so "c" is
    // never preloaded.
    files::writePath(folder + "preload.txt", "a\nmissing\nb\n\nc\n");

    auto& cache = *VXGameParticleManager::getInstance();
    cache.preLoadResource();
    // With the files gone, getParticle can answer for "a" and "b" only from what the preload kept.
    std::filesystem::remove_all(folder);
    frames();

    EXPECT_NE(cache.getParticle("a"), nullptr);
    EXPECT_NE(cache.getParticle("b"), nullptr);
    EXPECT_EQ(cache.getParticle("c"), nullptr);

    files::writePath(folder + "missing.p", effect);
    EXPECT_NE(cache.getParticle("missing"), nullptr) << "a failure is not remembered";
}

} // namespace
