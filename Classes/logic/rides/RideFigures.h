#pragma once

// How mounts are drawn, and the readers of the two files that say so.

#include "engine/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SkeletonAtlas;
struct SkeletonData;
} // namespace engine

// A mount's skeleton. It holds textures, so it is made and dropped on the main thread.
struct VXRideSpineData {
    std::string name; // the path without ".atlas" or ".json"
    std::shared_ptr<const engine::SkeletonAtlas> atlas;
    std::shared_ptr<const engine::SkeletonData> skeletonData; // null until it has been read
};

// A skeleton and a particle effect, placed.
struct RideLook {
    std::string skeletonName;
    std::string animationName;
    std::string particleName;
    float scaleX = 1;
    float scaleY = 1;
    engine::Vec2 position;
};

// A mount in the mount panel.
struct VXRideFigureData : RideLook {
    int figureId = 0;
};

// A mount under a rider who faces one way.
struct VXRideDirectionData : RideLook {
    int direction = 0;
    int height = 0; // by which the rider and its labels are raised
};

class VXRideDirection {
public:
    void AddDirectionData(std::string_view line);
    // Whether one record serves every direction.
    bool isSimple() const { return directions_.size() == 1; }
    // Null when there is none.
    const VXRideDirectionData* find(int direction) const;

private:
    std::map<int, VXRideDirectionData> directions_;
};

// Both give their table by figure id. An empty line in the place of a figure ends it.
std::map<int, VXRideFigureData> parseRideFigures(std::string_view content);
std::map<int, VXRideDirection> parseRideDirections(std::string_view content);
