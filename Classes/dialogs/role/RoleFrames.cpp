/*
 * Decorates both lower corners of a panel with one picture, turning the second copy instead of
 * loading a mirrored file.
 */
#include "dialogs/role/RoleFrames.h"

#include "ControlExt/ui/Basics.h"

namespace role {

void addCornerFlowers(engine::Node& panel)
{
    ui::sprite(panel, "commFrame/flower.png", {.anchor = ui::kBottomLeft});
    auto* second = ui::sprite(panel, "commFrame/flower.png", {.rotation = -90});
    second->setPosition({panel.width() - second->width() / 2 + 1, second->height() / 2});
}

} // namespace role
