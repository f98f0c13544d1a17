#include "ControlExt/CCRollerControl.h"

#include "ControlExt/ui/Basics.h"

#include <algorithm>

CCRollerControl* CCRollerControl::create(engine::Size size, const engine::ScrollView* view)
{
    auto* roller = engine::make<CCRollerControl>();
    roller->initItem(size, view);
    return roller;
}

void CCRollerControl::initItem(engine::Size size, const engine::ScrollView* view)
{
    setSize(size);
    ui::panel(this, "commFrame/rollerBg.png",
              {.size = size, .source = {0, 0, 4, 55}, .insets = {0, 0, 4, 50}, .at = ui::kCentered});

    const bool scrolls = view && view->contentSize().height > view->height();
    const float length = scrolls ? height() * view->height() / view->contentSize().height : height();
    thumb_ = ui::panel(this, "commFrame/roller.png",
                       {.size = {width(), length},
                        .source = {0, 0, 4, 4},
                        .insets = {0, 0, 4, 3},
                        .at = {width() / 2, height() - length / 2}});
}

void CCRollerControl::scrollViewDidScroll(engine::ScrollView& view)
{
    const float topOffset = view.height() - view.contentSize().height;
    const float fromBottom = topOffset < 0 ? std::clamp(view.contentOffset().y / topOffset, 0.0f, 1.0f) : 0;
    thumb_->setY(thumb_->height() / 2 + (height() - thumb_->height()) * fromBottom);
}
