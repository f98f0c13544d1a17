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
    auto* question =
        DialogCommon::create(options.okPicture, options.cancelPicture, options.text, options.size, options.level);
    const engine::WeakRef<engine::Node> owner = options.owner ? options.owner : question;
    question->setDelegate(MakeDelegate([owner, onOk = std::move(options.onOk),
                                        onCancel = std::move(options.onCancel)](const DialogCommon::Answer& answer) {
        const auto& callback = answer.isOk() ? onOk : onCancel;
        if (const engine::Ref<engine::Node> alive = owner.get(); alive && callback)
            callback();
    }));
    if (options.tag)
        question->setTag(*options.tag);
    if (options.parent)
        options.parent->addChild(question);
    else
        open(question);
    return question;
}

} // namespace ui
