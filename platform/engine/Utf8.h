#pragma once

// Reads UTF-8 text that may hold any bytes at all.

#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xfffd;

// Takes the first character off a text that is not empty. A byte that starts none counts as one replacement character.
char32_t takeCharacter(std::string_view& text);

} // namespace engine
