#pragma once

// Cuts the mark-up of a rich text into tokens. Any bytes at all may come in.

#include "engine/Color.h"

#include <string>
#include <string_view>

namespace markup {

constexpr int kMaxFontSize = 128;
constexpr std::size_t kMaxPictureName = 15;

struct Token {
    enum class Kind {
        Character,
        Brace, // An opening brace that starts no tag.
        LineBreak,
        Color,
        EndColor,
        FontSize,
        EndFontSize,
        Picture,
    };

    Kind kind = Kind::Character;
    std::string text{}; // The character's bytes, or the picture's file.
    engine::Color color{};
    int fontSize = 0;
};

// Takes the first token off a text that is not empty.
Token takeToken(std::string_view& text);

// Mark-up whose tokens are just the characters of `text`.
std::string escape(std::string_view text);

} // namespace markup
