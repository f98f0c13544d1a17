/*
 * Runs a test inside the real engine with time, randomness and files under the test's control.
 * SetUp makes the temporary folder, fixes the clock and seed, and counts the live objects;
 * TearDown shuts the engine down and compares that count. Each gesture hands its input to the
 * director and then calls the virtual frame, so whatever a derived fixture adds to a frame happens
 * after input as well. Selectors are parsed afresh on each call and searched in the running scene.
 */
#include "support/EngineTest.h"

#include "device/Settings.h"
#include "engine/Director.h"
#include "engine/Drag.h"
#include "engine/EditBox.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Selector.h"
#include "engine/Shutdown.h"
#include "engine/Window.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

using namespace engine;

namespace {

constexpr std::uint32_t kSeed = 1;
constexpr int kFinger = 0;

} // namespace

EngineTest::EngineTest() = default;
EngineTest::~EngineTest() = default;

std::string EngineTest::executableFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

void EngineTest::SetUp()
{
    // mkdtemp replaces the X's in place, so folder holds the real name afterwards. On failure the
    // ASSERT leaves SetUp before anything uses the template name.
    std::string folder = std::filesystem::temp_directory_path() / "vxtest-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    dataFolder_ = folder + "/";
    files::makeFolders(dataFolder_ + "files/");
    files::setRoots(executableFolder() + "pack/", dataFolder_ + "files/");
    files::clearMissing();

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    environment::fixClock(kStartTime);
    environment::fixTimeZone(kTimeZone);
    environment::seedRandom(kSeed);

    // Leftovers of an earlier test go first, so that they are not part of the count that TearDown
    // compares with.
    shutDown();
    liveAtStart_ = Object::liveCount();
}

void EngineTest::TearDown()
{
    shutDown();
    window_.reset();
    // Not an equality: objects older than the baseline may go during the test.
    EXPECT_LE(Object::liveCount(), liveAtStart_) << "objects outlived the test";

    environment::reset();
    device::settings::reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

Node& EngineTest::stage()
{
    if (!director().topScene())
        director().runScene(Scene::create());
    // A scene handed to runScene may not be running yet; a tick of zero length puts it in place
    // without moving time on.
    if (!director().runningScene())
        director().tick(0);
    return *director().runningScene();
}

void EngineTest::frame()
{
    director().tick(frameSeconds_);
}

void EngineTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void EngineTest::seconds(float seconds)
{
    // Rounds to the nearest whole frame: at 1/60 s, 0.5 gives 30 frames and 0.005 gives none.
    frames(std::lround(seconds / frameSeconds_));
}

void EngineTest::tap(Vec2 point)
{
    director().touches().tap(point);
    frame();
}

void EngineTest::tap(const Node* node)
{
    ASSERT_NE(node, nullptr) << "nothing to tap";
    tap(node->toWorld(node->center()));
}

void EngineTest::tap(std::string_view selector)
{
    SCOPED_TRACE(selector);
    const auto parsed = Selector::parse(selector);
    ASSERT_TRUE(parsed) << "not a selector: " << selector;
    tap(parsed->findToTap(director().runningScene(), director().touches()));
}

void EngineTest::drag(Vec2 from, Vec2 to)
{
    // The step that reports the end leaves the loop without a frame, so the frame below follows
    // it.
    for (Drag gesture(from, to); !gesture.step();)
        frame();
    frame();
}

void EngineTest::press(Vec2 point)
{
    // Kept because release has no point of its own: the touch ends where it last was.
    finger_ = point;
    director().touches().began(kFinger, point);
    frame();
}

void EngineTest::moveTo(Vec2 point)
{
    finger_ = point;
    director().touches().moved(kFinger, point);
    frame();
}

void EngineTest::release()
{
    director().touches().ended(kFinger, finger_);
    frame();
}

void EngineTest::type(std::string_view text)
{
    ASSERT_NE(EditBox::editing(), nullptr) << "no edit box is open";
    EditBox::editing()->enter(text);
    frame();
}

void EngineTest::back()
{
    director().pressBackKey();
    frame();
}

std::vector<Node*> EngineTest::findAll(std::string_view selector) const
{
    const auto parsed = Selector::parse(selector);
    // EXPECT, since ASSERT cannot be used in a function that returns a value; a bad selector then
    // gives an empty list.
    EXPECT_TRUE(parsed) << "not a selector: " << selector;
    return parsed ? parsed->findAll(director().runningScene()) : std::vector<Node*>();
}

Node* EngineTest::find(std::string_view selector) const
{
    const auto found = findAll(selector);
    return found.empty() ? nullptr : found.front();
}

Window& EngineTest::window()
{
    if (!window_)
        window_ = Window::open({.title = "test", .offscreen = true, .vsync = false});
    if (!window_)
        throw std::runtime_error("no offscreen GL context");
    return *window_;
}

Image EngineTest::screenshot()
{
    return window().screenshot();
}

void EngineTest::screenshot(const std::string& pngPath)
{
    EXPECT_TRUE(screenshot().savePng(pngPath)) << pngPath;
}
