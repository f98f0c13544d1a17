#pragma once

// What the loading scene and the map-change scene show: the edition's picture and logo, a bar with its percentage, and
// a tip.

#include "ControlExt/ProgressTimerTransition.h"
#include "engine/Label.h"

class LoadingView {
public:
    void build(engine::Node& layer, float backgroundScale, engine::Color labelColor);
    void showPercent(float percent);

private:
    engine::Ref<ProgressTimerTransition> bar_;
    engine::Ref<engine::Label> percentLabel_;
};
