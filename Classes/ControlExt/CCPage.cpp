/*
 * Draws a row of page dots and rebuilds the whole row both on creation and whenever the scroll
 * view reports a scroll.
 */
#include "ControlExt/CCPage.h"

#include "ControlExt/ui/Basics.h"

namespace {

constexpr std::string_view kDot = "weapon/page0.png";
constexpr std::string_view kCurrentDot = "weapon/page1.png";
constexpr float kGap = 12;

} // namespace

CCPage* CCPage::create(int pageCount, int currentPage)
{
    auto* dots = engine::make<CCPage>();
    dots->showDots(pageCount, currentPage);
    return dots;
}

void CCPage::scrollViewDidScroll(CCScrollViewExt& view)
{
    showDots(view.pageCount(), view.currentPage());
}

void CCPage::showDots(int pageCount, int currentPage)
{
    removeAllChildren();
    // Without pages the row is empty and the node keeps its former size.
    if (pageCount < 1)
        return;
    const engine::Size dot = ui::sprite(this, kDot, {.anchor = ui::kBottomLeft})->size();
    const float step = dot.width + kGap;
    // There is no gap after the last dot: three dots 10 wide give 3 * 22 - 12 = 54, with centres
    // at 5, 27 and 49.
    setSize({static_cast<float>(pageCount) * step - kGap, dot.height});
    for (int page = 0; page < pageCount; ++page) {
        ui::sprite(this, page == currentPage ? kCurrentDot : kDot,
                   {.at = {dot.width / 2 + static_cast<float>(page) * step, height() / 2}});
    }
}
