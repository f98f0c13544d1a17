/*
 * Builds a text field that is its own delegate: it passes the start of editing and the return on
 * to the handlers from the options, and is then set up and placed like any other node.
 */
#include "ControlExt/ui/Input.h"

#include "ControlExt/ui/Basics.h"
#include "gamebase/GameComm.h"

namespace ui {
namespace {

using engine::EditBox;

class ReportingEditBox : public EditBox, public engine::EditBoxDelegate {
public:
    ReportingEditBox(Node* background, const EditBoxOptions& options)
        : EditBox(options.size, background), onBegin_(options.onBegin), onCommit_(options.onCommit)
    {
        // Being its own delegate, the box needs no second object to be kept alive beside it. A
        // later setDelegate call replaces this one.
        setDelegate(this);
    }

private:
    void editBoxEditingDidBegin(EditBox& box) override { onBegin_(box); }
    void editBoxReturn(EditBox& box) override { onCommit_(box); }

    engine::Callback<EditBox> onBegin_;
    engine::Callback<EditBox> onCommit_;
};

} // namespace

EditBox* editBox(Parent parent, const EditBoxOptions& options)
{
    // The background gets no size here; the box receives it together with its own size.
    auto* background =
        options.background.empty() ? nullptr : panel(nullptr, options.background, {.insets = options.insets});
    EditBox* box = engine::make<ReportingEditBox>(background, options);
    box->setFont(GameComm::getFontName(), options.fontSize);
    box->setFontColor(options.color);
    box->setPlaceholder(options.placeholder);
    box->setPlaceholderColor(options.placeholderColor);
    box->setPlaceholderShadow(options.placeholderShadow);
    box->setMaxLength(options.maxLength);
    box->setInputMode(options.numeric ? EditBox::InputMode::Numeric : EditBox::InputMode::Any);
    box->setPassword(options.password);
    box->setText(options.text);
    listenAt(*box, options.priority, kOutsideDialogs);
    return add(parent, box, placementOf(options));
}

} // namespace ui
