// A label with a shadow, for text on busy pictures, and the other small labels.
#pragma once

#include "engine/Label.h"

#include <string>
#include <string_view>

// A label in the text colour, anchored at its centre, over a copy of itself in the shadow colour, which follows its
// text and size.
class CCLableWithStroke : public engine::Label {
public:
    CCLableWithStroke();
    static CCLableWithStroke* create(std::string_view text, std::string_view font, float size, engine::Color color,
                                     float shadowOffset = 1, engine::Color shadowColor = engine::kBlack);
    // In the game font, with the usual shadow.
    static CCLableWithStroke* create(std::string_view text, float size, engine::Color color = engine::kWhite);
    // White, with a black outline of 1.
    static CCLableWithStroke* create(std::string_view text, std::string_view font, float size)
    {
        return create(text, font, size, engine::kWhite);
    }

    void changeStr(std::string_view text);
    // The colour of the text, not of the shadow.
    engine::Color textColor() const { return color(); }
    void strokeSetColor(engine::Color color);
    const engine::Label& shadow() const { return *shadow_; }

    void setText(std::string_view text) override;
    void setFontSize(float size) override;
    void setTextBox(const engine::TextBox& box) override;
    // The size of the text with room for the shadow below and to the right of it.
    void setSize(engine::Size size) override;
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    void initItem(std::string_view text, std::string_view font, float size, engine::Color color, float shadowOffset,
                  engine::Color shadowColor);

    engine::Ref<engine::Label> shadow_;
    float shadowOffset_ = 0;
};

// An underlined label.
class CCLabelTTFLine : public engine::Label {
public:
    CCLabelTTFLine(std::string_view text, float size, engine::Color color);
    static CCLabelTTFLine* create(std::string_view text, std::string_view font, float size, engine::Color color);
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    engine::Color lineColor_;
};

// A picture with a label on its middle.
class CCNodeWithTTF : public engine::Node {
public:
    static CCNodeWithTTF* createWithTTF(std::string_view picture, std::string_view text, engine::Color color,
                                        float fontSize);
    static CCNodeWithTTF* createWithStroke(std::string_view picture, std::string_view text, engine::Color color,
                                           float shadowOffset, engine::Color shadowColor, float fontSize);

private:
    static CCNodeWithTTF* around(std::string_view picture, Node* label);
};
