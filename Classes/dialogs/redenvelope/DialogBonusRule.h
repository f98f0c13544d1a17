#pragma once

// The rules of red envelopes, a scrolled help text in a small frame. A touch outside the frame closes it.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

class DialogBonusRule : public ui::Modal {
public:
    explicit DialogBonusRule(int level);
    static DialogBonusRule* create(int level);
    // The send dialog's help button: centred on it, as its child.
    static DialogBonusRule* open(ui::Parent host, int level);

private:
    void buildLayout();
};
