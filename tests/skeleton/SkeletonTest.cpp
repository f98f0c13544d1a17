#include "skeleton/Skeleton.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/PixelTest.h"
#include "support/ProcessorTime.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr std::string_view kAtlas = "\nrig.png\nformat: RGBA8888\nhand\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n";
constexpr std::string_view kJson = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 10}, {"name": "tip", "parent": "arm", "x": 20}],
  "slots": [{"name": "hand", "bone": "tip", "attachment": "hand"}],
  "skins": {"default": {"hand": {"hand": {"width": 8, "height": 8}}}},
  "animations": {
    "raise": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 90}]}}},
    "jerk": {"bones": {"arm": {"translate": [{"time": 0, "curve": "stepped"}, {"time": 1, "x": 8, "curve": [1, 0, 1, 0]},
                                             {"time": 2, "x": 16}]}}}}})";

class SkeletonTest : public EngineTest {
protected:
    Skeleton* load(std::string_view json, std::string_view atlas = kAtlas, float scale = 1)
    {
        const std::string folder = files::writablePath();
        files::prependSearchPath(folder);
        files::writePath(folder + "rig/rig.json", json);
        files::writePath(folder + "rig/rig.atlas", atlas);
        Image(8, 8, kRed).savePng(folder + "rig/rig.png");
        return Skeleton::create("rig/rig.json", "rig/rig.atlas", scale);
    }

    static float missBy(const Skeleton& skeleton, Vec2 expected)
    {
        return skeleton.bonePosition("tip")->distanceTo(expected);
    }
};

TEST_F(SkeletonTest, PlaysOnceAtItsTimeScaleAndKeepsTheLastPose)
{
    Node& root = stage();
    Skeleton* skeleton = root.add(load(kJson, kAtlas, 2));
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->durationOf("raise"), 2);
    EXPECT_FALSE(skeleton->play("unknown", false));

    skeleton->play("raise", false);
    skeleton->setTimeScale(2);
    director().tick(0.5f);
    EXPECT_LT(missBy(*skeleton, {28.28, 48.28}), 0.01);
    director().tick(9);
    EXPECT_LT(missBy(*skeleton, {0, 60}), 0.01);
    EXPECT_FALSE(skeleton->isPlaying());
}

TEST_F(SkeletonTest, FollowsCurvesAndLoops)
{
    Node& root = stage();
    Skeleton* skeleton = root.add(load(kJson));
    skeleton->play("jerk", true);
    director().tick(0.9f);
    EXPECT_LT(missBy(*skeleton, {20, 10}), 0.01);
    director().tick(0.975f);
    EXPECT_LT(missBy(*skeleton, {29, 10}), 0.01);
    director().tick(0.5f);
    EXPECT_LT(missBy(*skeleton, {20, 10}), 0.01);
}

TEST_F(SkeletonTest, ABadFileGivesNullAndOneLogLine)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {kJson.substr(0, 200), kAtlas},
        {R"({"bones": [{"name": "a", "parent": "a"}]})", kAtlas},
        {R"({"bones": 3, "slots": [{"bone": "none"}]})", kAtlas},
        {kJson, "\nrig.png\nfoot\n  size: 8, 8\n"},
        {kJson, kAtlas.substr(0, 40)},
    };
    for (const auto& [json, atlas] : cases) {
        const LogCapture log;
        EXPECT_EQ(load(json, atlas), nullptr) << json << atlas;
        EXPECT_EQ(log.lines().size(), 1u) << json << atlas;
    }
}

TEST_F(SkeletonTest, FiguresOfOneFileReadItOnceAndAnimateApart)
{
    // A file long enough that reading it stands out: a clip of many keys.
    std::string keys;
    for (int i = 0; i < 5'000; ++i)
        keys += fmt::format(R"({}{{"time": {}, "angle": {}}})", i ? "," : "", i * 0.001, i % 90);
    std::string json(kJson);
    json.insert(json.find(R"("raise")"), fmt::format(R"("long": {{"bones": {{"arm": {{"rotate": [{}]}}}}}}, )", keys));

    Node& root = stage();
    const double start = threadSeconds();
    Skeleton* first = root.add(load(json));
    const double firstTook = threadSeconds() - start;
    ASSERT_TRUE(first);
    std::vector<Skeleton*> more;
    const double moreStart = threadSeconds();
    for (int i = 0; i < 100; ++i)
        more.push_back(root.add(Skeleton::create("rig/rig.json", "rig/rig.atlas")));
    const double moreTook = threadSeconds() - moreStart;
    ASSERT_TRUE(std::ranges::all_of(more, [](const Skeleton* skeleton) { return skeleton != nullptr; }));
    EXPECT_LT(moreTook, 10 * firstTook) << "the first figure took " << firstTook << " s, 100 more " << moreTook << " s";

    Skeleton& second = *more.front();
    first->play("raise", false);
    director().tick(1);
    EXPECT_LT(missBy(*first, {14.14, 24.14}), 0.01);
    EXPECT_LT(missBy(second, {20, 10}), 0.01);
    EXPECT_FALSE(second.isPlaying());
    second.play("jerk", false);
    director().tick(1);
    EXPECT_LT(missBy(*first, {0, 30}), 0.01);
    EXPECT_LT(missBy(second, {28, 10}), 0.01);

    // A file written again is read again, and what was read before stays with the figures made of it.
    Skeleton* rewritten = root.add(load(kJson));
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->durationOf("long"), 0);
    EXPECT_FLOAT_EQ(second.durationOf("long"), 4.999f);
}

TEST_F(SkeletonTest, AFileThatFailsFailsOnEveryCall)
{
    for (int call = 0; call < 2; ++call) {
        const LogCapture log;
        EXPECT_EQ(load(kJson.substr(0, 200)), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(Skeleton::create("rig/none.json", "rig/rig.atlas"), nullptr);
}

// One slot whose picture is red on its left half and green on its right, 4 points right of the root; the skin
// "alt" dresses it in blue.
constexpr std::string_view kDressedAtlas =
    "\nrig.png\nformat: RGBA8888\nhand\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n"
    "blue\n  rotate: false\n  xy: 8, 0\n  size: 8, 8\n";
constexpr std::string_view kDressedJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "hand", "bone": "root", "attachment": "hand"}],
  "skins": {"default": {"hand": {"hand": {"x": 4, "width": 8, "height": 8}}},
            "alt": {"hand": {"hand": {"path": "blue", "x": 4, "width": 8, "height": 8}}}},
  "animations": {"fade": {"slots": {"hand": {"color": [{"time": 0, "color": "ffffffff"},
                                                       {"time": 1, "color": "ffffff00"}]}}}}})";

class SkeletonLooks : public PixelTest {
protected:
    Skeleton* dressed()
    {
        writePicture("rig.png", sketch(std::vector<std::string>(8, "RRRRGGGGBBBBBBBB")));
        writeResource("rig.atlas", kDressedAtlas);
        writeResource("rig.json", kDressedJson);
        auto* skeleton = Skeleton::create("rig.json", "rig.atlas");
        if (skeleton)
            skeleton->setPosition({8, 8});
        return skeleton;
    }
};

TEST_F(SkeletonLooks, SkinsMirroringOpacityAndSlotColoursChangeWhatIsDrawn)
{
    const struct {
        const char* name;
        std::function<void(Skeleton&)> change;
        std::string row;
    } cases[] = {
        {"as set up", [](Skeleton&) {}, "..RG"},
        {"in another skin", [](Skeleton& skeleton) { EXPECT_TRUE(skeleton.setSkin("alt")); }, "..BB"},
        {"mirrored", [](Skeleton& skeleton) { skeleton.setScaleX(-1); }, "GR.."},
        {"transparent", [](Skeleton& skeleton) { skeleton.setOpacity(0); }, "...."},
        {"faded by its slot", [](Skeleton& skeleton) { skeleton.play("fade", false); }, "...."},
    };
    for (const auto& look : cases) {
        SCOPED_TRACE(look.name);
        Skeleton* skeleton = stage().add(dressed());
        ASSERT_NE(skeleton, nullptr);
        look.change(*skeleton);
        seconds(1.1f);
        EXPECT_EQ(sketchOf(stage(), {16, 16}, 4), (std::vector<std::string>{"....", look.row, look.row, "...."}));
        skeleton->removeFromParent();
    }
}

} // namespace
