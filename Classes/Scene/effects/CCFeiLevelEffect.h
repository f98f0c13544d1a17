#pragma once

// The banner for an ascension: it drops onto a darkened screen and shakes the main scene. It removes itself.

#include "engine/ColorLayer.h"

class CCFeiLevelEffect : public engine::ColorLayer {
public:
    using ColorLayer::ColorLayer;
    static CCFeiLevelEffect* create(engine::Size size);

private:
    void scaleCallBack(Node& banner);
    void effectFinish() { removeFromParent(); }
};
