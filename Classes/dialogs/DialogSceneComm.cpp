/*
 * Assembles the large window in `initSelf`: an optional dimming layer, the frame, the inner
 * background, an optional title picture, the close button and the content layer. `frame()` and
 * `content()` dereference what that method creates, so they need it to have run. The close button
 * leads to the virtual `onClickExit`, and the first `onEnter` may call the guide hook.
 */
#include "dialogs/DialogSceneComm.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/GameComm.h"

using engine::Size;

namespace {

constexpr int kDimOpacity = 125;
// The close button stands over the frame's corner, above whatever a screen adds to the frame after it.
constexpr int kExitButtonZ = 100;

// The picture in the middle of a larger touch area.
engine::Node* paddedPicture(std::string_view picture)
{
    // Adds 15 to both dimensions: a 60 by 60 picture is centred in 75 by 75, with 7.5 to spare on
    // each side.
    auto* padded = ui::node(nullptr, {.size = ui::pictureSize(picture) + Size{15, 15}});
    ui::sprite(padded, picture, {.at = ui::kCentered});
    return padded;
}

} // namespace

DialogSceneComm* DialogSceneComm::open(int level, std::string_view title, bool dim, Size size)
{
    return ui::openDialog(create(level, title, dim, size));
}

DialogSceneComm* DialogSceneComm::create(int level, std::string_view title, bool dim, Size size)
{
    auto* dialog = engine::make<DialogSceneComm>(level);
    return dialog->initSelf(title, dim, size) ? dialog : nullptr;
}

bool DialogSceneComm::initSelf(std::string_view title, bool dim, Size size)
{
    if (dim)
        ui::colorLayer(this, ui::dim(kDimOpacity));
    frame_ = ui::panel(this, "commFrame/main_frame_bg.png",
                       {.size = size, .insets = {240, 50, 410, 1}, .at = ui::kCentered});

    // For 890 by 615 the inner background is 872 by 567. Centred at y 290.5 it runs from 7 to 574,
    // and its left edge is at 9. The content layer's position {9, 7} repeats these margins, so
    // change them together.
    const Size inner = size - Size{18, 48};
    ui::panel(frame_, "commFrame/main_bg_2.png",
              {.size = inner, .insets = {20, 20, 20, 20}, .at = {size.width / 2, inner.height / 2 + 7}});
    if (!title.empty())
        ui::sprite(frame_, title, {.at = {size.width / 2, size.height - 16}});
    addExitButton();
    content_ = ui::layer(frame_, {.size = inner, .at = {9, 7}});
    return true;
}

void DialogSceneComm::addExitButton()
{
    exitButton_ = engine::MenuItemSprite::create(paddedPicture(ui::kCloseBtn.normal),
                                                 paddedPicture(ui::kCloseBtn.selected), [this] { onClickExit(); });
    const Size size = exitButton_->size();
    // Pushes the button past the frame's corner: a 75 wide button on an 890 wide frame starts at
    // 829 and ends at 904, 14 outside.
    auto* menu = ui::menu(frame_, {.size = size,
                                   .at = {frame_->width() - size.width + 14, frame_->height() - size.height + 12},
                                   .z = kExitButtonZ});
    ui::place(menu, exitButton_, {.at = ui::kCentered});
}

void DialogSceneComm::onClickExit()
{
    ui::play(ui::Sound::Close);
    close();
}

void DialogSceneComm::onEnter()
{
    // The exchange comes first in the condition, so the flag is used up on the first entry even if
    // no guide is shown then. A guide that appears later does not trigger the hook on re-entry.
    if (std::exchange(firstEnter_, false) && GameComm::isExistGuideLayer())
        setGuideClickPosition();
    Modal::onEnter();
}
