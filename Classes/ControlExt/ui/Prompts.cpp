/*
 * Forwards tips, the wait dialog and opened dialogs to the game's own functions, and builds
 * questions whose answer runs one of two callbacks.
 */
#include "ControlExt/ui/Prompts.h"

#include "dialogs/DialogCommon.h"
#include "gamebase/GameComm.h"
#include "gamebase/Screens.h"

namespace ui {

void tip(std::string_view markup)
{
    screens::tip(markup);
}

void showWait()
{
    screens::showWait();
}

void closeWait()
{
    screens::closeWait();
}

void open(engine::Node* dialog)
{
    GameComm::addDialogSceneToMainLayer(dialog);
}

DialogCommon* ask(QuestionOptions options)
{
    auto* question = DialogCommon::open({.text = options.text,
                                         .size = options.size,
                                         .level = options.level,
                                         .okPicture = options.okPicture,
                                         .cancelPicture = options.cancelPicture,
                                         .parent = options.parent,
                                         .tag = options.tag});
    // Without an owner the question itself is the one that must still be alive. The reference is
    // weak, so a waiting question does not prolong its owner's life.
    const engine::WeakRef<engine::Node> owner = options.owner ? options.owner : question;
    question->setDelegate(MakeDelegate([owner, onOk = std::move(options.onOk),
                                        onCancel = std::move(options.onCancel)](const DialogCommon::Answer& answer) {
        const auto& callback = answer.isOk() ? onOk : onCancel;
        // The strong reference holds the owner until the callback returns, even if that removes
        // it; an empty callback is skipped.
        if (const engine::Ref<engine::Node> alive = owner.get(); alive && callback)
            callback();
    }));
    return question;
}

} // namespace ui
