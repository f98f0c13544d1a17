#pragma once

// The spinner that blocks every touch while a request is outstanding, for 20 seconds at most. On the main layer it is
// shown and closed with `ui::showWait` and `ui::closeWait`.

#include "ControlExt/ui/Modal.h"

class DialogWait : public ui::Modal {
public:
    DialogWait();
    static DialogWait* create();
    bool initSelf();

    void CloseWait();

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;
    void keyBackClicked() override;

private:
    float elapsed_ = 0;
};
