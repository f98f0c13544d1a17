/*
 * Lays out the words first, then cuts a frame to their size and hangs it from the given point; a
 * touch closes the popup.
 */
#include "dialogs/pets/DialogPetFeatureDesc.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"

namespace {

constexpr engine::Size kTextBox{253.5f, 75.4f};
constexpr engine::Size kBorder{15, 8};
constexpr float kLeftOfPoint = 15;

} // namespace

DialogPetFeatureDesc* DialogPetFeatureDesc::create(int level, std::string_view text, engine::Vec2 point)
{
    auto* popup = engine::make<DialogPetFeatureDesc>(level);
    popup->initSelf(text, point);
    return popup;
}

DialogPetFeatureDesc* DialogPetFeatureDesc::open(int level, std::string_view text, engine::Vec2 point)
{
    return ui::openDialog(create(level, text, point));
}

void DialogPetFeatureDesc::initSelf(std::string_view text, engine::Vec2 point)
{
    // Made without a parent because the frame's size comes from it: words measuring 200 by 50 give
    // a frame of 215 by 58, with half of the border on either side once they are centred.
    auto* words = ui::richText(nullptr, text, {.size = 22, .box = kTextBox});
    auto* frame = ui::panel(
        this, "task/titlebg.png",
        {.size = words->size() + kBorder, .at = point - engine::Vec2{kLeftOfPoint, 0}, .anchor = ui::kTopLeft});
    ui::add(frame, words, {.at = ui::kCentered, .anchor = ui::kMiddle});
}

bool DialogPetFeatureDesc::ccTouchBegan(const engine::Touch& /*touch*/)
{
    close();
    return true;
}
