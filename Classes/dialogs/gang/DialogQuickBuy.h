#pragma once

// A small dialog in which the player names a gang to found and confirms, with the founding price that came with the
// role's gang. It stands at a fixed priority, whatever its level.

#include "ControlExt/ui/Modal.h"

namespace engine {
class EditBox;
}

class DialogQuickBuy : public ui::Modal {
public:
    static constexpr int kPriority = -128;
    static constexpr int kNameLength = 10;

    DialogQuickBuy();
    // Null when building fails. The caller adds it to the main layer.
    static DialogQuickBuy* create(int level);
    // On top of the main scene's dialogs.
    static DialogQuickBuy* open(int level);
    // The price line: the amount and the name of its currency.
    static std::string priceText();

    void onClickConfirm();
    engine::EditBox* nameBox() const { return nameBox_.get(); }

private:
    bool initItem();

    engine::Ref<engine::EditBox> nameBox_;
};
