#pragma once

// Offers a player who has fallen in the gang war to pay, and get up before the time is over.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "gamebase/GameDelegate.h"

class DialogRevive : public ui::Modal {
public:
    static constexpr int kDialogZ = 3;

    DialogRevive();
    ~DialogRevive() override;
    static DialogRevive* create(int seconds);
    // On `host`, the main scene, above the war's overlay.
    static DialogRevive* open(ui::Parent host, int seconds);
    void initItem(int seconds);

    // Called, with nothing, when the dialog is destroyed.
    void setCloseDelegate(DelegatePtr delegate) { onClose_ = std::move(delegate); }

    void ccTouchEnded(const engine::Touch&) override { close(); }

private:
    void addButtons(Node& background);
    void onClickReviveBtn();
    void onClickCloseBtn() { close(); }

    DelegatePtr onClose_;
};
