#pragma once

// What the settings dialog and its pages have in common.

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <functional>
#include <string_view>

namespace engine {
class Label;
class Node;
} // namespace engine
class DialogSetComm;

namespace settings_page {

inline constexpr engine::Color kInk{93, 61, 9};

// Anchored at its left middle.
engine::Label* caption(engine::Node& parent, std::string_view text, engine::Vec2 leftMiddle, float fontSize = 20);
// Cancel at the row's left end and OK at its right end; `corner` is the row's lower-left corner.
void cancelAndOk(DialogSetComm& page, engine::Vec2 corner, std::function<void()> onCancel, std::function<void()> onOk);
// The title bar and the divider below it. Returns the divider.
engine::Node* heading(DialogSetComm& page, std::string_view titlePicture);
// A shade that hangs from the panel's top edge, as wide as the panel.
void topShade(engine::Node& panel);

} // namespace settings_page
