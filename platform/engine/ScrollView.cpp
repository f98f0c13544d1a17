/*
 * Scrolls by moving the container. Finger drags, timed glides, coasting after a release and plain
 * jumps all go through moveContainer, which sets the position and then calls didScroll. Glides and
 * coasting share one named timer, so at most one of them runs, and stopScrolling ends either. A
 * touch passes from ccTouchBegan to ccTouchMoved, which starts a drag once the finger passes a
 * threshold, and then to ccTouchEnded, which hands the last speed to didRelease. From there the
 * content coasts, or glides back between its ends.
 */
#include "engine/ScrollView.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kMotionTimer = "(scrolling)";
constexpr float kDragThreshold = 7;
constexpr float kGlideSeconds = 0.15f;
constexpr float kFramesPerSecond = 60;
constexpr float kFriction = 0.95f; // what is left of the speed after a frame
constexpr float kSlowestCoast = 1;
constexpr float kOvershoot = 0.2f; // of the view
// A finger that rested for longer than this before it lifted flings nothing.
constexpr std::uint64_t kFlingFrames = 5;

void placeByCorner(Node& node)
{
    node.setAnchor({});
    node.setPlacedByCorner(true);
}

} // namespace

ScrollView::ScrollView(Size viewSize, Node* container)
{
    setSize(viewSize);
    setContainer(container ? container : Layer::create());
    setSwallowsTouches(false);
    Layer::setTouchEnabled(true);
}

ScrollView* ScrollView::create(Size viewSize, Node* container)
{
    return make<ScrollView>(viewSize, container);
}

void ScrollView::setContainer(Node* container)
{
    if (!container)
        return;
    stopScrolling();
    // Holds the old container until it is detached. Setting the same container again takes it out
    // without clean-up, since it goes straight back in.
    const Ref<Node> old = std::exchange(container_, container);
    Layer::removeChild(old, old != container_);
    placeByCorner(*container);
    container->setPosition({});
    Layer::addChild(container);
}

void ScrollView::setZoomScale(float scale)
{
    container_->setScale(scale);
    delegate_.call(&ScrollViewDelegate::scrollViewDidZoom, *this);
}

void ScrollView::addChild(Node* child, std::optional<int> z, std::optional<int> tag)
{
    if (!child)
        return;
    placeByCorner(*child);
    // The container itself must become a child of the view; passing it on would add it to itself.
    if (child == container_)
        Layer::addChild(child, z, tag);
    else
        container_->addChild(child, z, tag);
}

void ScrollView::removeChild(Node* child, bool cleanUp)
{
    if (child == container_)
        Layer::removeChild(child, cleanUp);
    else
        container_->removeChild(child, cleanUp);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    setContentOffsetInDuration(offset, animated ? kGlideSeconds : 0);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds)
{
    stopScrolling();
    if (seconds <= 0) {
        moveContainer(offset);
        return;
    }
    timers().every(kMotionTimer, 0,
                   [this, from = contentOffset(), offset, seconds, elapsed = 0.0f](float step) mutable {
                       elapsed += step;
                       // Capped at 1 so that the last step lands on the target: over 0.15 s, two
                       // steps of 0.1 s give 0.67 and then 1, not 1.33.
                       const float progress = std::min(elapsed / seconds, 1.0f);
                       const Vec2 reached = mix(from, offset, progress);
                       // The timer is cancelled before the move, so that a glide the delegate
                       // starts from scrollViewDidScroll is not cancelled with it.
                       if (progress == 1)
                           stopScrolling();
                       moveContainer(reached);
                   });
}

Vec2 ScrollView::minContainerOffset() const
{
    return {width() - container_->width() * container_->scaleX(),
            height() - container_->height() * container_->scaleY()};
}

void ScrollView::relocateContainer(bool animated)
{
    stopScrolling();
    if (const Vec2 offset = clamped(contentOffset()); offset != contentOffset())
        setContentOffset(offset, animated);
}

void ScrollView::stopScrolling()
{
    timers().cancel(kMotionTimer);
}

bool ScrollView::showsWorldPoint(Vec2 world) const
{
    for (const Node* above = parent(); above; above = above->parent()) {
        if (const auto* outer = dynamic_cast<const ScrollView*>(above); outer && outer->clips_)
            return containsWorldPoint(world) && outer->showsWorldPoint(world);
    }
    return containsWorldPoint(world);
}

bool hiddenByScrollViews(const Node& node, Vec2 world)
{
    for (const Node* above = node.parent(); above; above = above->parent()) {
        if (const auto* view = dynamic_cast<const ScrollView*>(above);
            view && view->clips() && !view->containsWorldPoint(world))
            return true;
    }
    return false;
}

bool ScrollView::isNodeVisible(const Node& node) const
{
    return container_->toParentTransform().apply(node.box()).intersects({Vec2{}, size()});
}

Vec2 ScrollView::alongDirection(Vec2 vector) const
{
    return {direction_ == Direction::Vertical ? 0 : vector.x, direction_ == Direction::Horizontal ? 0 : vector.y};
}

// The axis that does not scroll is left alone: screens centre their content on it.
Vec2 ScrollView::clamped(Vec2 offset) const
{
    // The order of min and max decides where content smaller than the view goes. With 300 of view
    // and 200 of content the lowest offset is 100: from 0, x ends at min(100, 0) = 0, the left,
    // and y at max(0, 100) = 100, the top.
    const Vec2 lowest = minContainerOffset();
    if (direction_ != Direction::Vertical)
        offset.x = std::min(std::max(offset.x, lowest.x), 0.0f);
    if (direction_ != Direction::Horizontal)
        offset.y = std::max(std::min(offset.y, 0.0f), lowest.y);
    return offset;
}

void ScrollView::moveContainer(Vec2 offset)
{
    // The delegate may let go of the view while it is being told, so this holds the view until
    // didScroll returns.
    const Ref<ScrollView> self = this;
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::didScroll()
{
    delegate_.call(&ScrollViewDelegate::scrollViewDidScroll, *this);
}

bool ScrollView::mayTakeTouchAt(Vec2 world) const
{
    return !touched_ && isShown() && showsWorldPoint(world);
}

bool ScrollView::ccTouchBegan(const Touch& touch)
{
    if (touched_ || !isShown() || !showsWorldPoint(touch.location))
        return false;
    touched_ = true;
    // Noted before stopScrolling ends the motion, so that lifting the finger without a drag still
    // settles content that was caught past an end.
    caughtMoving_ = timers().has(kMotionTimer);
    velocity_ = {};
    stopScrolling();
    return true;
}

void ScrollView::ccTouchMoved(const Touch& touch)
{
    if (!touched_)
        return;
    // Until the drag starts, the step counts from where the finger came down, so the threshold
    // swallows no distance: at 5 points nothing moves, at 9 the content moves by all 9. After that
    // each step counts from the previous point.
    const Vec2 step = alongDirection(toLocal(touch.location) - toLocal(dragging_ ? touch.previous : touch.start));
    if (!dragging_ && step.length() < kDragThreshold)
        return;
    dragging_ = true;
    if (containsWorldPoint(touch.location))
        dragBy(step);
}

void ScrollView::dragBy(Vec2 step)
{
    // A mouse may report several moves in one frame.
    const std::uint64_t frame = director().frameCount();
    // Steps within one frame add up, and a new frame starts over: moves of 3 and 4 in the same
    // frame make a speed of 7.
    velocity_ = std::exchange(lastMoveFrame_, frame) == frame ? velocity_ + step : step;

    const Vec2 offset = contentOffset() + step;
    moveContainer(bounces_ ? offset : clamped(offset));
}

void ScrollView::ccTouchEnded(const Touch&)
{
    const bool wasMoving = dragging_ || caughtMoving_;
    const bool flung = director().frameCount() - lastMoveFrame_ <= kFlingFrames;
    forgetTouch();
    if (wasMoving)
        didRelease(flung ? velocity_ : Vec2{});
}

void ScrollView::ccTouchCancelled(const Touch&)
{
    forgetTouch();
}

void ScrollView::forgetTouch()
{
    touched_ = false;
    dragging_ = false;
    caughtMoving_ = false;
}

void ScrollView::didRelease(Vec2 velocity)
{
    velocity_ = velocity;
    if (velocity.length() < kSlowestCoast || clamped(contentOffset()) != contentOffset())
        relocateContainer(true);
    else
        timers().every(kMotionTimer, 0, [this](float seconds) { coast(seconds); });
}

void ScrollView::coast(float seconds)
{
    const float frames = seconds * kFramesPerSecond;
    const Vec2 wanted = contentOffset() + velocity_ * frames;
    // Friction follows time, not the number of calls: at 10 points a frame, a step of 1/30 s moves
    // the content 20 points and leaves a speed of 10 * 0.95^2 = 9.025.
    velocity_ = velocity_ * std::pow(kFriction, frames);

    // excess is how far the step would pass an end, and allowed is the part of it that is granted:
    // a view 300 high grants up to 60 points with bounces and none without.
    const Vec2 excess = wanted - clamped(wanted);
    const Size slack = size() * (bounces_ ? kOvershoot : 0);
    const Vec2 allowed{std::clamp(excess.x, -slack.width, slack.width),
                       std::clamp(excess.y, -slack.height, slack.height)};
    // Past an end the content brakes hard.
    if (excess != Vec2{})
        velocity_ = velocity_ / 2;

    moveContainer(clamped(wanted) + allowed);
    // The delegate may have stopped the motion during the move; the content is then left where it
    // is.
    if (timers().has(kMotionTimer) && (allowed != excess || velocity_.length() < kSlowestCoast))
        relocateContainer(true);
}

void ScrollView::setTouchEnabled(bool enabled)
{
    // A touch still marked as held would make ccTouchBegan refuse every later one.
    if (!enabled)
        forgetTouch();
    Layer::setTouchEnabled(enabled);
}

void ScrollView::onExit()
{
    forgetTouch();
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const Transform& parentToWorld)
{
    if (!clips_ || !isVisible()) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    renderer.pushScissor(parentToWorld.apply(box()));
    Layer::visit(renderer, parentToWorld);
    renderer.popScissor();
}

} // namespace engine
