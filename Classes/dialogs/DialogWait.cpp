/*
 * Shows an endlessly turning picture over its host until someone closes it or its time runs out.
 * `initSelf` starts the spinner, and `onEnter` and `onExit` switch the per-frame `update` on and
 * off, which counts the time. The back key ends the wait early through `CloseWait`.
 */
#include "dialogs/DialogWait.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "gamebase/SceneTags.h"

namespace act = engine::act;

namespace {

constexpr int kPriority = -10010;
constexpr int kSpinnerTag = 660000;
constexpr float kTimeLimit = 20;

} // namespace

DialogWait::DialogWait() : Modal(ui::Priority{kPriority}, engine::kWhite.withAlpha(20)) {}

DialogWait* DialogWait::open(ui::Parent host, std::optional<int> z, std::optional<int> tag)
{
    auto* dialog = create();
    // With an empty host the dialog is returned without a parent, and its clock stands still until
    // it enters a scene.
    if (engine::Node* parent = host.get())
        parent->addChild(dialog, z, tag);
    return dialog;
}

DialogWait* DialogWait::create()
{
    auto* dialog = engine::make<DialogWait>();
    return dialog->initSelf() ? dialog : nullptr;
}

bool DialogWait::initSelf()
{
    auto* spinner = ui::sprite(this, "comm/wait.png", {.tag = kSpinnerTag, .at = ui::kCentered});
    spinner->runAction(act::repeatForever(act::rotateBy(1, 360)));
    // Set before `open` attaches the dialog, so a tag passed there can replace it.
    setTag(tags::kWaitDialog);
    return true;
}

void DialogWait::CloseWait()
{
    childByTag(kSpinnerTag)->stopAllActions();
    close();
}

void DialogWait::onEnter()
{
    Modal::onEnter();
    scheduleUpdate();
}

void DialogWait::onExit()
{
    unscheduleUpdate();
    Modal::onExit();
}

void DialogWait::update(float seconds)
{
    // The sum is not reset on exit: a dialog taken off after 12 seconds and put back has 8 left.
    elapsed_ += seconds;
    if (elapsed_ >= kTimeLimit)
        close();
}

void DialogWait::keyBackClicked()
{
    engine::log("[er]cancle waiting...");
    CloseWait();
}
