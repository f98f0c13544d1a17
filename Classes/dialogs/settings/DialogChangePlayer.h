#pragma once

// Asks whether to leave the world for another account or role, and then returns to the login scene.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSetComm.h"

class DialogChangePlayer : public DialogSetComm {
public:
    using DialogSetComm::DialogSetComm;
    static DialogChangePlayer* create(engine::Size size, int level);
    // A page of the settings, on the settings dialog, which is its host.
    static DialogChangePlayer* open(ui::Parent host, int level);
    bool initSelf(engine::Size size, bool dim) override;

private:
    void onClickOk();
    void onClickCancel() { close(); }
};
