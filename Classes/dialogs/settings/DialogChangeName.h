#pragma once

// Asks for a new name for the role or for a pet.

#include "ControlExt/ui/Modal.h"
#include "gamebase/GameDelegate.h"

namespace engine {
class EditBox;
}

class DialogChangeName : public ui::Modal {
public:
    enum Purpose { kPet, kRole };

    explicit DialogChangeName(int level) : Modal(ui::Level{level}, ui::dim(150)) {}
    static DialogChangeName* create(int level, Purpose purpose);
    // On top of the main scene's dialogs.
    static DialogChangeName* open(int level, Purpose purpose);
    bool initSelf(Purpose purpose);

    // Gets the name, as a std::string. Without a delegate the dialog itself asks the server to rename the role.
    void setDelegate(DelegatePtr delegate) { delegate_ = std::move(delegate); }

private:
    Node* buildFrame();
    void onMenuOkClick();
    void onMenuCancelClick() { close(); }

    Purpose purpose_ = kPet;
    engine::EditBox* name_ = nullptr;
    DelegatePtr delegate_;
};
