/*
 * Builds a box with one button per row, in a menu inside a scroll view. `create` constructs the
 * list and then builds it; entering the stage places the box; a tap runs `pick`, which asks
 * `onPick` and may close the list. Each button's tag is its index, by which `row` finds it again.
 */
#include "ControlExt/ui/PickList.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"

#include <algorithm>

namespace ui {

PickList::PickList(Options options) : Modal(Priority{options.priority}), options_(std::move(options)) {}

PickList* PickList::create(Options options)
{
    auto* list = engine::make<PickList>(std::move(options));
    list->build();
    return list;
}

void PickList::build()
{
    const Size size = options_.size;
    box_ = node(this, {.size = size, .anchor = kTopLeft});
    panel(box_, options_.background,
          {.size = size, .source = options_.source, .insets = options_.insets, .at = kCentered});
    if (options_.closeWhenTouchEnds)
        closeOnTouchEndedOutside(*box_);
    else
        closeOnTouchOutside(*box_);

    if (options_.rows.empty()) {
        if (!options_.empty.empty())
            label(box_, options_.empty,
                  {.size = options_.fontSize, .color = options_.color, .shadow = options_.shadow, .at = kCentered});
        return;
    }

    const Size view{size.width, size.height - 2 * options_.inset};
    // At least the view's height, so that a short list still starts at the top: two rows of 40 in
    // a view of 195 give 195, and the first row's middle lies at 195 - 20 = 175.
    const float height = std::max(options_.rowHeight * static_cast<float>(rowCount()), view.height);
    auto* menu = ui::menu<CCMenuInScrollViewExt>(nullptr, {.size = Size{size.width, height}});
    menu_ = menu;
    for (int i = 0; i < rowCount(); ++i) {
        const float middle = height - options_.rowHeight * (static_cast<float>(i) + 0.5f);
        auto* row = button(menu, {.size = Size{size.width, options_.rowHeight},
                                  .caption = options_.rows[i],
                                  .fontSize = options_.fontSize,
                                  .color = options_.color,
                                  .shadow = options_.shadow,
                                  .tag = i,
                                  .at = {size.width / 2, middle},
                                  .sound = options_.rowSound,
                                  .onTap = [this, i] { pick(i); }});
        if (!options_.separator.empty())
            sprite(row, options_.separator, {.at = {size.width / 2, 0}, .anchor = kBottom});
    }
    // Two below the list's own priority, so that the view is served before the list swallows the
    // touch: with the list at -1000 it listens at -1002.
    scroll(box_, menu, {.size = view, .at = {0, options_.inset}, .priority = touchPriority() - 2});
}

engine::Node* PickList::row(int index) const
{
    return menu_ && index >= 0 && index < rowCount() ? menu_->childByTag(index) : nullptr;
}

void PickList::onEnter()
{
    Modal::onEnter();
    // The conversion depends on where the list hangs, which `build` cannot know yet.
    box_->setPosition(toLocal(options_.topLeft));
}

void PickList::pick(int index)
{
    // `onPick` may remove the list; this reference keeps it alive for the `close` that follows.
    const engine::Ref<engine::Node> self(this);
    if (!options_.onPick || options_.onPick(index))
        close();
}

} // namespace ui
