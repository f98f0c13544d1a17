#pragma once

// The arena's rules, with the role's best place.

#include "ControlExt/ui/Modal.h"

class DialogArenaRule : public ui::Modal {
public:
    explicit DialogArenaRule(int level) : Modal(ui::Level{level}, ui::dim(150)) {}
    static DialogArenaRule* create(int level);

private:
    bool initSelf();
};
