#pragma once

// The fixture that every other derives from. A test gets a data folder of its own, the built sample pack as its
// package, a fixed clock and seed, and a finger. Frames pass only when it says so, and nothing is drawn unless it
// asks. It fails if an object outlives it. An override of SetUp calls the base first; one of TearDown calls it last.

#include "engine/Geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class Node;
class Window;
} // namespace engine

class EngineTest : public testing::Test {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    // Wednesday, 15 May 2024, noon in the test's time zone.
    static constexpr std::int64_t kStartTime = 1715745600;
    static constexpr int kTimeZone = 8 * 3600;

    EngineTest();
    ~EngineTest() override;

    // Holds the writable path, "files/". Ends in "/".
    const std::string& dataFolder() const { return dataFolder_; }
    static std::string executableFolder();

    // The running scene; an empty one is started when there is none. Starting it takes a frame, which drops the nodes
    // that nothing holds yet, so call this before making any.
    engine::Node& stage();

    void frames(int count = 1);
    void seconds(float seconds);
    // The length of the frames from now on; kFrameSeconds at first.
    void setFrameSeconds(float seconds) { frameSeconds_ = seconds; }

    // Input goes through the real dispatch, in design coordinates, and is followed by one frame.
    void tap(engine::Vec2 point);
    // These two tap the node's centre, and fail the test when there is no node. Of several matches the selector takes
    // the topmost that the tap would reach, as a script's `tap` does (docs/desktop.md).
    void tap(const engine::Node* node);
    void tap(std::string_view selector);
    // Ends at rest, so nothing is flung.
    void drag(engine::Vec2 from, engine::Vec2 to);
    // A touch in pieces.
    void press(engine::Vec2 point);
    void moveTo(engine::Vec2 point);
    void release();
    // Replaces the text of the open edit box and commits it; fails the test when none is open.
    void type(std::string_view text);
    void back();

    // "tag:N", "text:SUBSTRING", "picture:PATH" or "class:NAME", among the visible nodes of the running scene, topmost
    // first.
    std::vector<engine::Node*> findAll(std::string_view selector) const;
    engine::Node* find(std::string_view selector) const;
    template <class T>
    T* find(std::string_view selector) const
    {
        return dynamic_cast<T*>(find(selector));
    }
    bool shows(std::string_view selector) const { return find(selector) != nullptr; }

    // Drawing. The first use opens the offscreen GL context.
    engine::Window& window();
    // The running scene at the design size; row 0 is the top.
    engine::Image screenshot();
    void screenshot(const std::string& pngPath);

protected:
    void SetUp() override;
    void TearDown() override;

    // One frame. A derived fixture may add what else happens in it.
    virtual void frame();

private:
    std::string dataFolder_;
    float frameSeconds_ = kFrameSeconds;
    int liveAtStart_ = 0;
    engine::Vec2 finger_;
    std::unique_ptr<engine::Window> window_;
};
