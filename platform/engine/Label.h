#pragma once

// A node that shows UTF-8 text. It is anchored at its centre and has the size of its text from the start; without
// a box, an empty text has no size. To measure text without a node, ask the Font.

#include "engine/GlyphAtlas.h"
#include "engine/Node.h"
#include "engine/TextLayout.h"

#include <string>
#include <string_view>

namespace engine {

class Label : public Node {
public:
    Label(std::string_view text, float fontSize, Color color = kWhite, const TextBox& box = {});

    // Never null.   Label::create(text, 20, kBlack, {.size = {300, 0}, .align = Align::Center})
    static Label* create(std::string_view text, float fontSize, Color color = kWhite, const TextBox& box = {});

    const std::string& text() const { return text_; }
    // These three are virtual, so that a label made of several keeps them together.
    virtual void setText(std::string_view text);
    float fontSize() const { return fontSize_; }
    virtual void setFontSize(float size);
    // A name that is no font file stands for the default font, which a new label has.
    void setFont(std::string_view name);
    const TextBox& textBox() const { return box_; }
    virtual void setTextBox(const TextBox& box);
    // Where each character stands, line by line.
    const TextLayout& layout() const { return layout_; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void layOut();
    void placeGlyphs(float pixelsPerPoint);

    std::string text_;
    Font* font_;
    float fontSize_ = 0;
    TextBox box_;
    TextLayout layout_;
    // With their areas in points of the node. Looked up when first drawn, for that many pixels a point.
    std::vector<Glyph> glyphs_;
    float glyphScale_ = 0;
};

} // namespace engine
