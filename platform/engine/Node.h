#pragma once

// An element of the scene graph. y points up, and children are placed from their parent's lower-left
// corner. A plain node has anchor (0, 0), no size, and draws nothing.

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Renderer;
struct Touch;

constexpr int kNoTag = -1;
constexpr Vec2 kAnchorCenter{0.5f, 0.5f};

class Node : public Object {
public:
    Node();
    ~Node() override;
    static Node* create() { return make<Node>(); }

    // Placement. The anchor, a fraction of the size, is the point that sits at the position and that
    // scaling and rotation leave in place.

    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    virtual void setPosition(Vec2 position);
    void setX(float x) { setPosition({x, position_.y}); }
    void setY(float y) { setPosition({position_.x, y}); }

    // Ignores scale. It is also the area that takes touches.
    Size size() const { return size_; }
    float width() const { return size_.width; }
    float height() const { return size_.height; }
    virtual void setSize(Size size);
    // The middle of the node, where a centred child goes.
    Vec2 center() const { return size_.center(); }

    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // When set, the position is that of the lower-left corner whatever the anchor, as for layers.
    bool isPlacedByCorner() const { return placedByCorner_; }
    void setPlacedByCorner(bool byCorner);

    float scale() const { return scale_.x; }
    float scaleX() const { return scale_.x; }
    float scaleY() const { return scale_.y; }
    void setScale(float x, float y);
    void setScale(float scale) { setScale(scale, scale); }
    void setScaleX(float x) { setScale(x, scale_.y); }
    void setScaleY(float y) { setScale(scale_.x, y); }

    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    Vec2 skew() const { return skew_; }
    void setSkew(Vec2 degrees);

    const Transform& toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toWorld(Vec2 local) const { return toWorldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return toWorldTransform().inverse().apply(world); }
    // The upright box around the node, in its parent's space and in the world's.
    Rect box() const { return toParentTransform().apply(Rect{{}, size_}); }
    Rect worldBox() const { return toWorldTransform().apply(Rect{{}, size_}); }
    bool containsWorldPoint(Vec2 world) const { return Rect{{}, size_}.contains(toLocal(world)); }

    // Looks. Colour and opacity reach a node's children only where it is told to pass them on.

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // False when the node or any ancestor is hidden.
    bool isShown() const;

    Color color() const { return color_.withAlpha(255); }
    // The alpha of `color` is not used.
    virtual void setColor(Color color) { color_ = color.withAlpha(color_.a); }
    int opacity() const { return color_.a; }
    // Clamped to 0..255.
    virtual void setOpacity(int opacity);
    void setPassesOpacity(bool passes) { passesOpacity_ = passes; }
    void setPassesColor(bool passes) { passesColor_ = passes; }
    // Colour and opacity as they are drawn, with what the ancestors pass on.
    Color shownColor() const;

    // The tree. Children are ordered by z, then by arrival; those of negative z lie behind their parent.

    Node* parent() const { return parent_; }
    // A copy, so the tree may be changed while walking it.
    std::vector<Ref<Node>> children() const { return sortedChildren(); }
    int childCount() const { return static_cast<int>(children_.size() - holes_); }
    // The first direct child with that tag, or null.
    Node* childByTag(int tag) const;
    // Null also when that child is not a T.
    template <class T>
    T* childByTag(int tag) const
    {
        return dynamic_cast<T*>(childByTag(tag));
    }

    // The child keeps its z and tag unless they are given. Null is ignored, and a child of another parent
    // is moved here, unless on its way out of the old one it goes to a parent of its own choosing.
    virtual void addChild(Node* child, std::optional<int> z = {}, std::optional<int> tag = {});
    // `addChild` that hands the child back: auto* icon = panel.add(Sprite::create(path), 2);
    template <class T>
    T* add(T* child, std::optional<int> z = {}, std::optional<int> tag = {})
    {
        addChild(child, z, tag);
        return child;
    }

    // Without clean-up a node keeps its actions and timers for when it is on stage again.
    virtual void removeChild(Node* child, bool cleanUp = true);
    virtual void removeAllChildren(bool cleanUp = true);
    void removeChildByTag(int tag, bool cleanUp = true) { removeChild(childByTag(tag), cleanUp); }
    void removeFromParent(bool cleanUp = true);

    int z() const { return z_; }
    // Also puts the node last among its siblings of that z.
    void setZ(int z);
    int tag() const { return tag_; }
    void setTag(int tag);

    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Object* userObject() const { return userObject_; }
    void setUserObject(Object* object) { userObject_ = object; }

    // The stage. An override calls its base, which passes the event on to the children.

    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the actions and timers of the node and of all below it.
    virtual void cleanup();

    // Time. Actions and timers wait while the node is off stage; `timers().resume()` lets a node that is
    // never on stage run all the same.

    Timers& timers() { return timers_; }
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate() { timers_.cancelEveryFrame(); }
    virtual void update(float /*seconds*/) {}
    // Ends the update and the named timers, but not the actions.
    void unscheduleAll();

    // Actions are made by the functions of engine/Actions.h.
    Action* runAction(Action* action, std::optional<int> tag = {});
    void stopAction(Action* action);
    void stopActionByTag(int tag) { stopAction(actionByTag(tag)); }
    void stopAllActions();
    Action* actionByTag(int tag) const;
    int actionCount() const { return static_cast<int>(actions_.size() - actionHoles_); }

    // Touch. Any node may listen, on stage or off, until it stops or dies; layers do it by themselves.

    void listenForTouches(int priority, bool swallows);
    // The priority that this node offers to the layers below it that have none of their own. None by default.
    virtual std::optional<int> offeredTouchPriority() const { return std::nullopt; }
    // What the nearest ancestor that offers a priority offers.
    std::optional<int> offeredTouchPriorityAbove() const;
    void stopListeningForTouches();
    // Whether it listens and keeps the touches that it claims from those after it, as a dialog does.
    bool swallowsTouches() const { return listening_ && swallowing_; }
    // True claims the touch: only then do its moves and its end follow.
    virtual bool ccTouchBegan(const Touch&) { return false; }
    virtual void ccTouchMoved(const Touch&) {}
    virtual void ccTouchEnded(const Touch&) {}
    virtual void ccTouchCancelled(const Touch&) {}
    // Whether the node, were it listening, would take a touch that begins at that point, as far as can be told without
    // touching it. By default while it is shown and the point lies on it.
    virtual bool mayTakeTouchAt(Vec2 world) const;

    // Drawing.

    // Draws the node and all below it, unless it is hidden.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld);
    // Draws the node alone.
    virtual void draw(Renderer&, const Transform& /*toWorld*/) {}

protected:
    // Not to be walked while the tree may change.
    const std::vector<Ref<Node>>& sortedChildren() const;
    // False inside `onEnter` when the node has been removed meanwhile.
    bool isOnStage() const { return onStage_; }

private:
    friend class Director;

    void enterStage();
    void finishEntering();
    void leaveStage();
    void detach(Node& child, bool cleanUp);
    void closeHoles() const;
    void indexTag(Node& child);
    void unindexTag(Node& child);
    void stepActions(float seconds);
    void closeActionHoles();

    Vec2 position_;
    Size size_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Vec2 skew_;
    float rotation_ = 0;
    mutable Transform transform_;
    mutable bool transformStale_ = false;
    bool placedByCorner_ = false;

    Color color_;
    bool visible_ = true;
    bool passesOpacity_ = false;
    bool passesColor_ = false;

    bool onStage_ = false;
    bool running_ = false;
    bool finishedEntering_ = false;
    bool listening_ = false;
    bool swallowing_ = false;

    Node* parent_ = nullptr;
    // A removed child leaves an empty place, so that removing is not a search; the places close before the
    // children are next read.
    mutable std::vector<Ref<Node>> children_;
    mutable std::size_t holes_ = 0;
    mutable bool orderStale_ = false;
    // Where this node stands in its parent's `children_`.
    mutable std::size_t place_ = 0;
    // The children by tag, each tag's in drawing order, so that finding one by its tag is not a walk of them all, even
    // of many children that share it.
    struct DrawingOrder {
        bool operator()(const Node* a, const Node* b) const
        {
            return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
        }
    };
    std::unordered_map<int, std::set<Node*, DrawingOrder>> childrenByTag_;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    void* userData_ = nullptr;
    Ref<Object> userObject_;

    Timers timers_{this};
    // In the order in which they were run. A stopped action leaves an empty place, as a removed child does, so that
    // stopping many of them in one frame is not a search for each.
    std::vector<Ref<Action>> actions_;
    std::size_t actionHoles_ = 0;
};

} // namespace engine
