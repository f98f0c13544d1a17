#pragma once

// Asks whether to leave the world for another account or role, and then returns to the login scene.

#include "dialogs/DialogSetComm.h"

class DialogChangePlayer : public DialogSetComm {
public:
    using DialogSetComm::DialogSetComm;
    static DialogChangePlayer* create(engine::Size size, int level);
    bool initSelf(engine::Size size, bool dim) override;

private:
    void onClickOk();
    void onClickCancel() { close(); }
};
