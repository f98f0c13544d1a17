// The title above a figure on the map: a picture and, for a few titles, an animation over it.
#pragma once

#include "engine/Sprite.h"

#include <memory>

namespace engine {
struct SkeletonData;
}

class CCTitleSprWithSpine : public engine::Sprite {
public:
    static constexpr int kSkeletonTag = 123;

    // Null for 0, for an unknown title and when its picture is missing.
    static CCTitleSprWithSpine* create(int titleId);
    // The skeleton that all titles share. It is read again once nobody holds it, so the own figure keeps it.
    static std::shared_ptr<const engine::SkeletonData> skeletonData();
    int titleId() const { return titleId_; }

    void onEnter() override;
    void onExit() override;

private:
    bool initSelf(int titleId);
    void setSpine();

    int titleId_ = 0;
};
