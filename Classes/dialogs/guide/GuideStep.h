#pragma once

// What a guide shows, and one step of it as read from its text:
// "click tips:(0,-20)(Tap here)" or "time:3 tips:(10,0)(Well done)".

#include "engine/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VXGameGuideGroup;

// A copy of a guide group, which the server's next answer may replace while the guide is shown.
struct GuideScript {
    static GuideScript of(const VXGameGuideGroup& group);
    // Done as soon as it starts, so that an interrupted guide is not shown again.
    void reportFinished() const;

    int id = -1;
    std::vector<int> buttonIds;
    std::vector<std::string> steps;
};

struct GuideStep {
    static constexpr int kUntilTapped = -1;

    struct Tip {
        engine::Vec2 offset;
        std::string text;
    };

    static GuideStep parse(std::string_view text);

    // In seconds, or kUntilTapped. Nothing when the text names no mode, and so keeps that of the step before.
    std::optional<int> waitTime;
    // Nothing when that part is missing or cut short.
    std::optional<Tip> tip;
};
