/*
 * Keeps a tree of reference-counted elements with their placement, colour, stage events, actions
 * and touches. Setters mark the local transform stale, and it is rebuilt when next read; world
 * transforms are multiplied up through the parents. Children and actions sit in vectors and know
 * their own place there, so a removal empties a slot and the gaps close later. Stage events run
 * from parent to children. As such callbacks may change the tree, those walks use copies and hold
 * references to the nodes involved.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// `unscheduleAll` knows the actions' timer by this name and spares it.
constexpr std::string_view kActionTimer = "(actions)";
constexpr int kActionPriority = std::numeric_limits<int>::min();

// One counter serves all nodes, so no two added nodes share an arrival. `DrawingOrder` needs that:
// a tag's set would take two children of equal z and arrival for one and drop the second.
std::uint64_t nextArrival()
{
    static std::uint64_t arrivals = 0;
    return ++arrivals;
}

} // namespace

Node::Node()
{
    // Timers wait until `onEnter` resumes them.
    timers_.pause();
}

Node::~Node()
{
    stopListeningForTouches();
    stopAllActions();
    childrenByTag_.clear();
    // Children that others still hold outlive this node, so their parent pointers are cleared. The
    // list is emptied first, and the references go when this function ends.
    const auto children = std::exchange(children_, {});
    for (const auto& child : children) {
        if (child)
            child->parent_ = nullptr;
    }
}

void Node::setPosition(Vec2 position)
{
    position_ = position;
    transformStale_ = true;
}

void Node::setSize(Size size)
{
    size_ = size;
    transformStale_ = true;
}

void Node::setAnchor(Vec2 anchor)
{
    anchor_ = anchor;
    transformStale_ = true;
}

void Node::setPlacedByCorner(bool byCorner)
{
    placedByCorner_ = byCorner;
    transformStale_ = true;
}

void Node::setScale(float x, float y)
{
    scale_ = {x, y};
    transformStale_ = true;
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    transformStale_ = true;
}

void Node::setSkew(Vec2 degrees)
{
    skew_ = degrees;
    transformStale_ = true;
}

const Transform& Node::toParentTransform() const
{
    // Testing the flag also clears it, so several setter calls cost one rebuild.
    if (!std::exchange(transformStale_, false))
        return transform_;

    // A point is skewed first, then scaled, then rotated.
    Transform linear{.a = scale_.x, .d = scale_.y};
    if (rotation_ != 0) {
        const float cos = std::cos(toRadians(rotation_));
        const float sin = std::sin(toRadians(rotation_));
        linear = Transform{cos, -sin, sin, cos} * linear;
    }
    if (skew_ != Vec2{})
        linear = linear * Transform{1, std::tan(toRadians(skew_.y)), std::tan(toRadians(skew_.x)), 1};

    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    // Puts the anchor point at the position. With size 100 by 40, a centre anchor, scale 2 and
    // position (200, 100), the pivot (50, 20) scales to (100, 40), so the origin is (100, 60).
    // Placed by corner it is (150, 80), which still scales about the anchor.
    const Vec2 origin = position_ + ((placedByCorner_ ? pivot : Vec2{}) - linear.apply(pivot));
    transform_ = {linear.a, linear.b, linear.c, linear.d, origin.x, origin.y};
    return transform_;
}

Transform Node::toWorldTransform() const
{
    // Not cached, so moving a parent need not mark its descendants stale.
    return parent_ ? parent_->toWorldTransform() * toParentTransform() : toParentTransform();
}

bool Node::isShown() const
{
    return visible_ && (!parent_ || parent_->isShown());
}

void Node::setOpacity(int opacity)
{
    color_.a = std::clamp(opacity, 0, 255);
}

Color Node::shownColor() const
{
    // A parent that passes nothing on ends the chain, even if its own ancestors pass something.
    if (!parent_ || !(parent_->passesColor_ || parent_->passesOpacity_))
        return color_;
    const Color passed = parent_->shownColor();
    // White and 255 stand for what is not passed. Under a parent that passes only an opacity of
    // 128, a child keeps its colour and about half its alpha.
    return color_ * (parent_->passesColor_ ? passed : kWhite).withAlpha(parent_->passesOpacity_ ? passed.a : 255);
}

const std::vector<Ref<Node>>& Node::sortedChildren() const
{
    // Goes first, as the sort below reads through every pointer.
    closeHoles();
    if (std::exchange(orderStale_, false)) {
        std::ranges::sort(children_, [](const Ref<Node>& a, const Ref<Node>& b) {
            return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
        });
        for (std::size_t place = 0; place < children_.size(); ++place)
            children_[place]->place_ = place;
    }
    return children_;
}

void Node::closeHoles() const
{
    if (holes_ == 0)
        return;
    // The order of the rest is kept, so no new sort is needed, but their places must be renumbered
    // for `detach`.
    std::erase_if(children_, [](const Ref<Node>& child) { return !child; });
    holes_ = 0;
    for (std::size_t place = 0; place < children_.size(); ++place)
        children_[place]->place_ = place;
}

Node* Node::childByTag(int tag) const
{
    const auto tagged = childrenByTag_.find(tag);
    // The first of them in drawing order.
    return tagged == childrenByTag_.end() ? nullptr : *tagged->second.begin();
}

void Node::setTag(int tag)
{
    if (tag == tag_)
        return;
    Node* parent = parent_;
    // The index entry is found through the old tag, so it goes before the tag changes.
    if (parent)
        parent->unindexTag(*this);
    tag_ = tag;
    if (parent)
        parent->indexTag(*this);
}

void Node::indexTag(Node& child)
{
    childrenByTag_[child.tag_].insert(&child);
}

// Before the child's tag, z or arrival changes, as they place it in the index.
void Node::unindexTag(Node& child)
{
    const auto tagged = childrenByTag_.find(child.tag_);
    if (tagged == childrenByTag_.end())
        return;
    tagged->second.erase(&child);
    // Empty sets are dropped because `childByTag` takes the first element of whatever set it
    // finds.
    if (tagged->second.empty())
        childrenByTag_.erase(tagged);
}

void Node::addChild(Node* child, std::optional<int> z, std::optional<int> tag)
{
    if (!child)
        return;
    // Refuses the node itself and its ancestors, since a cycle would make the walks up the parents
    // endless.
    for (const Node* above = this; above; above = above->parent_) {
        if (above == child)
            return;
    }

    // The old parent may hold the last reference.
    const Ref<Node> held = child;
    child->removeFromParent(false);
    // A child that found itself a parent on its way out of the old one stays there, so that no two parents hold it.
    if (child->parent_) {
        if (child->parent_ == this) {
            if (tag)
                child->setTag(*tag);
            if (z)
                child->setZ(*z);
        }
        return;
    }
    child->parent_ = this;
    child->tag_ = tag.value_or(child->tag_);
    child->z_ = z.value_or(child->z_);
    child->arrival_ = nextArrival();
    // Appending breaks the order only when the last child has a higher z: after z 0 and 5, adding
    // 3 needs a sort and adding 5 does not.
    orderStale_ = orderStale_ || (!children_.empty() && children_.back()->z_ > child->z_);
    child->place_ = children_.size();
    children_.push_back(held);
    indexTag(*child);

    if (running_) {
        child->enterStage();
        child->finishEntering();
    }
}

void Node::removeChild(Node* child, bool cleanUp)
{
    if (child && child->parent_ == this)
        detach(*child, cleanUp);
}

void Node::removeAllChildren(bool cleanUp)
{
    const Ref<Node> self = this;
    // Walks a copy, so children added by callbacks meanwhile stay. An earlier removal may have
    // taken a later child away, hence the check of its parent.
    for (auto& child : children()) {
        if (child->parent_ == this)
            detach(*child, cleanUp);
        // Lets go of the copy's reference now, so that a child need not live until the loop ends.
        child.reset();
    }
}

void Node::removeFromParent(bool cleanUp)
{
    if (parent_)
        parent_->removeChild(this, cleanUp);
}

void Node::detach(Node& child, bool cleanUp)
{
    const Ref<Node> self = this;
    const Ref<Node> held = &child;
    // The child still has its parent while it leaves the stage and is cleaned up.
    child.leaveStage();
    if (cleanUp)
        child.cleanup();
    // The child may have removed or moved itself on its way out.
    if (child.parent_ != this)
        return;
    child.parent_ = nullptr;
    unindexTag(child);
    children_[child.place_].reset();
    ++holes_;
    // The last child is never a hole, so that a child added next is compared with a child.
    while (!children_.empty() && !children_.back()) {
        children_.pop_back();
        --holes_;
    }
    // Closing only when more than half the places are empty spreads the cost of renumbering over
    // many removals.
    if (holes_ > children_.size() / 2)
        closeHoles();
}

void Node::setZ(int z)
{
    Node* parent = parent_;
    if (parent)
        parent->unindexTag(*this);
    z_ = z;
    // Even an unchanged z gets a new arrival: of A and B at z 0, `A.setZ(0)` draws A after B.
    arrival_ = nextArrival();
    if (parent) {
        parent->indexTag(*this);
        parent->orderStale_ = true;
    }
}

void Node::enterStage()
{
    // The flag is set before the event, so a nested call does nothing.
    if (std::exchange(onStage_, true))
        return;
    // An override may remove the node and with it the last reference.
    const Ref<Node> self = this;
    onEnter();
}

void Node::finishEntering()
{
    if (!onStage_ || std::exchange(finishedEntering_, true))
        return;
    const Ref<Node> self = this;
    onEnterTransitionDidFinish();
}

void Node::leaveStage()
{
    if (!std::exchange(onStage_, false))
        return;
    const Ref<Node> self = this;
    finishedEntering_ = false;
    onExit();
    // Even an override that skips its base must not leave children on stage.
    if (running_ && !onStage_)
        Node::onExit();
}

void Node::onEnter()
{
    // An override may have removed the node before calling its base.
    if (!onStage_)
        return;
    // Set before the walk, so a child added during it enters the stage through `addChild`.
    running_ = true;
    timers_.resume();
    for (const auto& child : children()) {
        if (running_ && child->parent_ == this)
            child->enterStage();
    }
}

void Node::onEnterTransitionDidFinish()
{
    for (const auto& child : children())
        child->finishEntering();
}

void Node::onExit()
{
    // Cleared first, so a child added during the exit is not brought on stage.
    running_ = false;
    timers_.pause();
    for (const auto& child : children()) {
        if (child->parent_ == this)
            child->leaveStage();
    }
}

void Node::cleanup()
{
    stopAllActions();
    timers_.cancelAll();
    for (const auto& child : children())
        child->cleanup();
}

std::optional<int> Node::offeredTouchPriorityAbove() const
{
    for (const Node* node = parent_; node; node = node->parent_) {
        if (const auto offered = node->offeredTouchPriority())
            return offered;
    }
    return std::nullopt;
}

void Node::scheduleUpdate(int priority)
{
    timers_.everyFrame(priority, [this](float seconds) { update(seconds); });
}

void Node::unscheduleAll()
{
    for (const std::string& name : timers_.names()) {
        // Without their timer, running actions would stand still until the next `runAction`.
        if (name != kActionTimer)
            timers_.cancel(name);
    }
}

Action* Node::runAction(Action* action, std::optional<int> tag)
{
    if (!action)
        return nullptr;
    const Ref<Action> held = action;
    // An action has one runner at a time, so running it again first takes it from its old place,
    // even on this same node.
    if (action->runner_)
        action->runner_->stopAction(action);

    action->tag_ = tag.value_or(action->tag_);
    action->runner_ = this;
    // `stepActions` passes over an action in the tick in which it started.
    action->startTick_ = scheduler().currentTick();
    action->place_ = actions_.size();
    actions_.push_back(held);
    if (!timers_.has(kActionTimer))
        timers_.setPerFrame(kActionTimer, kActionPriority, [this](float seconds) { stepActions(seconds); });
    action->start(*this, *action);
    return action;
}

void Node::stopAction(Action* action)
{
    if (!action || action->runner_ != this)
        return;
    const Ref<Action> held = action;
    action->runner_ = nullptr;
    actions_[action->place_].reset();
    ++actionHoles_;
    // With no empty place at the end, an empty list means that no action is left, which
    // `stepActions` relies on.
    while (!actions_.empty() && !actions_.back()) {
        actions_.pop_back();
        --actionHoles_;
    }
    if (actionHoles_ > actions_.size() / 2)
        closeActionHoles();
}

void Node::closeActionHoles()
{
    std::erase_if(actions_, [](const Ref<Action>& action) { return !action; });
    actionHoles_ = 0;
    for (std::size_t place = 0; place < actions_.size(); ++place)
        actions_[place]->place_ = place;
}

void Node::stopAllActions()
{
    // The timer is left alone here; the next `stepActions` finds the list empty and cancels it.
    const auto stopped = std::exchange(actions_, {});
    actionHoles_ = 0;
    for (const auto& action : stopped) {
        if (action)
            action->runner_ = nullptr;
    }
}

Action* Node::actionByTag(int tag) const
{
    const auto found =
        std::ranges::find_if(actions_, [tag](const auto& action) { return action && action->tag() == tag; });
    return found == actions_.end() ? nullptr : found->get();
}

void Node::stepActions(float seconds)
{
    const auto isDue = [this](const Action& action) {
        return action.runner_ == this && action.startTick_ != scheduler().currentTick();
    };
    // Works on a copy, as advancing an action may run or stop others. An earlier one may also
    // pause the timers, and then the rest wait.
    for (const auto& action : std::vector(actions_)) {
        float left = seconds;
        // The second `isDue` spares an action that was stopped or restarted while it advanced,
        // since a restart gives it the current tick.
        if (action && !timers_.isPaused() && isDue(*action) && action->advance(left) && isDue(*action))
            stopAction(action);
    }
    if (actions_.empty())
        timers_.cancel(kActionTimer);
}

void Node::listenForTouches(int priority, bool swallows)
{
    listening_ = true;
    swallowing_ = swallows;
    director().touches().add(*this, priority, swallows);
}

bool Node::mayTakeTouchAt(Vec2 world) const
{
    return isShown() && containsWorldPoint(world);
}

void Node::stopListeningForTouches()
{
    // A node that is not listening does not reach the director, so the destructor can call this
    // for every node.
    if (std::exchange(listening_, false))
        director().touches().remove(*this);
}

void Node::visit(Renderer& renderer, const Transform& parentToWorld)
{
    if (!visible_)
        return;
    const Transform toWorld = parentToWorld * toParentTransform();
    // A child removed meanwhile leaves an empty place.
    const auto& children = sortedChildren();
    // Both loops share this index. Children with z -1, 0 and 2 are drawn as -1, then the node,
    // then 0 and 2.
    std::size_t next = 0;
    for (; next < children.size() && (!children[next] || children[next]->z_ < 0); ++next) {
        if (children[next])
            children[next]->visit(renderer, toWorld);
    }
    // Set after the children behind, whose own visits name themselves as drawer.
    renderer.setDrawer(this);
    draw(renderer, toWorld);
    for (; next < children.size(); ++next) {
        if (children[next])
            children[next]->visit(renderer, toWorld);
    }
}

} // namespace engine
