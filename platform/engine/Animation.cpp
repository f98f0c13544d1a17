/*
 * Plays a list of frames on a sprite as a timed action and keeps named animations in a
 * process-wide cache. Both forms of act::animate end in an Animate action, whose length is the
 * animation's duration. On each update the action turns its progress into a frame index, and it
 * holds a Ref to the animation for as long as it exists.
 */
#include "engine/Animation.h"

#include "engine/Sprite.h"

#include <algorithm>

namespace engine {
namespace {

class Animate : public IntervalAction {
public:
    explicit Animate(Animation& animation) : IntervalAction(animation.duration()), animation_(&animation) {}

    Action* reverse() override
    {
        const auto& frames = animation_->frames();
        return act::animate({frames.rbegin(), frames.rend()}, animation_->secondsPerFrame());
    }

private:
    void update(float progress) override
    {
        const auto& frames = animation_->frames();
        auto* sprite = dynamic_cast<Sprite*>(&target());
        if (!sprite || frames.empty())
            return;
        // With 4 frames, progress 0.5 gives index 2. Progress 1 gives 4, which is capped to 3 so
        // that the last frame stays; the empty check above keeps size() - 1 from wrapping.
        SpriteFrame* due = frames[std::min(static_cast<std::size_t>(progress * frames.size()), frames.size() - 1)];
        if (sprite->frame() != due)
            sprite->setFrame(due);
    }

    Ref<Animation> animation_;
};

} // namespace

Animation::Animation(const std::vector<SpriteFrame*>& frames, float secondsPerFrame) : secondsPerFrame_(secondsPerFrame)
{
    for (SpriteFrame* frame : frames)
        if (frame)
            frames_.emplace_back(frame);
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float secondsPerFrame)
{
    return make<Animation>(frames, secondsPerFrame);
}

Animation* AnimationCache::find(std::string_view name) const
{
    const auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second.get();
}

AnimationCache& animationCache()
{
    // Never destroyed, like the textures that its frames show.
    static auto* instance = new AnimationCache;
    return *instance;
}

Action* act::animate(Animation* animation)
{
    // Null becomes an animation with no frames and a duration of zero.
    return make<Animate>(animation ? *animation : *Animation::create({}, 0));
}

Action* act::animate(const std::vector<SpriteFrame*>& frames, float secondsPerFrame)
{
    return animate(Animation::create(frames, secondsPerFrame));
}

} // namespace engine
