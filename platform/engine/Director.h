#pragma once

// Runs the frames, keeps the stack of scenes and maps the design area onto the window.

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Touch.h"

#include <cstdint>
#include <vector>

namespace engine {

class Layer;
class Renderer;
class Scene;

class Director {
public:
    // Scenes. A change shows at the start of the next frame, and several changes in one frame compose. A
    // covered scene is off stage but keeps its actions and timers.

    // The scene on stage; null before the first frame.
    Scene* runningScene() const { return running_; }
    // The scene that will be on stage in the next frame.
    Scene* topScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    int sceneCount() const { return static_cast<int>(stack_.size()); }
    void runScene(Scene* scene) { pushScene(scene); }
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Popping the last scene ends the program.
    void popScene();
    void popToRootScene();

    // Frames.

    // Changes the scene, runs the scheduler and drains the pool.
    void tick(float seconds);
    void draw(Renderer& renderer);
    std::uint64_t frameCount() const { return frameCount_; }
    // While the animation is stopped, as in the background, `tick` does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Asks the host to leave its loop.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    // Takes every scene down at once and returns to the state before launch.
    void reset();

    // The window. The whole design area is shown, as large as fits, in the middle of the frame.

    // In pixels.
    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    // The frame size until one is set.
    Size designSize() const { return designSize_ == Size{} ? frameSize_ : designSize_; }
    void setDesignSize(Size points) { designSize_ = points; }
    // The pixels that show the design area, counted from the frame's lower-left corner.
    Rect viewport() const;
    // `pixel` counts from the frame's upper-left corner, as window systems do.
    Vec2 frameToDesign(Vec2 pixel) const;

    // Input.

    TouchDispatcher& touches() { return touches_; }
    // Tells every layer on stage that asked for the key, in the order in which they asked.
    void pressBackKey();
    void addBackKeyListener(Layer& layer);
    void removeBackKeyListener(Layer& layer);

private:
    static constexpr Size kDefaultFrame{1280, 720};

    void dropTopScene();
    void applySceneChanges();

    std::vector<Ref<Scene>> stack_;
    std::vector<Ref<Scene>> dropped_;
    Ref<Scene> running_;

    std::uint64_t frameCount_ = 0;
    bool animating_ = true;
    bool ended_ = false;

    Size frameSize_ = kDefaultFrame;
    Size designSize_;

    TouchDispatcher touches_;
    std::vector<Layer*> backKeyListeners_;
};

Director& director();

// The size of the design area: what screens lay themselves out in.
inline Size winSize()
{
    return director().designSize();
}

} // namespace engine
