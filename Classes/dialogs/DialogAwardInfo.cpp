/*
 * Builds the popup from a stretched background and either a text looked up by id and table or a
 * node made by the caller. Each create has its own initSelf, and both draw the background through
 * addFrame, which also sets the popup's size. A failed check returns before anything is added, and
 * create then gives null.
 */
#include "dialogs/DialogAwardInfo.h"

#include "ControlExt/ui/Basics.h"
#include "engine/TextureCache.h"
#include "gamebase/Text.h"

using engine::Size;

DialogAwardInfo::DialogAwardInfo() : Modal(ui::Priority{-131})
{
    closeOnTouchOutside(*this);
}

DialogAwardInfo* DialogAwardInfo::create(std::string_view background, Size size, int textId, int table, int fontSize)
{
    auto* popup = engine::make<DialogAwardInfo>();
    return popup->initSelf(background, size, textId, table, fontSize) ? popup : nullptr;
}

DialogAwardInfo* DialogAwardInfo::create(std::string_view background, Size size, Node* content)
{
    auto* popup = engine::make<DialogAwardInfo>();
    return popup->initSelf(background, size, content) ? popup : nullptr;
}

bool DialogAwardInfo::initSelf(std::string_view background, Size size, int textId, int table, int fontSize)
{
    // Loading the picture first is the test that it exists. It leaves the cache again once the
    // frame has been built with it.
    if (!engine::textureCache().load(background))
        return false;
    addFrame(background, size);
    engine::textureCache().remove(background);
    // The text keeps 10 free on both sides: in a popup 200 wide it runs from 10 to 190.
    ui::richText(this, text({textId, static_cast<TextTable>(table)}),
                 {.size = static_cast<float>(fontSize),
                  .box = size - Size{20, 0},
                  .spacing = 5,
                  .at = {10, size.height - 10},
                  .anchor = ui::kTopLeft});
    return true;
}

bool DialogAwardInfo::initSelf(std::string_view background, Size size, Node* content)
{
    if (!content || background.empty())
        return false;
    addFrame(background, size);
    ui::place(this, content, {.at = ui::kCentered});
    return true;
}

void DialogAwardInfo::addFrame(std::string_view background, Size size)
{
    setSize(size);
    ui::panel(this, background, {.size = size, .insets = {10, 10, 5, 5}, .anchor = ui::kBottomLeft});
}
