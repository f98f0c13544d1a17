#pragma once

// The ambient effects of one map. Each has a node only while it is in the window.

#include "Scene/map/MapFiles.h"
#include "engine/Node.h"

#include <functional>
#include <map>

namespace engine {
struct SkeletonData;
}

class MapEffects {
public:
    // Adds two nodes to the tile layer: one above what it holds by now, and one below the figures.
    MapEffects(engine::Node& tileLayer, const std::vector<EffectsInfo>& records);

    void showVisible(const std::function<bool(engine::Vec2)>& isInWindow);

private:
    struct Effect {
        bool aboveFigures = false;
        // It shows while one of these is in the window.
        std::vector<engine::Vec2> landmarks;
        std::function<engine::Node*()> create;
        engine::WeakRef<engine::Node> node{};
        bool shown = false;
    };

    Effect describe(const EffectsInfo& record);
    Effect describeWaterfall(const EffectsInfo& record) const;
    engine::Node* createLeaves(const EffectsInfo& record);
    engine::Node* createButterflies(const EffectsInfo& record);
    std::shared_ptr<const engine::SkeletonData> skeletonData(const std::string& atlas, const std::string& json);
    engine::Vec2 topDown(engine::Vec2 point) const { return {point.x, mapHeight_ - point.y}; }

    float mapHeight_;
    engine::Ref<engine::Node> upper_;
    engine::Ref<engine::Node> lower_;
    std::vector<Effect> effects_;
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletons_;
};
