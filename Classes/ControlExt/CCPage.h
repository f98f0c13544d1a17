// One dot for each page of a paged scroll view. As the view's delegate it follows the current page.
#pragma once

#include "ControlExt/CCScrollViewExt.h"
#include "engine/Sprite.h"

class CCPage : public engine::Sprite, public CCScrollViewExtDelegate {
public:
    static CCPage* create(int pageCount, int currentPage);
    void scrollViewDidScroll(CCScrollViewExt& view) override;

private:
    void showDots(int pageCount, int currentPage);
};
