// A coloured layer over the whole window that keeps every touch from the levels below, as while an animation runs.
#pragma once

#include "ControlExt/ui/Modal.h"

class CCCoverLayer : public ui::Modal {
public:
    CCCoverLayer(int level, engine::Color color) : Modal(ui::Level{level}, color) {}
    static CCCoverLayer* create(int level, engine::Color color) { return engine::make<CCCoverLayer>(level, color); }
};
