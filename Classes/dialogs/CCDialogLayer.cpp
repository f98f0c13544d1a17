/*
 * Builds dialogs in two steps: a factory makes the object, then an init method creates the menu,
 * lets the subclass fill it and adds it after the subclass's own nodes. ExitDlg goes through init,
 * while the base factory hands its data pointer to initLayer. A factory returns null when its init
 * method fails.
 */
#include "dialogs/CCDialogLayer.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"

CCDialogLayer::CCDialogLayer() : Modal(ui::Priority{engine::kMenuPriority}, engine::kWhite.withAlpha(20)) {}

CCDialogLayer* CCDialogLayer::create(void* data)
{
    auto* dialog = engine::make<CCDialogLayer>();
    return dialog->initLayer(data) ? dialog : nullptr;
}

bool CCDialogLayer::init()
{
    // The menu has to exist before onInitDialog, because menu() dereferences menu_ without a
    // check.
    initmenu();
    onInitDialog();
    addChild(menu_);
    return true;
}

bool CCDialogLayer::initLayer(void* data)
{
    initmenu();
    onInitDialog(data);
    addChild(menu_);
    return true;
}

void CCDialogLayer::initmenu()
{
    menu_ = ui::menu(nullptr);
}

ExitDlg* ExitDlg::open()
{
    return ui::openDialog(create());
}

ExitDlg* ExitDlg::create()
{
    auto* dialog = engine::make<ExitDlg>();
    return dialog->init() ? dialog : nullptr;
}

bool ExitDlg::onInitDialog()
{
    ui::place(this, engine::Label::create("Are you sure exit?", 64), {.at = ui::centered({0, 50})});
    // From the corner of the screen both items would lie out of reach.
    menu().setPosition(center());
    ui::place(menu(), engine::MenuItemLabel::create("OK", [this] { okMenuItemCallback(); }), {.at = {-100, -50}});
    ui::place(menu(), engine::MenuItemLabel::create("Cancel", [this] { cancelMenuItemCallback(); }),
              {.at = {100, -50}});
    return true;
}

void ExitDlg::okMenuItemCallback()
{
    ui::play(ui::Sound::Click);
    close();
}

void ExitDlg::cancelMenuItemCallback()
{
    ui::play(ui::Sound::Click);
    close();
}
