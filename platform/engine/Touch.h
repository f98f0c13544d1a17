#pragma once

// Hands touches to the nodes that listen: the lowest priority number first, whatever the z, and among
// equal numbers the latest registration first. Listeners may come and go at any moment, and a handler
// may itself send touches.

#include "engine/Geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// In world (design) coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

class TouchDispatcher {
public:
    // Adding a node again moves it to its new place; the touches it has claimed stay with it.
    void add(Node& node, int priority, bool swallows);
    void remove(Node& node);
    std::optional<int> priorityOf(const Node& node) const;
    // Whether a touch that began at `location` would come to `target`, or to the listener among its ancestors that
    // serves it, as far as can be told without touching: the listeners are asked in their order whether they would
    // take it (Node::mayTakeTouchAt), and one that swallows keeps it from those after it. One that hears every touch
    // of the window and swallows none serves no node in particular, and is passed over.
    bool wouldReach(const Node& target, Vec2 location) const;

    // `finger` is 0 or more, and the same from a touch's beginning to its end.
    void began(int finger, Vec2 location);
    void moved(int finger, Vec2 location);
    void ended(int finger, Vec2 location);
    void cancelled(int finger);
    void cancelAll();
    // A whole touch of its own, which leaves the fingers that are down alone.
    void tap(Vec2 location);

private:
    struct Listener {
        Node* node = nullptr; // Null once removed.
        int priority = 0;
        bool swallows = false;
    };
    // The place of a registration: by priority, and among equal priorities the latest first.
    struct Place {
        int priority = 0;
        std::uint64_t registration = 0;

        bool operator<(const Place& other) const
        {
            return priority != other.priority ? priority < other.priority : registration > other.registration;
        }
    };
    struct Gesture {
        Touch touch;
        std::vector<std::shared_ptr<Listener>> claimers;
    };
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    std::shared_ptr<Gesture> take(int finger);
    Listeners inOrder() const;
    static void tell(const Gesture& gesture, void (Node::*handler)(const Touch&));

    std::map<Place, std::shared_ptr<Listener>> listeners_;
    std::unordered_map<const Node*, Place> places_;
    std::uint64_t registrations_ = 0;
    std::map<int, std::shared_ptr<Gesture>> gestures_;
    int tapDepth_ = 0;
};

} // namespace engine
