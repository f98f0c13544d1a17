#pragma once

// Where a line that is measured by characters may end: not inside a Latin word, when the line holds an earlier place.

#include <cstddef>
#include <string_view>

namespace wordbreaks {

// A letter or digit of a Latin word; `character` holds the bytes of one character.
bool isWordCharacter(std::string_view character);
// A space or a CJK character, after which a line may end.
bool endsAWord(std::string_view character);
// A Latin sign of punctuation, which stays on the line of the word that it follows.
bool isPunctuation(std::string_view character);

// Whether a line that ends at `cut` splits a Latin word, the punctuation that clings to it included ("640,320" is one
// word). A cut just after a hyphen splits none.
bool cutsAWord(std::string_view text, std::size_t cut);

// A cut no later than `cut` that leaves the Latin word there whole: just after the last space or CJK character before
// it. `cut` itself when it splits no word, or when the text before it holds no such place.
std::size_t keepWordWhole(std::string_view text, std::size_t cut);

} // namespace wordbreaks
