/*
 * Draws text over a shadow, text with a line under it, and pictures with centred text. The
 * shadowed label is the text itself with a second label as a child behind it; its setters for
 * text, font size and text box pass each change on to that child. Its size and the place where it
 * draws both depend on shadowOffset_, which initItem therefore stores first.
 */
#include "ControlExt/CCLableWithStroke.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Renderer.h"
#include "gamebase/GameComm.h"

using engine::Color;

CCLableWithStroke::CCLableWithStroke() : Label({}, 0) {}

CCLableWithStroke* CCLableWithStroke::create(std::string_view text, std::string_view font, float size, Color color,
                                             float shadowOffset, Color shadowColor)
{
    auto* label = engine::make<CCLableWithStroke>();
    label->initItem(text, font, size, color, shadowOffset, shadowColor);
    return label;
}

CCLableWithStroke* CCLableWithStroke::create(std::string_view text, float size, Color color)
{
    return create(text, GameComm::getFontName(), size, color);
}

void CCLableWithStroke::initItem(std::string_view text, std::string_view font, float size, Color color,
                                 float shadowOffset, Color shadowColor)
{
    shadowOffset_ = shadowOffset;
    setFont(font);
    // This and setText are the overrides below, which run here while shadow_ is still null. That
    // is why they test it.
    setFontSize(size);
    setText(text);
    setColor(color.withAlpha(255));
    shadow_ = engine::Label::create(text, size, shadowColor.withAlpha(255));
    // The class does not override setFont, so the shadow has to be given the font separately.
    shadow_->setFont(font);
    shadow_->setAnchor({0, 0});
    // With an offset of 1 the shadow starts at (1, 1), while draw lifts the text to (0, 2).
    shadow_->setPosition({shadowOffset, shadowOffset});
    addChild(shadow_, -1);
}

void CCLableWithStroke::changeStr(std::string_view text)
{
    setText(text);
}

void CCLableWithStroke::strokeSetColor(Color color)
{
    // As in initItem, the alpha of the given colour is replaced, so the text stays opaque.
    setColor(color.withAlpha(255));
}

void CCLableWithStroke::setText(std::string_view text)
{
    Label::setText(text);
    if (shadow_)
        shadow_->setText(text);
}

void CCLableWithStroke::setFontSize(float size)
{
    Label::setFontSize(size);
    if (shadow_)
        shadow_->setFontSize(size);
}

void CCLableWithStroke::setTextBox(const engine::TextBox& box)
{
    Label::setTextBox(box);
    if (shadow_)
        shadow_->setTextBox(box);
}

void CCLableWithStroke::setSize(engine::Size size)
{
    // A text of 100 by 20 with an offset of 1 makes the label 101 by 21.
    Label::setSize(size + engine::Size{shadowOffset_, shadowOffset_});
}

void CCLableWithStroke::draw(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    // The shadow lies one offset right of the text and one below it.
    Label::draw(renderer, toWorld * engine::Transform{.tx = 0, .ty = 2 * shadowOffset_});
}

CCLabelTTFLine::CCLabelTTFLine(std::string_view text, float size, Color color)
    : Label(text, size, color), lineColor_(color.withAlpha(255))
{
}

CCLabelTTFLine* CCLabelTTFLine::create(std::string_view text, std::string_view font, float size, Color color)
{
    auto* label = engine::make<CCLabelTTFLine>(text, size, color);
    label->setFont(font);
    return label;
}

void CCLabelTTFLine::draw(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    Label::draw(renderer, toWorld);
    // One unit below the label's bottom edge, so outside its height. The line keeps the colour
    // from construction; a later change of the text colour does not reach it.
    renderer.drawLine({0, -1}, {width(), -1}, lineColor_, toWorld);
}

CCNodeWithTTF* CCNodeWithTTF::createWithTTF(std::string_view picture, std::string_view text, Color color,
                                            float fontSize)
{
    return around(picture, ui::label(nullptr, text, {.size = fontSize, .color = color}));
}

CCNodeWithTTF* CCNodeWithTTF::createWithStroke(std::string_view picture, std::string_view text, Color color,
                                               float shadowOffset, Color shadowColor, float fontSize)
{
    return around(picture,
                  CCLableWithStroke::create(text, GameComm::getFontName(), fontSize, color, shadowOffset, shadowColor));
}

CCNodeWithTTF* CCNodeWithTTF::around(std::string_view picture, Node* label)
{
    auto* node = engine::make<CCNodeWithTTF>();
    // The node is as large as its picture, whatever the length of the label, which may stick out.
    node->setSize(ui::pictureSize(picture));
    ui::sprite(node, picture, {.at = ui::kCentered});
    ui::add(node, label, {.at = ui::kCentered});
    return node;
}
