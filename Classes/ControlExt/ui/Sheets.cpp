/*
 * Makes nodes from sprite sheet frames and places them through `add`.
 */
#include "ControlExt/ui/Sheets.h"

#include "engine/NineSlice.h"

namespace ui {

engine::Sprite* sheetSprite(Parent parent, std::string_view frame, const Placement& placement)
{
    return add(parent, engine::make<engine::Sprite>(engine::frameCache().frame(frame)), placement);
}

engine::Node* sheetPanel(Parent parent, std::string_view frame, Size size, const Placement& placement)
{
    engine::Node* panel = engine::NineSlice::createFromSheet(frame, size);
    // An empty sprite of the wanted size stands in, so that callers get a node they can fill and
    // lay out as usual.
    if (!panel) {
        panel = engine::Sprite::create();
        panel->setSize(size);
    }
    return add(parent, panel, placement);
}

} // namespace ui
