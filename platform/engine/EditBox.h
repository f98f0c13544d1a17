#pragma once

// One line of text that the player can edit. A tap opens the box; at most one is open, and the host feeds that one
// what is typed. It commits on the return key, or when a touch begins anywhere else.

#include "engine/ControlButton.h"
#include "engine/Delegate.h"

#include <string>
#include <string_view>

namespace engine {

class EditBox;

// A commit reports changed, ended and return, once each and in that order. Single keys and `setText` report nothing.
class EditBoxDelegate : public Delegate {
public:
    virtual void editBoxEditingDidBegin(EditBox&) {}
    virtual void editBoxTextChanged(EditBox&, const std::string& /*text*/) {}
    virtual void editBoxEditingDidEnd(EditBox&) {}
    virtual void editBoxReturn(EditBox&) {}
};

class EditBox : public ControlButton {
public:
    enum class InputMode { Any, Numeric };

    EditBox(Size size, Node* background);
    ~EditBox() override;
    static EditBox* create(Size size, Node* background) { return make<EditBox>(size, background); }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    const std::string& text() const { return text_; }
    // Takes the text as it is: the mode and the limit apply only to what is typed.
    void setText(std::string_view text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string_view text);

    // The font and its size serve the placeholder too, unless that is given a size of its own.
    void setFont(std::string_view name, float size);
    void setFontSize(float size);
    void setFontColor(Color color);
    void setPlaceholderFontSize(float size);
    void setPlaceholderColor(Color color);
    // The placeholder over a black copy of itself, a point lower and to the right, so that a light hint reads on a
    // light field.
    void setPlaceholderShadow(bool shadow);

    InputMode inputMode() const { return mode_; }
    void setInputMode(InputMode mode) { mode_ = mode; }
    // A password shows one dot for each character.
    bool isPassword() const { return password_; }
    void setPassword(bool password);
    // In characters; 0 is no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int characters) { maxLength_ = characters; }

    // The keyboard's side.

    // The box that is open, or null.
    static EditBox* editing();
    void beginEditing();
    // Leaves out what the mode or the limit refuses, control characters, and bytes that are not UTF-8.
    void insertText(std::string_view typed);
    // Text that an input method is still working on: shown, but not yet part of the text.
    void setComposition(std::string_view composition);
    void deleteBackward();
    void commit();
    // All of the text at once, as from a phone's input dialog; then commits.
    void enter(std::string_view typed);

    void setSize(Size size) override;
    // An open box that leaves the stage closes without a report.
    void onExit() override;

private:
    class Field;
    class OutsideTouch;

    bool accepts(char32_t character) const;
    void close();
    void refresh();

    DelegateRef<EditBoxDelegate> delegate_;
    Ref<Field> field_;
    Ref<Node> outsideTouch_;
    std::string text_;
    std::string composition_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_;
    std::optional<float> placeholderFontSize_;
    Color fontColor_ = kWhite;
    Color placeholderColor_ = kGray;
    bool placeholderShadow_ = false;
    InputMode mode_ = InputMode::Any;
    int maxLength_ = 0;
    bool password_ = false;
};

} // namespace engine
