#pragma once

// Text drawn from a picture of equal cells, such as a strip of digits. It is anchored at its lower-left corner.

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

#include <string>
#include <string_view>

namespace engine {

class CharMapLabel : public Node {
public:
    CharMapLabel(SpriteFrame& cells, Size cellSize, char firstCharacter);

    // The cells run from the picture's top-left corner, row by row, starting with `firstCharacter`. A character
    // without a cell leaves a gap. Null when the picture is missing.
    static CharMapLabel* create(std::string_view text, std::string_view path, Size cellSize, char firstCharacter = '0');

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const std::string& picture() const { return cells_->name(); }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    Ref<SpriteFrame> cells_;
    Size cellSize_;
    unsigned char firstCharacter_;
    std::string text_;
};

} // namespace engine
