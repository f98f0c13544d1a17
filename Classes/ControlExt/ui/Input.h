#pragma once

// The builder for a field that the player types into.

#include "ControlExt/ui/Place.h"
#include "engine/EditBox.h"

#include <functional>
#include <string>
#include <string_view>

namespace ui {

struct EditBoxOptions {
    std::string_view background = "commFrame/input.png"; // Empty for none.
    Size size{};
    Rect insets{};
    std::string text{};
    float fontSize = 22;
    Color color = engine::kWhite;
    std::string placeholder{};
    Color placeholderColor = engine::kGray;
    // The placeholder over a dark copy of itself, for a light hint on a light field.
    bool placeholderShadow = false;
    int maxLength = 0;
    bool numeric = false;
    bool password = false;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
    std::optional<int> priority{}; // Left out, its dialog's menu priority, or 0 outside dialogs.
    engine::Callback<engine::EditBox> onBegin{};
    engine::Callback<engine::EditBox> onCommit{};
};

// In the game font. Giving the box a delegate of its own turns the two callbacks off.
engine::EditBox* editBox(Parent parent, const EditBoxOptions& options);

} // namespace ui
