// The popup that shows a help text over the darkened screen, and closes on a touch outside. It has the size of its
// panel; the caller places it.
#pragma once

#include "ControlExt/ui/Modal.h"
#include "gamebase/Text.h"

class CCHelpLayer : public ui::Modal {
public:
    explicit CCHelpLayer(int level) : Modal(ui::Level{level}) {}
    static CCHelpLayer* create(int level, TextId help);
    static CCHelpLayer* create(int level, int textId, int table);

private:
    void initSelf(TextId help);
};
