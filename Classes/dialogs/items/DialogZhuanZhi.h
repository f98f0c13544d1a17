#pragma once

// The question asked before a class-change item is used: it explains the change and, on OK, uses one such item of the
// bag. The server carries the change out.

#include "ControlExt/ui/Modal.h"

class DialogZhuanZhi : public ui::Modal {
public:
    explicit DialogZhuanZhi(int level) : Modal(ui::Level{level}) {}
    static DialogZhuanZhi* create(int articleId, int level);
    // On top of the main scene's dialogs, as the item popup opens it.
    static DialogZhuanZhi* open(int articleId, int level);

    void onClickSureBtn();
    void onClickCancelBtn();

private:
    bool initSelf(int articleId);

    int articleId_ = 0;
};
