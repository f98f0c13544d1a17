#pragma once

// A bare, lightly tinted modal layer with one menu, which a subclass fills in `onInitDialog`.

#include "ControlExt/ui/Modal.h"
#include "engine/Menu.h"

class CCDialogLayer : public ui::Modal {
public:
    CCDialogLayer();
    static CCDialogLayer* create(void* data);

    // Each calls its form of `onInitDialog` and then adds the menu.
    bool init();
    virtual bool initLayer(void* data);
    virtual bool onInitDialog() { return true; }
    virtual bool onInitDialog(void* /*data*/) { return true; }

    void PushMenuItem(engine::MenuItem* item) { menu_->addChild(item); }
    engine::Menu& menu() const { return *menu_; }

private:
    void initmenu();

    engine::Ref<engine::Menu> menu_;
};

// Asks whether to leave the game.
class ExitDlg : public CCDialogLayer {
public:
    // On top of the main scene's dialogs.
    static ExitDlg* open();
    static ExitDlg* create();

    using CCDialogLayer::onInitDialog;
    bool onInitDialog() override;
    void okMenuItemCallback();
    void cancelMenuItemCallback();
};
