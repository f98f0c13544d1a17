#pragma once

// A small notice with one picture about raising pets, and a button that closes it.

#include "dialogs/CCDialogLayer.h"

class DialogTisheng : public CCDialogLayer {
public:
    // The data is handed to the base and not read.
    static DialogTisheng* create(void* data = nullptr);
    // On top of the main scene's dialogs.
    static DialogTisheng* open();

    using CCDialogLayer::onInitDialog;
    bool onInitDialog(void* data) override;
    void ClickTishengCloseCallBack();
};
