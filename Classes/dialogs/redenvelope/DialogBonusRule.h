#pragma once

// The rules of red envelopes, a scrolled help text in a small frame. A touch outside the frame closes it.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

#include <optional>

class DialogBonusRule : public ui::Modal {
public:
    explicit DialogBonusRule(int level);
    static DialogBonusRule* create(int level);
    // The send dialog's help button: centred on it, as its child. With a top (a height on the screen), the box stands
    // centred across with its top edge there, so that what the host shows above it stays whole.
    static DialogBonusRule* open(ui::Parent host, int level, std::optional<float> top = std::nullopt);

private:
    void buildLayout();

    engine::WeakRef<engine::Node> frame_;
};
