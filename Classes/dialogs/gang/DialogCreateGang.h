#pragma once

// The dialog in which a player without a gang names a new one. It shows what founding costs, an item that the server
// names, and sends the request; the answer reaches the gang window.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

namespace engine {
class EditBox;
}

class DialogCreateGang : public ui::Modal {
public:
    static constexpr int kNameLength = 5;

    explicit DialogCreateGang(int level);
    // Null when building fails.
    static DialogCreateGang* create(int level);
    // On the gang window.
    static DialogCreateGang* open(ui::Parent host, int level);

    void clickBtnSure();
    void TipBtnClose();
    bool showsHint() const { return hint_; }
    engine::EditBox* nameBox() const { return nameBox_.get(); }

private:
    bool initItem();
    void onEditingBegan(engine::EditBox& box);
    void onReturn(engine::EditBox& box);

    engine::Ref<engine::EditBox> nameBox_;
    bool hint_ = true;
};
