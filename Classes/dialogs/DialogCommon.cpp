/*
 * Asks a question with an OK and a cancel button and reports the choice to a delegate. open is the
 * full path: it creates the dialog, hands over the words, delegate and tag, and only then adds it
 * to the given parent or, without one, opens it through ui::open. Both buttons end in answer,
 * which reports the button together with words_ and closes the dialog. With create alone the
 * caller has to set the delegate and add the dialog.
 */
#include "dialogs/DialogCommon.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Prompts.h"

using engine::Size;

namespace {

constexpr int kLevelZeroPriority = -10000;
constexpr int kDimOpacity = 150;
constexpr int kBackgroundTag = 1000;
constexpr int kZ = 1000;
constexpr Size kButtonSize{110, 42};

} // namespace

DialogCommon::DialogCommon() : Modal(ui::Priority{kLevelZeroPriority}, ui::dim(kDimOpacity)) {}

DialogCommon* DialogCommon::open(Question question)
{
    auto* dialog = create(question.okPicture, question.cancelPicture, question.text, question.size, question.level);
    if (!dialog)
        return nullptr;
    if (!question.dimmed)
        dialog->setBlackBg(false);
    dialog->words_ = question.words;
    dialog->setDelegate(std::move(question.delegate));
    // The tag is optional, and a dialog without one keeps its default.
    if (question.tag)
        dialog->setTag(*question.tag);
    if (question.parent)
        question.parent->addChild(dialog, question.z);
    else
        ui::open(dialog);
    return dialog;
}

DialogCommon* DialogCommon::create(std::string_view okPicture, std::string_view cancelPicture, std::string_view text,
                                   Size size, int level)
{
    auto* dialog = engine::make<DialogCommon>();
    return dialog->initSelf(okPicture, cancelPicture, text, size, level) ? dialog : nullptr;
}

bool DialogCommon::initSelf(std::string_view okPicture, std::string_view cancelPicture, std::string_view text,
                            Size size, int level)
{
    setLevel(level);
    // Level 0 keeps the priority that the constructor set, and other levels get theirs from
    // ui::levelPriority.
    setTouchPriority(level == 0 ? kLevelZeroPriority : ui::levelPriority(level));

    // The paper gets the tag that getBg looks up, while frame_ is the part that holds the buttons
    // and the text.
    frame_ = ui::framedPanel(this, {.size = size, .paperTag = kBackgroundTag, .at = ui::kCentered}).frame;
    addButtons(okPicture, cancelPicture);
    if (!text.empty()) {
        ui::richText(frame_, text,
                     {.size = 24,
                      .color = {107, 76, 29},
                      .box = size - Size{35, 50},
                      .spacing = 5,
                      // Light runs (names, counts) over a dark shadow on the light paper; the brown words stay plain.
                      .shadow = true,
                      .at = {size.width / 2, size.height - 50},
                      .anchor = ui::kTop});
    }
    return true;
}

void DialogCommon::addButtons(std::string_view okPicture, std::string_view cancelPicture)
{
    // An empty path selects the standard picture. On a frame 400 wide OK covers 250 to 360 and
    // cancel 40 to 150, so a frame narrower than 300 would make them overlap.
    ui::controlButton(frame_, {.skin = ui::kBtn4,
                               .size = kButtonSize,
                               .picture = okPicture.empty() ? "commBtn/sure.png" : okPicture,
                               .at = {frame_->width() - 40, 15},
                               .anchor = ui::kBottomRight,
                               .zoom = true,
                               .sound = ui::Sound::None,
                               .onTap = [this] { onMenuOkClick(); }});
    ui::controlButton(frame_, {.skin = ui::kBtn4,
                               .size = kButtonSize,
                               .picture = cancelPicture.empty() ? "commBtn/cancel.png" : cancelPicture,
                               .at = {40, 15},
                               .anchor = ui::kBottomLeft,
                               .zoom = true,
                               .sound = ui::Sound::None,
                               .onTap = [this] { onMenuCancelClick(); }});
}

void DialogCommon::setBlackBg(bool black)
{
    // Only the opacity of the dimming changes, so it can be switched at any time after
    // construction.
    setOpacity(black ? kDimOpacity : 0);
}

engine::Node* DialogCommon::getBg() const
{
    return childByTag(kBackgroundTag);
}

void DialogCommon::onMenuOkClick()
{
    answer(Answer::kOk);
}

void DialogCommon::onMenuCancelClick()
{
    answer(Answer::kCancel);
}

void DialogCommon::answer(int button)
{
    // The delegate may remove every dialog, this one included.
    engine::keepForFrame(this);
    ui::play(ui::Sound::Click);
    // Without a delegate the answer goes nowhere and the dialog just closes.
    if (delegate_)
        delegate_->report(Answer{button, words_});
    close();
}

void DialogCommon::onEnter()
{
    Modal::onEnter();
    // This replaces the z given to addChild: a dialog added by open with z 5 stands at 1000 once
    // it has entered the scene.
    setZ(kZ);
}
