/*
 * Edits a line of text by rebuilding its picture: each change to what is shown goes through
 * refresh, which makes new labels and hands them to a child node that clips them and draws the
 * caret. A file-wide pointer names the open box; beginEditing sets it after committing any other
 * box, and close clears it. While a box is open, a separate touch listener commits it when a touch
 * begins outside. Composition text is only appended for display and stays apart from the text
 * itself.
 */
#include "engine/EditBox.h"

#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr float kPadding = 5;
constexpr float kCaretWidth = 2;
constexpr float kShadowOffset = 1;
constexpr float kDefaultFontShare = 0.55f; // of the box's height
constexpr float kLargestDefaultFont = 28;
constexpr std::string_view kPasswordDot = "\u2022";

// Holds no reference; the destructor and onExit clear it, so that it does not outlive its box.
EditBox* openBox = nullptr;

int countCharacters(std::string_view text)
{
    int count = 0;
    for (; !text.empty(); ++count)
        takeCharacter(text);
    return count;
}

std::string masked(std::string_view text)
{
    std::string dots;
    for (int i = countCharacters(text); i > 0; --i)
        dots += kPasswordDot;
    return dots;
}

} // namespace

// The line of text, cut to the box. While the box is open it keeps the caret, at the text's end, in view.
class EditBox::Field : public Node {
public:
    Field() { setPassesOpacity(true); }

    void show(Label& label, std::optional<float> caretX, Color caretColor, Label* shadow = nullptr)
    {
        removeAllChildren();
        const float room = width() - 2 * kPadding;
        // In a box 200 wide the room is 190. A caret at 250 moves the text to 5 - 60 = -55, which
        // puts the caret at 195, the right end of the room. Without a caret the text starts at the
        // padding.
        const float left = kPadding - std::max(caretX.value_or(0) - room, 0.0f);
        if (shadow) {
            shadow->setAnchor({0, 0.5f});
            shadow->setPosition({left + kShadowOffset, height() / 2 - kShadowOffset});
            addChild(shadow);
        }
        label.setAnchor({0, 0.5f});
        label.setPosition({left, height() / 2});
        addChild(&label);

        const float caretHeight = std::min(label.fontSize(), height());
        caret_ = caretX ? Rect{left + *caretX, (height() - caretHeight) / 2, kCaretWidth, caretHeight} : Rect{};
        caretColor_ = caretColor;
    }

    void visit(Renderer& renderer, const Transform& parentToWorld) override
    {
        // Wider than the room by one caret, which stands just past the room's end when the text is
        // long.
        renderer.pushScissor(parentToWorld.apply(Rect{kPadding, 0, width() - 2 * kPadding + kCaretWidth, height()}));
        Node::visit(renderer, parentToWorld);
        renderer.popScissor();
    }

    void draw(Renderer& renderer, const Transform& toWorld) override
    {
        if (!caret_.isEmpty())
            renderer.fillRect(caret_, caretColor_, toWorld);
    }

private:
    Rect caret_;
    Color caretColor_;
};

// Hears every touch first, so that the text is committed by the time a tapped button reads it.
class EditBox::OutsideTouch : public Node {
public:
    OutsideTouch() { listenForTouches(std::numeric_limits<int>::min(), false); }

    bool ccTouchBegan(const Touch& touch) override
    {
        if (openBox && !openBox->containsWorldPoint(touch.location))
            openBox->commit();
        // The touch is not claimed, so whatever lies under the finger still receives it.
        return false;
    }
};

// A box 40 high starts with a font of 22; one 60 high would get 33 and is held to 28.
EditBox::EditBox(Size size, Node* background)
    : ControlButton(background), field_(add(make<Field>(), -1)),
      fontSize_(std::min(std::round(size.height * kDefaultFontShare), kLargestDefaultFont))
{
    setZoomOnTouchDown(false);
    onTap([this] { beginEditing(); });
    // A call from the base constructor cannot reach this override, so the field gets its size and
    // first content here.
    EditBox::setSize(size);
}

EditBox::~EditBox()
{
    if (openBox == this)
        openBox = nullptr;
}

void EditBox::setText(std::string_view text)
{
    text_ = text;
    refresh();
}

void EditBox::setPlaceholder(std::string_view text)
{
    placeholder_ = text;
    refresh();
}

void EditBox::setFont(std::string_view name, float size)
{
    fontName_ = name;
    setFontSize(size);
}

void EditBox::setFontSize(float size)
{
    fontSize_ = size;
    refresh();
}

void EditBox::setFontColor(Color color)
{
    fontColor_ = color;
    refresh();
}

void EditBox::setPlaceholderFontSize(float size)
{
    placeholderFontSize_ = size;
    refresh();
}

void EditBox::setPlaceholderColor(Color color)
{
    placeholderColor_ = color;
    refresh();
}

void EditBox::setPlaceholderShadow(bool shadow)
{
    placeholderShadow_ = shadow;
    refresh();
}

void EditBox::setPassword(bool password)
{
    password_ = password;
    refresh();
}

void EditBox::setSize(Size size)
{
    ControlButton::setSize(size);
    field_->setSize(size);
    refresh();
}

void EditBox::refresh()
{
    const std::string typed = text_ + composition_;
    const bool hints = typed.empty();
    // The composition counts as typed: it displaces the placeholder, and a password masks it too.
    const std::string shown = hints ? placeholder_ : password_ ? masked(typed) : typed;
    Label& label = *Label::create(shown, hints ? placeholderFontSize_.value_or(fontSize_) : fontSize_);
    label.setFont(fontName_);
    label.setColor(hints ? placeholderColor_ : fontColor_);

    Label* shadow = nullptr;
    if (hints && placeholderShadow_ && !shown.empty()) {
        shadow = Label::create(shown, label.fontSize(), kBlack);
        shadow->setFont(fontName_);
    }

    const float caretX = hints ? 0 : label.width();
    field_->show(label, openBox == this ? std::optional(caretX) : std::nullopt, fontColor_, shadow);
}

EditBox* EditBox::editing()
{
    return openBox;
}

void EditBox::beginEditing()
{
    if (openBox == this)
        return;
    // The commit below runs delegate code, which may release the last other reference to this box.
    const Ref<EditBox> self = this;
    if (openBox)
        openBox->commit();
    // The other box's delegate may have opened a third, or taken this one off stage.
    if (openBox || !isRunning())
        return;

    openBox = this;
    outsideTouch_ = make<OutsideTouch>();
    refresh();
    delegate_.call(&EditBoxDelegate::editBoxEditingDidBegin, *this);
}

bool EditBox::accepts(char32_t character) const
{
    if (mode_ == InputMode::Numeric)
        return character >= '0' && character <= '9';
    return character >= ' ' && character != U'\x7f' && character != kReplacementCharacter;
}

void EditBox::insertText(std::string_view typed)
{
    // Refused characters use up no room: a numeric box with limit 3 that holds "1" turns a typed
    // "a234" into "123". If setText has already exceeded the limit, the room is negative and
    // nothing is added.
    int room = maxLength_ > 0 ? maxLength_ - countCharacters(text_) : std::numeric_limits<int>::max();
    while (!typed.empty() && room > 0) {
        const std::string_view before = typed;
        if (!accepts(takeCharacter(typed)))
            continue;
        // The bytes that takeCharacter cut off the front are the character, however many it has.
        text_ += before.substr(0, before.size() - typed.size());
        --room;
    }
    setComposition({});
}

void EditBox::setComposition(std::string_view composition)
{
    composition_ = composition;
    refresh();
}

void EditBox::deleteBackward()
{
    // The input method edits its own text.
    if (!composition_.empty())
        return;
    // Characters differ in length, so the walk runs from the front. For "aé", three bytes, the
    // starts are 0 and 1, and cutting at 1 leaves "a". Empty text stays empty.
    size_t lastStart = 0;
    for (std::string_view rest = text_; !rest.empty(); takeCharacter(rest))
        lastStart = text_.size() - rest.size();
    text_.resize(lastStart);
    refresh();
}

void EditBox::commit()
{
    if (openBox != this)
        return;
    const Ref<EditBox> self = this;
    // Closing comes before the reports, so a delegate that commits again has no effect and one
    // that opens another box finds none open.
    close();
    // A copy, so that the delegate's string stays as it is even if it calls setText meanwhile.
    delegate_.call(&EditBoxDelegate::editBoxTextChanged, *this, std::string(text_));
    delegate_.call(&EditBoxDelegate::editBoxEditingDidEnd, *this);
    delegate_.call(&EditBoxDelegate::editBoxReturn, *this);
}

void EditBox::enter(std::string_view typed)
{
    // The view may point into text_, which the next line clears.
    const std::string copy(typed);
    text_.clear();
    insertText(copy);
    commit();
}

void EditBox::close()
{
    openBox = nullptr;
    // This can run inside the listener's own ccTouchBegan, by way of commit.
    outsideTouch_->stopListeningForTouches();
    outsideTouch_.reset();
    // Drops unfinished input. As openBox is already null, the refresh draws no caret.
    setComposition({});
}

void EditBox::onExit()
{
    if (openBox == this)
        close();
    ControlButton::onExit();
}

} // namespace engine
