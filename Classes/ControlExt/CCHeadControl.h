// Head pictures for tabs.
#pragma once

#include "engine/Sprite.h"

#include <string_view>

// A head on a side tab, as the tab's normal or selected image.
class CCHeadControl : public engine::Node {
public:
    // Null when a name is empty.
    static CCHeadControl* create(std::string_view tab, std::string_view head, float unusedScale, bool selected);

private:
    bool initWithFile(std::string_view tab, std::string_view head, bool selected);
};

// The top middle of a picture, of which the lowest rows fade out.
class CCHeadForTab : public engine::Sprite {
public:
    static CCHeadForTab* create(std::string_view picture, engine::Size size, int fadeHeight);

private:
    void initItem(std::string_view picture, engine::Size size, int fadeHeight);
};
