#pragma once

// The upgrade of the marriage ring: the worn ring beside the next level's, their attributes, the material it costs
// and the upgrade button. It closes when nothing is left to upgrade.

#include "ControlExt/ui/Modal.h"
#include "gamebase/Observers.h"

class DialogUpRing : public ui::Modal {
public:
    static constexpr int kContentTag = 6000;

    DialogUpRing() : Modal(ui::Priority{-128}, ui::dim(150)) {}
    static DialogUpRing* create();

    bool materialEnough() const { return enough_; }

private:
    bool initItem();
    // False when there is nothing to show.
    bool initAllItem();
    void rebuild();
    void onUpgrade();

    bool enough_ = false;
    engine::Node* content_ = nullptr;
};
