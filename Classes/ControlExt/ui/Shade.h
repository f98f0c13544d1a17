// Darkens the screen behind a popup that has the size of its panel, wherever on the screen that is put.
#pragma once

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Modal.h"
#include "engine/Director.h"

namespace ui {

inline engine::ColorLayer* shade(engine::Node& popup, int opacity)
{
    const Size window = engine::winSize();
    return colorLayer(popup, dim(opacity), {.size = window * 3, .at = {-window.width, -window.height}});
}

} // namespace ui
