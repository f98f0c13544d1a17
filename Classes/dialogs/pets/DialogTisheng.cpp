/*
 * Builds a notice on a half-transparent black layer: a centred panel with a picture, and a close
 * button that goes into the layer's own menu. Creation runs through the base's layer setup, which
 * yields no dialog when it fails.
 */
#include "dialogs/pets/DialogTisheng.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/MenuItem.h"

namespace {

constexpr engine::Size kPanel{597, 300};
constexpr engine::Rect kCaps{0, 50, 597, 40};

} // namespace

DialogTisheng* DialogTisheng::create(void* data)
{
    auto* notice = engine::make<DialogTisheng>();
    return notice->initLayer(data) ? notice : nullptr;
}

DialogTisheng* DialogTisheng::open()
{
    return ui::openDialog(create());
}

bool DialogTisheng::onInitDialog(void* /*data*/)
{
    setColor(engine::kBlack);
    setOpacity(128);
    auto* holder = ui::node(this, {.at = ui::kCentered});
    auto* panel = ui::panel(holder, "comm/dialogbg.png", {.size = kPanel, .insets = kCaps});
    const engine::Size window = size();
    const engine::Size close = ui::pictureSize("comm/xx0.png");
    auto* button =
        engine::MenuItemImage::create("comm/xx0.png", "comm/xx1.png", [this] { ClickTishengCloseCallBack(); });
    // The button belongs to the layer's menu and not to the panel, so its place is worked out from
    // the window's middle: the panel's right edge lies 298.5 from it and the top edge 150.
    button->setPosition(
        {window.width / 2 + kPanel.width / 2 - close.width, window.height / 2 + kPanel.height / 2 - close.height / 2});
    PushMenuItem(button);
    ui::sprite(panel, "pet/ts.png", {.at = {kPanel.width / 2, kPanel.height - 5}, .anchor = ui::kTop});
    return true;
}

void DialogTisheng::ClickTishengCloseCallBack()
{
    ui::play(ui::Sound::Click);
    removeFromParent();
}
