// A label with a shadow, for text on busy pictures, and the other small labels.
#pragma once

#include "engine/Label.h"

#include <string>
#include <string_view>

// Anchored at its centre. Its children draw the text and the shadow.
class CCLableWithStroke : public engine::Node {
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

    const std::string& text() const { return text_; }
    void changeStr(std::string_view text);
    // The colour of the text, not of the shadow.
    engine::Color textColor() const { return textColor_; }
    void strokeSetColor(engine::Color color);

private:
    void initItem(std::string_view text, std::string_view font, float size, engine::Color color, float shadowOffset,
                  engine::Color shadowColor);
    void initWithShadow();

    std::string text_;
    std::string font_;
    float fontSize_ = 0;
    engine::Color textColor_ = engine::kWhite;
    float shadowOffset_ = 1;
    engine::Color shadowColor_ = engine::kBlack;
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
