#pragma once

// The spinner that blocks every touch while a request is outstanding, for 20 seconds at most. On the main layer it is
// shown and closed with `ui::showWait` and `ui::closeWait`.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

#include <optional>

class DialogWait : public ui::Modal {
public:
    DialogWait();
    // On the host, over what it blocks. Its tag is the wait dialog's unless another is given.
    static DialogWait* open(ui::Parent host, std::optional<int> z = {}, std::optional<int> tag = {});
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
