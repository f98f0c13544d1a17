#pragma once

// A small popup that announces one activity by name, with one button that takes the player there: a walk when the
// activity lies on this map, else a free transfer to its map. It takes no touches of its own.

#include "dialogs/DialogSetComm.h"

class DialogActivityTip : public DialogSetComm {
public:
    static constexpr int kGoTag = 1;

    explicit DialogActivityTip(int level) : DialogSetComm(level) {}
    // Null when the activity manager does not know the activity.
    static DialogActivityTip* create(int level, int activityId);
    // On top of the main scene's dialogs.
    static DialogActivityTip* open(int level, int activityId);
    bool initItem(int activityId);

    // Whether the button walks rather than transfers.
    bool walks() const { return walks_; }

    void clickGoto();
    void clickFly();
    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    int activityId_ = 0;
    bool walks_ = false;
};
