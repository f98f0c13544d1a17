/*
 * Offers each new touch to the listeners in order of their places and remembers, per finger, which
 * of them claimed it; later events go to those claimers alone. One map finds a node's place and
 * the other the listener at that place, so the two must change together. Listeners and gestures
 * are shared objects, which lets handlers add, remove or cancel while an event is being delivered.
 */
#include "engine/Touch.h"

#include "engine/Director.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::add(Node& node, int priority, bool swallows)
{
    auto listener = std::make_shared<Listener>();
    const Place place{priority, ++registrations_};
    // A node added again moves to a new place but keeps its listener object, so the gestures it
    // has claimed still reach it.
    if (const auto known = places_.find(&node); known != places_.end()) {
        const auto held = listeners_.find(known->second);
        listener = held->second;
        listeners_.erase(held);
        known->second = place;
    } else {
        places_.emplace(&node, place);
    }
    *listener = {&node, priority, swallows};
    listeners_.emplace(place, listener);
}

void TouchDispatcher::remove(Node& node)
{
    if (const auto known = places_.find(&node); known != places_.end()) {
        const auto held = listeners_.find(known->second);
        // Gestures and copied lists may still hold the listener; the null tells them to skip it.
        held->second->node = nullptr;
        listeners_.erase(held);
        places_.erase(known);
    }
}

std::optional<int> TouchDispatcher::priorityOf(const Node& node) const
{
    const auto known = places_.find(&node);
    return known == places_.end() ? std::nullopt : std::optional(known->second.priority);
}

TouchDispatcher::Listeners TouchDispatcher::inOrder() const
{
    Listeners listeners;
    listeners.reserve(listeners_.size());
    for (const auto& [place, listener] : listeners_)
        listeners.push_back(listener);
    return listeners;
}

bool TouchDispatcher::wouldReach(const Node& target, Vec2 location) const
{
    // A listener serves the target when it is the target itself or one of its ancestors.
    const auto servesTarget = [&target](const Node& listener) {
        for (const Node* node = &target; node; node = node->parent()) {
            if (node == &listener)
                return true;
        }
        return false;
    };
    // A layer under everything that hears every touch and keeps none, as the map does, serves no node in particular.
    const auto hearsAll = [window = Rect({}, winSize())](const Listener& listener) {
        const Rect box = listener.node->worldBox();
        return !listener.swallows && box.contains(window.origin()) && box.contains({window.right(), window.top()});
    };
    // Follows the order of began without calling handlers: a swallowing listener that could take
    // the touch ahead of the target blocks it.
    for (const auto& [place, listener] : listeners_) {
        const Node* node = listener->node;
        if (!node || !node->mayTakeTouchAt(location) || hearsAll(*listener))
            continue;
        if (servesTarget(*node))
            return true;
        if (listener->swallows)
            return false;
    }
    return false;
}

void TouchDispatcher::began(int finger, Vec2 location)
{
    // A finger that begins again without having ended has its old gesture cancelled first.
    cancelled(finger);
    const auto gesture = std::make_shared<Gesture>(Gesture{{finger, location, location, location}});
    gestures_[finger] = gesture;

    // Walks a copy: a listener added by a handler does not hear this touch, and one removed is
    // skipped.
    for (const auto& listener : inOrder()) {
        const Ref<Node> node = listener->node;
        if (!node || !node->ccTouchBegan(gesture->touch))
            continue;
        gesture->claimers.push_back(listener);
        if (listener->swallows)
            break;
    }
}

void TouchDispatcher::moved(int finger, Vec2 location)
{
    const auto found = gestures_.find(finger);
    if (found == gestures_.end())
        return;
    // Shares ownership, so the gesture survives a handler that ends or cancels it.
    const auto gesture = found->second;
    gesture->touch.previous = std::exchange(gesture->touch.location, location);
    tell(*gesture, &Node::ccTouchMoved);
}

void TouchDispatcher::ended(int finger, Vec2 location)
{
    // Taken out before anyone is told, so a handler that cancels the same finger does not have the
    // gesture reported twice.
    if (const auto gesture = take(finger)) {
        gesture->touch.previous = std::exchange(gesture->touch.location, location);
        tell(*gesture, &Node::ccTouchEnded);
    }
}

void TouchDispatcher::cancelled(int finger)
{
    if (const auto gesture = take(finger))
        tell(*gesture, &Node::ccTouchCancelled);
}

void TouchDispatcher::cancelAll()
{
    // Starts from the beginning each time, because handlers may change the map.
    while (!gestures_.empty())
        cancelled(gestures_.begin()->first);
}

void TouchDispatcher::tap(Vec2 location)
{
    // The first tap is finger -1, and one made by its handlers is -2, so the inner tap does not
    // cancel the outer one.
    const int finger = -++tapDepth_;
    began(finger, location);
    ended(finger, location);
    --tapDepth_;
}

std::shared_ptr<TouchDispatcher::Gesture> TouchDispatcher::take(int finger)
{
    auto entry = gestures_.extract(finger);
    return entry ? entry.mapped() : nullptr;
}

void TouchDispatcher::tell(const Gesture& gesture, void (Node::*handler)(const Touch&))
{
    for (const auto& claimer : Listeners(gesture.claimers)) {
        // Read just before each call, as an earlier handler may have removed this claimer; the
        // reference keeps the node alive during its own.
        if (const Ref<Node> node = claimer->node)
            (node.get()->*handler)(gesture.touch);
    }
}

} // namespace engine
