/*
 * Scene changes are recorded first and carried out later: the calls edit a stack and put what they
 * take off into a dropped list, and the next tick, or a reset, brings the stage in line with both.
 * A tick swaps scenes before it runs the scheduler, so timers already find the new scene on stage.
 * Touch positions are mapped back through the same viewport that centres the design area in the
 * frame.
 */
#include "engine/Director.h"

#include "engine/Animation.h"
#include "engine/Environment.h"
#include "engine/GlyphAtlas.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

void Director::pushScene(Scene* scene)
{
    if (scene)
        stack_.emplace_back(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    dropTopScene();
    pushScene(scene);
}

void Director::popScene()
{
    dropTopScene();
    if (stack_.empty())
        end();
}

void Director::popToRootScene()
{
    while (stack_.size() > 1)
        dropTopScene();
}

void Director::dropTopScene()
{
    if (stack_.empty())
        return;
    // Holds the scene until applySceneChanges, so that it can be popped from within its own code.
    dropped_.push_back(stack_.back());
    stack_.pop_back();
}

// The scenes that go are destroyed, the upper ones first, before the one that comes is entered.
void Director::applySceneChanges()
{
    if (running_ && running_ != topScene()) {
        touches_.cancelAll();
        running_->leaveStage();
        running_.reset();
    }
    // The member is emptied before the walk, so a cleanup or destructor that drops another scene
    // adds to a fresh list, not to the one being walked.
    for (auto& scene : std::exchange(dropped_, {})) {
        // A scene dropped and pushed again in the same frame is still in use and must not be
        // cleaned up.
        if (std::ranges::find(stack_, scene.get(), &Ref<Scene>::get) == stack_.end())
            scene->cleanup();
        scene.reset();
    }
    if (!running_ && topScene()) {
        running_ = topScene();
        running_->enterStage();
        running_->finishEntering();
    }
}

void Director::tick(float seconds)
{
    if (!animating_)
        return;
    ++frameCount_;
    environment::advanceFixedClock(seconds);
    drainPool();
    applySceneChanges();
    scheduler().tick(seconds);
    drainPool();
}

void Director::draw(Renderer& renderer)
{
    if (running_)
        running_->visit(renderer, {});
}

void Director::reset()
{
    touches_.cancelAll();
    drainPool();
    // A destructor may itself ask for another scene.
    while (running_ || !stack_.empty() || !dropped_.empty()) {
        while (!stack_.empty())
            dropTopScene();
        applySceneChanges();
        drainPool();
    }
    scheduler().dropPosted();
    animationCache().clear();
    frameCache().clear();
    textureCache().clear();
    glyphAtlas().clear();
    drainPool();

    frameCount_ = 0;
    animating_ = true;
    ended_ = false;
    frameSize_ = kDefaultFrame;
    designSize_ = {};
}

Rect Director::viewport() const
{
    const Size design = designSize();
    // A 960 x 640 design in a 1280 x 720 frame scales by min(1.333, 1.125), so it shows as 1080 x
    // 720 with 100 pixels free on either side.
    const Size shown = design * std::min(frameSize_.width / design.width, frameSize_.height / design.height);
    return {(frameSize_ - shown).center(), shown};
}

Vec2 Director::frameToDesign(Vec2 pixel) const
{
    const Rect shown = viewport();
    const Vec2 fromBottom{pixel.x, frameSize_.height - pixel.y};
    return (fromBottom - shown.origin()) * (designSize().width / shown.width);
}

void Director::pressBackKey()
{
    // A weak copy, because a handler may add or remove listeners or destroy a layer. The check
    // against the live list then skips those that are gone.
    const std::vector<WeakRef<Layer>> listeners(backKeyListeners_.begin(), backKeyListeners_.end());
    for (const auto& listener : listeners) {
        const Ref<Layer> layer = listener.get();
        if (std::ranges::count(backKeyListeners_, layer.get()) > 0)
            layer->keyBackClicked();
    }
}

void Director::addBackKeyListener(Layer& layer)
{
    removeBackKeyListener(layer);
    backKeyListeners_.push_back(&layer);
}

void Director::removeBackKeyListener(Layer& layer)
{
    std::erase(backKeyListeners_, &layer);
}

Director& director()
{
    // Never destroyed: nodes held by other statics still take themselves off it.
    static auto* instance = new Director;
    return *instance;
}

} // namespace engine
