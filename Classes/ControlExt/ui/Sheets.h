#pragma once

// Builders for the frames of sprite sheets that are loaded. A missing frame gives an empty node and a log line.

#include "ControlExt/ui/Place.h"
#include "engine/Sprite.h"

#include <string_view>

namespace ui {

engine::Sprite* sheetSprite(Parent parent, std::string_view frame, const Placement& placement = {});
// A nine-slice.
engine::Node* sheetPanel(Parent parent, std::string_view frame, Size size, const Placement& placement = {});

} // namespace ui
