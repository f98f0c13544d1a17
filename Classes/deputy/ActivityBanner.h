#pragma once

// What the maps of the timed activities, the gang war and the ice trial, use to show how much time is left.

#include "engine/Node.h"
#include "gamebase/Text.h"

#include <functional>

class CCTimeCountDown;

namespace deputy {

// Any map whose id begins with these digits is of that kind.
inline constexpr int kGangWarMode = 304;
inline constexpr int kIceMode = 306;

// From that many seconds to 0, as hours, minutes and seconds.
CCTimeCountDown* createClock(int seconds, float fontSize, engine::Color color, std::function<void()> onEnd);

// Centres the caption and, right of it, the count-down in the box.
void addCaptionedCountDown(engine::Node& box, TextId caption, float fontSize, engine::Color color,
                           CCTimeCountDown& countDown);

// The activity's title over a captioned count-down; anchored at its middle.
engine::Node* createBanner(bool gangWar, TextId caption, CCTimeCountDown& countDown);

} // namespace deputy
