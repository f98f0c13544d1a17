#pragma once

// Breaks text into lines and places its characters. Plain values in, plain values out.

#include "engine/Geometry.h"

#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

// A side of 0 grows with the text. Text wraps at a width, and lines that a height has no room for are left out.
struct TextBox {
    Size size;
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
};

struct PlacedCharacter {
    char32_t character;
    Vec2 pen; // On the baseline, from the lower-left corner of the text.
};

struct TextLayout {
    Size size;
    std::vector<PlacedCharacter> characters;
};

// Lines break at line feeds, and to fit the box: at blanks, around CJK characters, or inside a word that is too long.
TextLayout layOutText(std::string_view text, Font& font, float fontSize, const TextBox& box = {});

} // namespace engine
