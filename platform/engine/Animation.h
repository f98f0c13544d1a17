#pragma once

// Frames that a sprite shows one after another:
//     sprite->runAction(act::repeatForever(act::animate(Animation::create(frames, 0.1f))));

#include "engine/Action.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteFrame;

class Animation : public Object {
public:
    // Null frames are left out.
    Animation(const std::vector<SpriteFrame*>& frames, float secondsPerFrame);
    static Animation* create(const std::vector<SpriteFrame*>& frames, float secondsPerFrame);

    const std::vector<Ref<SpriteFrame>>& frames() const { return frames_; }
    float secondsPerFrame() const { return secondsPerFrame_; }
    float duration() const { return secondsPerFrame_ * frames_.size(); }

private:
    std::vector<Ref<SpriteFrame>> frames_;
    float secondsPerFrame_;
};

// Animations kept by name.
class AnimationCache {
public:
    void add(std::string_view name, Animation* animation) { animations_[std::string(name)] = animation; }
    Animation* find(std::string_view name) const;
    void remove(std::string_view name) { animations_.erase(std::string(name)); }
    void clear() { animations_.clear(); }

private:
    std::map<std::string, Ref<Animation>, std::less<>> animations_;
};

AnimationCache& animationCache();

namespace act {

// Plays the frames once on a sprite; the last one stays. Without frames it ends at once.
Action* animate(Animation* animation);
Action* animate(const std::vector<SpriteFrame*>& frames, float secondsPerFrame);

} // namespace act
} // namespace engine
