#pragma once

// Shows a skeleton, with its root at the node's position, and plays its animations. The node's colour and
// opacity apply to all of it; a negative scale mirrors it.

#include "engine/Node.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SkeletonData;

class Skeleton : public Node {
public:
    // Null for a bad or missing file, or for null data. Skeletons of one file share what was read from it, and each
    // keeps its own pose, animation and skin.
    static Skeleton* create(std::string_view jsonName, std::string_view atlasName, float loadScale = 1);
    static Skeleton* create(std::shared_ptr<const SkeletonData> data);
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    ~Skeleton() override;

    // Starts from the beginning. Played once, the last pose stays. False, and no change, for an unknown name.
    bool play(std::string_view animation, bool loop);
    bool isPlaying() const;
    // At time scale 1; 0 for an unknown name.
    float durationOf(std::string_view animation) const;
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // What the skin lacks comes from the skin "default". False for an unknown name.
    bool setSkin(std::string_view name);

    // In the node's space, for the present pose; nothing for an unknown bone.
    std::optional<Vec2> bonePosition(std::string_view name) const;

    void update(float seconds) override;
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    struct Pose;

    // Worked out only when it is looked at.
    const Pose& pose() const;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Pose> pose_;
    std::string animation_;
    std::string skin_;
    float time_ = 0;
    float duration_ = 0;
    float timeScale_ = 1;
    bool loops_ = false;
};

} // namespace engine
