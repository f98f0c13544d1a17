#pragma once

// The dice room's dialog for adding chips from the player's rubies.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "engine/EditBox.h"

class DialogAddChip : public ui::Modal, public engine::EditBoxDelegate {
public:
    explicit DialogAddChip(int level);
    static DialogAddChip* create(int level);
    // Centred on the dice room, as its child.
    static DialogAddChip* open(ui::Parent room, int level);

    int amount() const { return amount_; }
    void editBoxReturn(engine::EditBox& box) override;
    void onClickSure();

private:
    void buildLayout();

    int amount_ = 0;
};
