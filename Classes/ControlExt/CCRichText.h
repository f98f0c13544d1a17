#pragma once

// A text that mixes colours, font sizes and inline pictures, and wraps in a box. It is laid out once, as child labels
// and sprites, and then takes the size of the text. A layer: its position is its lower-left corner.
//
//     {c #rrggbb} ... {/c}     {f 30} ... {/f}     {i name}     LF, CR LF, \r\n or \\r\\n spelled out
//
// A tag that breaks its rule is shown as it stands.

#include "engine/Layer.h"

#include <string>
#include <string_view>

class CCRichText : public engine::Layer {
public:
    static CCRichText* create();
    // A side of the box that is 0 is the window's.
    static CCRichText* create(std::string_view text, engine::Size box, int lineSpacing, std::string_view fontName,
                              float fontSize, engine::Color color, float scale = 1);
    // Null for a null text.
    // White.
    static CCRichText* create(const char* text, engine::Size box, int lineSpacing, std::string_view fontName,
                              float fontSize)
    {
        return create(text, box, lineSpacing, fontName, fontSize, engine::kWhite);
    }
    static CCRichText* create(const char* text, engine::Size box, int lineSpacing, std::string_view fontName,
                              float fontSize, engine::Color color, float scale = 1);
    bool initRichText(std::string_view text, engine::Size box, int lineSpacing, std::string_view fontName,
                      float fontSize, engine::Color color, float scale);

    // Mark-up that shows `text` exactly as it stands: for what another player wrote.
    static std::string literal(std::string_view text);

    const std::string& text() const { return text_; }
    // The box that the text wraps in.
    engine::Size wrapBox() const { return box_; }
    // These lay the text out again, with the size and colour that were in force at its end.
    void setText(std::string_view text);
    void setFontSize(int size);
    void setFontColor(engine::Color color);
    // Draws each piece of text that stands out from a dark shadow over a dark copy of itself, for light text on a light
    // or busy picture; darker pieces, which read there already, stay plain. The pieces keep their places.
    void setShadow(bool shadow);

    // Adds one label at the pen, which counts from the box's top left corner, and returns its width.
    float addLabelTTF(engine::Vec2 pen, std::string_view text, std::string_view fontName, float fontSize,
                      engine::Color color);

private:
    class Layout;

    std::string text_;
    std::string fontName_ = "Arail";
    float fontSize_ = 15;
    engine::Color fontColor_;
    int lineSpacing_ = 1;
    bool shadow_ = false;
    float pictureScale_ = 1;
    engine::Size box_;
};
