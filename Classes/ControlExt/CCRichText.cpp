#include "ControlExt/CCRichText.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/RichMarkup.h"
#include "ControlExt/WordBreaks.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>

using engine::Color;
using engine::Size;
using engine::Vec2;

namespace {

// A run that stands out from the black shadow by 3:1 or more, the least contrast at which text reads.
bool standsOutFromShadow(Color color)
{
    const auto linear = [](std::uint8_t channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
    return (luminance + 0.05) / 0.05 >= 3;
}

} // namespace

// One pass over the text. Wrapping goes by estimated character widths; only the pen moves by measured ones. A line
// that would end inside a Latin word, or before the punctuation that follows one, ends instead after the line's last
// space or CJK character, where the pending segment holds one; a word longer than a line is broken where it
// overflows.
class CCRichText::Layout {
public:
    explicit Layout(CCRichText& node)
        : node_(node), baseSize_(node.fontSize_), baseColor_(node.fontColor_), lineHeight_(baseSize_)
    {
    }

    // Adds the pieces to the node, hanging from the top of its box, and returns the size that they take.
    Size run()
    {
        for (std::string_view rest = node_.text_; !rest.empty();)
            apply(markup::takeToken(rest));
        breakLine();
        return {widestLine_, pen_.y};
    }

private:
    void apply(const markup::Token& token)
    {
        using Kind = markup::Token::Kind;
        if (token.kind != Kind::Character)
            flush();
        switch (token.kind) {
        case Kind::Character:
        case Kind::Brace:
            return addCharacter(token.text);
        case Kind::LineBreak:
            return breakLine();
        case Kind::Picture:
            return addPicture(token.text);
        case Kind::Color:
            node_.fontColor_ = token.color;
            return;
        case Kind::EndColor:
            node_.fontColor_ = baseColor_;
            return;
        case Kind::FontSize:
            node_.fontSize_ = static_cast<float>(token.fontSize);
            lineHeight_ = std::max(lineHeight_, node_.fontSize_);
            return;
        case Kind::EndFontSize:
            node_.fontSize_ = baseSize_;
            return;
        }
    }

    float estimatedWidth(std::string_view character) const
    {
        if (character == "\t" || character.size() > 2)
            return node_.fontSize_;
        return character.size() == 1 ? baseSize_ / 2 : baseSize_;
    }

    // What is too wide even for an empty line overhangs it.
    bool needsNewLine(float width) const { return lineWidth_ > 0 && lineWidth_ + width > node_.box_.width; }

    void addCharacter(std::string_view character)
    {
        const float width = estimatedWidth(character);
        // Punctuation goes with the word before it; a blank where the line is full ends the line and is dropped.
        const bool inWord =
            wordbreaks::isWordCharacter(character) || (lastWasWord_ && wordbreaks::isPunctuation(character));
        if (needsNewLine(width)) {
            if (character == " ")
                return breakLine();
            if (!(inWord && lastWasWord_ && moveWordToNewLine()))
                breakLine();
        }
        if (needsNewLine(width))
            breakLine();
        segment_ += character;
        lineWidth_ += width;
        lastWasWord_ = inWord;
        if (wordbreaks::endsAWord(character))
            wordStart_ = segment_.size();
    }

    // Ends the line at the last word start of the pending segment, and takes what follows it to the next line.
    bool moveWordToNewLine()
    {
        if (!wordStart_)
            return false;
        std::string moved = segment_.substr(*wordStart_);
        std::string kept = segment_.substr(0, *wordStart_);
        float keptWidth = lineWidth_ - widthOf(moved);
        while (!kept.empty() && kept.back() == ' ') {
            kept.pop_back();
            keptWidth -= estimatedWidth(" ");
        }
        // Blanks alone before the word, at the start of the line, go; the word stays, as no earlier place can end
        // the line.
        if (kept.empty() && pen_.x == 0) {
            segment_ = std::move(moved);
            lineWidth_ = widthOf(segment_);
            wordStart_.reset();
            return true;
        }
        segment_ = std::move(kept);
        lineWidth_ = keptWidth;
        breakLine();
        segment_ = std::move(moved);
        lineWidth_ = widthOf(segment_);
        return true;
    }

    float widthOf(std::string_view text) const
    {
        float width = 0;
        for (std::string_view rest = text; !rest.empty();) {
            const auto before = rest;
            engine::takeCharacter(rest);
            width += estimatedWidth(before.substr(0, before.size() - rest.size()));
        }
        return width;
    }

    void addPicture(std::string_view file)
    {
        auto* picture = engine::Sprite::create(file);
        if (!picture)
            return;
        picture->setScale(node_.pictureScale_);
        const auto [width, height] = picture->size() * node_.pictureScale_;
        if (needsNewLine(width))
            startLine();
        picture->setPosition({pen_.x + width / 2, node_.box_.height - pen_.y - height / 2});
        node_.addChild(picture);
        lineHeight_ = std::max(lineHeight_, height);
        pen_.x += width;
        lineWidth_ += width;
        setMaxLen();
        // A word may begin right after a picture.
        wordStart_ = 0;
        lastWasWord_ = false;
    }

    void flush()
    {
        if (segment_.empty())
            return;
        setMaxLen();
        pen_.x += std::trunc(node_.addLabelTTF(pen_, segment_, node_.fontName_, node_.fontSize_, node_.fontColor_));
        // A word that starts right after this piece can still go to the next line whole.
        wordStart_ = wordStart_ == segment_.size() ? std::optional<std::size_t>(0) : std::nullopt;
        segment_.clear();
    }

    void startLine()
    {
        pen_ = {0, pen_.y + node_.lineSpacing_ + lineHeight_};
        lineWidth_ = 0;
        wordStart_.reset();
        lastWasWord_ = false;
    }

    void breakLine()
    {
        flush();
        startLine();
        lineHeight_ = baseSize_;
    }

    void setMaxLen() { widestLine_ = std::max(widestLine_, static_cast<int>(lineWidth_)); }

    CCRichText& node_;
    const float baseSize_;
    const Color baseColor_;
    std::string segment_;
    // Where in the segment a word begins after a space or a CJK character of this line.
    std::optional<std::size_t> wordStart_;
    bool lastWasWord_ = false;
    Vec2 pen_;
    float lineWidth_ = 0;
    float lineHeight_;
    int widestLine_ = 0;
};

CCRichText* CCRichText::create()
{
    return engine::make<CCRichText>();
}

CCRichText* CCRichText::create(std::string_view text, Size box, int lineSpacing, std::string_view fontName,
                               float fontSize, Color color, float scale)
{
    auto* richText = create();
    richText->initRichText(text, box, lineSpacing, fontName, fontSize, color, scale);
    return richText;
}

CCRichText* CCRichText::create(const char* text, Size box, int lineSpacing, std::string_view fontName, float fontSize,
                               Color color, float scale)
{
    return text ? create(std::string_view(text), box, lineSpacing, fontName, fontSize, color, scale) : nullptr;
}

bool CCRichText::initRichText(std::string_view text, Size box, int lineSpacing, std::string_view fontName,
                              float fontSize, Color color, float scale)
{
    text_ = std::string(text);
    fontName_ = std::string(fontName);
    fontSize_ = fontSize;
    fontColor_ = color;
    lineSpacing_ = lineSpacing;
    pictureScale_ = scale;
    if (box.width > 0)
        box.width = std::max(box.width, fontSize);
    box_ = {std::trunc(box.width) != 0 ? box.width : width(), std::trunc(box.height) != 0 ? box.height : height()};

    const Size textSize = Layout(*this).run();
    for (const auto& piece : children())
        piece->setY(piece->y() + textSize.height - box_.height);
    setSize(textSize);
    return true;
}

std::string CCRichText::literal(std::string_view text)
{
    return markup::escape(text);
}

void CCRichText::setText(std::string_view text)
{
    removeAllChildren();
    initRichText(text, box_, lineSpacing_, fontName_, fontSize_, fontColor_, pictureScale_);
}

void CCRichText::setFontSize(int size)
{
    fontSize_ = static_cast<float>(size);
    setText(text_);
}

void CCRichText::setFontColor(Color color)
{
    fontColor_ = color;
    setText(text_);
}

void CCRichText::setShadow(bool shadow)
{
    shadow_ = shadow;
    setText(text_);
}

float CCRichText::addLabelTTF(Vec2 pen, std::string_view text, std::string_view fontName, float fontSize, Color color)
{
    if (shadow_ && standsOutFromShadow(color)) {
        auto* label = add(CCLableWithStroke::create(text, fontName, fontSize, color));
        // The text's own width: the room for the shadow does not move the next piece. A shadowed label draws its text
        // a point higher than a plain one, so it sits a point lower to keep the line of the pieces beside it.
        const float width = label->shadow().width();
        label->setPosition({pen.x + label->width() / 2, box_.height - pen.y - fontSize / 2 - 1});
        return width;
    }
    auto* label = add(engine::Label::create({}, fontSize, color));
    label->setFont(fontName);
    label->setText(text);
    label->setPosition({pen.x + label->width() / 2, box_.height - pen.y - fontSize / 2});
    return label->width();
}
