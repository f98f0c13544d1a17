#pragma once

// A window onto a larger container that the player drags. The offset is the container's position, so (0, 0) shows its
// lower-left corner and `scrollToTop` is the view's height less the content's. It does not swallow touches.

#include "engine/Delegate.h"
#include "engine/Layer.h"

#include <cstdint>
#include <optional>

namespace engine {

class ScrollView;

class ScrollViewDelegate : public Delegate {
public:
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewDidZoom(ScrollView&) {}
};

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    // Without a container the view makes an empty layer.
    explicit ScrollView(Size viewSize, Node* container = nullptr);
    static ScrollView* create(Size viewSize, Node* container = nullptr);

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    // Both at first.
    Direction direction() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    // Whether a drag may pull the content past its ends. On at first, as is clipping.
    void setBounces(bool bounces) { bounces_ = bounces; }
    void setClips(bool clips) { clips_ = clips; }
    bool clips() const { return clips_; }

    // The node's own size is that of the view; the content's is the container's.
    Size viewSize() const { return size(); }
    Size contentSize() const { return container_->size(); }
    void setContentSize(Size size) { container_->setSize(size); }
    Node* container() const { return container_; }
    // Places it by its lower-left corner, at (0, 0).
    void setContainer(Node* container);
    float zoomScale() const { return container_->scale(); }
    void setZoomScale(float scale);

    // Children go into the container, and are placed there by their lower-left corner.
    void addChild(Node* child, std::optional<int> z = {}, std::optional<int> tag = {}) override;
    void removeChild(Node* child, bool cleanUp = true) override;
    void removeAllChildren(bool cleanUp = true) override { container_->removeAllChildren(cleanUp); }

    // Setting the offset does not clamp it, ends any glide, and tells the delegate.
    Vec2 contentOffset() const { return container_->position(); }
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    // The offset that shows the content's top and right end; the other ends are at (0, 0).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {}; }
    void scrollToTop() { setContentOffset({contentOffset().x, minContainerOffset().y}); }
    // Brings the content back between its ends. Content that is smaller than the view goes to the top or the left.
    void relocateContainer(bool animated);
    void stopScrolling();

    // True from when the finger has moved far enough to scroll until it lifts.
    bool isDragging() const { return dragging_; }
    // Whether a world point lies in the view, and in those of the scroll views around it.
    bool showsWorldPoint(Vec2 world) const;
    // Whether any of a child of the container lies in the view.
    bool isNodeVisible(const Node& node) const;

    bool ccTouchBegan(const Touch& touch) override;
    bool mayTakeTouchAt(Vec2 world) const override;
    void ccTouchMoved(const Touch& touch) override;
    void ccTouchEnded(const Touch& touch) override;
    void ccTouchCancelled(const Touch& touch) override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;
    void visit(Renderer& renderer, const Transform& parentToWorld) override;

protected:
    // After every change of the offset. By default tells the delegate.
    virtual void didScroll();
    // The finger has lifted, after a drag or after catching the content in motion. By default the content coasts on
    // with `velocity`, in points a frame, and then settles.
    virtual void didRelease(Vec2 velocity);
    // The touch is over, however it ended.
    virtual void forgetTouch();

private:
    Vec2 alongDirection(Vec2 vector) const;
    Vec2 clamped(Vec2 offset) const;
    void moveContainer(Vec2 offset);
    void dragBy(Vec2 step);
    void coast(float seconds);

    Ref<Node> container_;
    DelegateRef<ScrollViewDelegate> delegate_;
    Direction direction_ = Direction::Both;
    bool bounces_ = true;
    bool clips_ = true;

    bool touched_ = false;
    bool dragging_ = false;
    bool caughtMoving_ = false;
    Vec2 velocity_;
    std::uint64_t lastMoveFrame_ = 0;
};

// Whether a scroll view around the node that clips its content hides the world point: a touch there meets nothing that
// the player can see of the node.
bool hiddenByScrollViews(const Node& node, Vec2 world);

} // namespace engine
