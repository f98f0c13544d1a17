#pragma once

// What "farm/farm.txt" says about the farm map, in map coordinates.

#include "engine/Geometry.h"

#include <array>
#include <string_view>
#include <vector>

struct FarmLayout {
    std::vector<engine::Rect> walkAreas;        // where the animals may go
    std::vector<engine::Rect> transparentAreas; // where they are seen through something
    std::array<engine::Vec2, 20> fishPoints;
    std::array<engine::Vec2, 15> animalPoints;

    static FarmLayout parse(std::string_view text);
};
