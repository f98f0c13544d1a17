#include "ControlExt/CCLableWithStroke.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Renderer.h"
#include "gamebase/GameComm.h"

using engine::Color;

CCLableWithStroke::CCLableWithStroke()
{
    setAnchor(engine::kAnchorCenter);
}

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
    text_ = text;
    font_ = font;
    fontSize_ = size;
    textColor_ = color;
    shadowOffset_ = shadowOffset;
    shadowColor_ = shadowColor;
    initWithShadow();
}

void CCLableWithStroke::changeStr(std::string_view text)
{
    if (text == text_)
        return;
    text_ = text;
    initWithShadow();
}

void CCLableWithStroke::strokeSetColor(Color color)
{
    if (color == textColor_)
        return;
    textColor_ = color;
    initWithShadow();
}

void CCLableWithStroke::initWithShadow()
{
    const auto copyIn = [this](Color color) {
        auto* label = engine::Label::create({}, fontSize_, color.withAlpha(255));
        label->setFont(font_);
        label->setText(text_);
        return label;
    };
    removeAllChildren();
    auto* shadow = add(copyIn(shadowColor_));
    ui::add(shadow, copyIn(textColor_), {.at = ui::centered({-shadowOffset_, shadowOffset_})});
    setSize(shadow->size() + engine::Size{shadowOffset_, shadowOffset_});
    shadow->setPosition(engine::Vec2{width(), height()} - shadow->center());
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
    node->setSize(ui::pictureSize(picture));
    ui::sprite(node, picture, {.at = ui::kCentered});
    ui::add(node, label, {.at = ui::kCentered});
    return node;
}
