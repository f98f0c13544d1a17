#pragma once

// The arena's rules, with the role's best place.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

class DialogArenaRule : public ui::Modal {
public:
    explicit DialogArenaRule(int level) : Modal(ui::Level{level}, ui::dim(150)) {}
    // In the middle of the arena screen that it is opened from.
    static DialogArenaRule* open(ui::Parent host, int level);
    static DialogArenaRule* create(int level);

private:
    bool initSelf();
};
