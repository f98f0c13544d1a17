#pragma once

// A scroll view that can snap to whole pages, tells its delegate about the touch itself, and returns to its top when it
// leaves the stage.

#include "engine/ScrollView.h"

class CCScrollViewExt;

class CCScrollViewExtDelegate : public engine::Delegate {
public:
    virtual void scrollViewDidScroll(CCScrollViewExt&) {}
    virtual void scrollViewDidZoom(CCScrollViewExt&) {}
    virtual void scrollViewTouchBegin(CCScrollViewExt&) {}
    virtual void scrollViewTouchMove(CCScrollViewExt&) {}
    virtual void scrollViewTouchEnd(CCScrollViewExt&) {}
};

class CCScrollViewExt : public engine::ScrollView {
public:
    using ScrollView::ScrollView;
    static CCScrollViewExt* create(engine::Size viewSize = {200, 200}, Node* container = nullptr);

    void setDelegate(CCScrollViewExtDelegate* delegate) { delegate_ = delegate; }
    // Also counts the pages, so the container has its size by then.
    void setDirection(Direction direction) override;
    void setViewSize(engine::Size size) { setSize(size); }
    engine::Rect getViewRect() const { return worldBox(); }

    // Page k lies at the offset of -k view lengths. A view that scrolls both ways never pages.
    void setPaged(bool paged);
    int pageCount() const { return pageCount_; }
    int currentPage() const { return currentPage_; }

    // The actions and timers of the container and of its children.
    void pause();
    void resume();

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void onExit() override;

protected:
    void didScroll() override;
    void didRelease(engine::Vec2 velocity) override;
    void forgetTouch() override;

private:
    bool isPaging() const { return paged_ && direction() != Direction::Both; }
    float along(engine::Vec2 vector) const { return direction() == Direction::Horizontal ? vector.x : vector.y; }
    float viewLength() const { return along({width(), height()}); }
    float pages() const;
    int clampedPage(int page) const;
    int pagesSwiped() const;
    void turnToPage(int page);

    engine::DelegateRef<CCScrollViewExtDelegate> delegate_;
    bool paged_ = false;
    int pageCount_ = 0;
    int currentPage_ = 0;
    int touchBeganOffset_ = 0;
    float touchSeconds_ = 0;
};
