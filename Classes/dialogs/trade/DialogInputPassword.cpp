/*
 * Puts a numeric field inside a common question dialog and hands the typed text to one callback
 * when OK is tapped. open() builds the dialog through create() and initSelf(), then installs the
 * callback before showing it. On OK the text travels from the field into an Answer, then to the
 * callback, and the dialog closes last.
 */
#include "dialogs/trade/DialogInputPassword.h"

#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/EditBox.h"

namespace {

constexpr TextId kAskPassword{1066};
constexpr engine::Size kSize{390, 195};
constexpr engine::Size kFieldSize{153.4f, 33.8f};
// Above the question's own, so the field takes its touches first.
constexpr int kFieldAbove = 10;

} // namespace

DialogInputPassword* DialogInputPassword::create(std::string_view okPicture, std::string_view cancelPicture,
                                                 std::string_view text, engine::Size size, int level)
{
    auto* dialog = engine::make<DialogInputPassword>();
    return dialog->initSelf(okPicture, cancelPicture, text, size, level) ? dialog : nullptr;
}

DialogInputPassword* DialogInputPassword::open(int level, std::function<void(const std::string&)> onOk)
{
    auto* dialog = create({}, {}, text(kAskPassword), kSize, level);
    if (!dialog)
        return nullptr;
    // The caller's handler is moved into the wrapper, which drops any answer other than OK and
    // tolerates an empty handler.
    dialog->setPasswordDelegate([onOk = std::move(onOk)](const Answer& answer) {
        if (answer.button == DialogCommon::Answer::kOk && onOk)
            onOk(answer.text);
    });
    return ui::openDialog(dialog);
}

bool DialogInputPassword::initSelf(std::string_view okPicture, std::string_view cancelPicture, std::string_view text,
                                   engine::Size size, int level)
{
    // The base builds the frame first, because the field becomes a child of frame().
    if (!DialogCommon::initSelf(okPicture, cancelPicture, text, size, level))
        return false;
    field_ = ui::editBox(frame(), {.background = "trade/bg_price.png",
                                   .size = kFieldSize,
                                   .insets = {20, 9, 20, 9},
                                   .fontSize = 22,
                                   .maxLength = kMaxLength,
                                   .numeric = true,
                                   .at = ui::kCentered,
                                   .anchor = ui::kMiddle,
                                   .priority = touchPriority() - kFieldAbove});
    return true;
}

void DialogInputPassword::onMenuOkClick()
{
    // The delegate may remove every dialog, this one included.
    engine::keepForFrame(this);
    ui::play(ui::Sound::Click);
    // The typed text goes to the delegate only; nothing here keeps or logs it.
    const Answer answer{DialogCommon::Answer::kOk, words(), field_->text()};
    // The answer already owns its copy of the text, so emptying the field does not change what the
    // delegate gets.
    field_->setText("");
    if (onAnswer_)
        onAnswer_(answer);
    // Still valid after the delegate has removed the dialog, because keepForFrame() holds it for
    // this frame.
    close();
}
