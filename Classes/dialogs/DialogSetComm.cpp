/*
 * Builds the small window in `initSelf` as a stack: the rim and backdrop at the bottom, a second
 * border at z 2 and the close button at z 3. Content that a subclass adds to `frame()` with a z
 * below 2 therefore lies between backdrop and border. `addTitle` and the accessors use the frame,
 * so `initSelf` must come first.
 */
#include "dialogs/DialogSetComm.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"

using engine::Size;

namespace {

constexpr int kDimOpacity = 125;
constexpr engine::Rect kRimSource{0, 0, 128, 128};

} // namespace

DialogSetComm* DialogSetComm::create(Size size, int level, bool dim)
{
    auto* dialog = engine::make<DialogSetComm>(level);
    return dialog->initSelf(size, dim) ? dialog : nullptr;
}

bool DialogSetComm::initSelf(Size size, bool dim)
{
    setOpacity(dim ? kDimOpacity : 0);
    frame_ = ui::node(this, {.size = size, .at = ui::kCentered});
    // The rim is 15 larger than the frame both ways, so it stands out 7.5 on each side.
    auto* rim =
        ui::panel(frame_, "commFrame/kuang.png",
                  {.size = size + Size{15, 15}, .source = kRimSource, .insets = {42, 42, 42, 42}, .at = ui::kCentered});
    ui::sprite(rim, "commFrame/bg_transf.png", {.stretch = size, .at = ui::kCentered});
    ui::panel(frame_, "commFrame/kuang2.png",
              {.size = size, .source = kRimSource, .insets = {50, 50, 30, 30}, .at = ui::kCentered, .z = 2});

    auto* menu = ui::menu(frame_, {.size = Size{50, 50}, .at = {size.width - 30, size.height - 30}, .z = 3});
    closeButton_ =
        ui::button(menu, {.skin = ui::kCloseBtn, .anchor = ui::kBottomLeft, .sound = ui::Sound::None, .onTap = [this] {
                              onClickClose();
                          }});
    // Doubles the item's size after creation. With the bottom left anchor it grows to the right
    // and upwards, while that corner stays put.
    closeButton_->setSize(closeButton_->size() * 2);
    return true;
}

void DialogSetComm::onClickClose()
{
    ui::play(ui::Sound::Close);
    close();
}

engine::Node* DialogSetComm::addTitle(std::string_view picture, float margin)
{
    auto* plate = ui::sprite(frame_, "commFrame/titlebg.png");
    // Placed after creation because the plate's height is needed: in a frame 660 high, a plate 50
    // high with margin 8 is centred at 660 - 8 - 25 = 627.
    plate->setPosition({frame_->width() / 2, frame_->height() - margin - plate->height() / 2});
    ui::sprite(plate, picture, {.at = ui::kCentered});
    return plate;
}
