#include "ControlExt/CCScrollViewExt.h"

#include "engine/Log.h"

#include <algorithm>

using engine::Touch;
using engine::Vec2;

namespace {

// A swipe turns the page when it covers more than this part of the view, or this many points a second.
constexpr float kTurningShare = 0.2f;
constexpr float kTurningSpeed = 500;
constexpr float kTurnSeconds = 0.3f;
constexpr std::string_view kTouchTimer = "touch time";

} // namespace

CCScrollViewExt* CCScrollViewExt::create(engine::Size viewSize, Node* container)
{
    return engine::make<CCScrollViewExt>(viewSize, container);
}

void CCScrollViewExt::setDirection(Direction direction)
{
    ScrollView::setDirection(direction);
    pageCount_ = static_cast<int>(pages());
}

float CCScrollViewExt::pages() const
{
    return viewLength() > 0 ? along({contentSize().width, contentSize().height}) / viewLength() : 0;
}

int CCScrollViewExt::clampedPage(int page) const
{
    return std::max(std::min(page, static_cast<int>(pages() - 1)), 0);
}

void CCScrollViewExt::setPaged(bool paged)
{
    paged_ = paged;
    if (!isPaging() || viewLength() <= 0)
        return;
    currentPage_ = clampedPage(static_cast<int>(std::abs(along(contentOffset())) / viewLength()));
    engine::log("m_curPage = {}", currentPage_);
}

void CCScrollViewExt::pause()
{
    container()->timers().pause();
    for (const auto& child : container()->children())
        child->timers().pause();
}

void CCScrollViewExt::resume()
{
    for (const auto& child : container()->children())
        child->timers().resume();
    container()->timers().resume();
}

bool CCScrollViewExt::ccTouchBegan(const Touch& touch)
{
    if (!ScrollView::ccTouchBegan(touch))
        return false;
    if (isPaging()) {
        container()->stopAllActions();
        touchBeganOffset_ = static_cast<int>(along(contentOffset()));
        touchSeconds_ = 0;
        timers().every(kTouchTimer, 0, [this](float seconds) { touchSeconds_ += seconds; });
    }
    delegate_.call(&CCScrollViewExtDelegate::scrollViewTouchBegin, *this);
    return true;
}

void CCScrollViewExt::ccTouchMoved(const Touch& touch)
{
    ScrollView::ccTouchMoved(touch);
    delegate_.call(&CCScrollViewExtDelegate::scrollViewTouchMove, *this);
}

void CCScrollViewExt::ccTouchEnded(const Touch& touch)
{
    ScrollView::ccTouchEnded(touch);
    delegate_.call(&CCScrollViewExtDelegate::scrollViewTouchEnd, *this);
}

void CCScrollViewExt::forgetTouch()
{
    timers().cancel(kTouchTimer);
    ScrollView::forgetTouch();
}

void CCScrollViewExt::didScroll()
{
    delegate_.call(&CCScrollViewExtDelegate::scrollViewDidScroll, *this);
}

void CCScrollViewExt::didRelease(Vec2 velocity)
{
    if (!isPaging())
        ScrollView::didRelease(velocity);
    else if (viewLength() > 0)
        turnToPage(clampedPage(currentPage_ + pagesSwiped()));
}

int CCScrollViewExt::pagesSwiped() const
{
    const float distance = touchBeganOffset_ - along(contentOffset());
    const float speed = touchSeconds_ > 0 ? distance / touchSeconds_ : 0;
    if (std::abs(distance) <= kTurningShare * viewLength() && std::abs(speed) < kTurningSpeed)
        return 0;
    return distance > 0 ? 1 : -1;
}

void CCScrollViewExt::turnToPage(int page)
{
    Vec2 offset = contentOffset();
    (direction() == Direction::Horizontal ? offset.x : offset.y) = -page * viewLength();
    setContentOffsetInDuration(offset, kTurnSeconds);
    currentPage_ = page;
}

void CCScrollViewExt::onExit()
{
    ScrollView::onExit();
    setContentOffset({contentOffset().x, height() - contentSize().height});
}
