// A slim indicator of how far a vertical scroll view has scrolled. The caller places it, by its lower-left corner,
// and makes it the view's delegate.
#pragma once

#include "engine/Node.h"
#include "engine/ScrollView.h"

class CCRollerControl : public engine::Node, public engine::ScrollViewDelegate {
public:
    static CCRollerControl* create(engine::Size size, const engine::ScrollView* view);
    void scrollViewDidScroll(engine::ScrollView& view) override;

private:
    void initItem(engine::Size size, const engine::ScrollView* view);

    Node* thumb_ = nullptr;
};
