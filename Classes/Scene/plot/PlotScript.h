#pragma once

// The plot files: statements of the form name(arguments), ended by ';' (the next one belongs to the same step) or by
// CR LF (the next one begins a new step). The reading rules are those of the files already written, odd as some are:
// no terminator is looked for in a statement's first two characters, a '/' anywhere after a statement's first
// character ends the script, text after the last terminator is dropped, and an empty line becomes a statement of its
// own.

#include <string>
#include <string_view>
#include <vector>

namespace plot {

// The join marker that follows every statement ended by ';'.
inline constexpr std::string_view kJoin = ";";

std::vector<std::string> parseFile(std::string_view text);

struct Statement {
    std::string name;
    // The store holds seven; later arguments are dropped.
    std::vector<float> arguments;
};

inline constexpr int kMaxArguments = 7;

// Everything before the first '(' (never the first character) is the name; the arguments are decimal integers,
// separated by ',', up to ')' or the end. An argument without digits is 0.
Statement parseString(std::string_view statement);
// One argument: leading white space, an optional sign, digits up to the first other character; 0 without digits. Its
// size is cut to 2147483520, the largest float below 2^31, so that it converts back to an int.
float getAttribute(std::string_view argument);

// The dialogue-only files: "speaker;text id;" entries, one after another.
struct DialogueLine {
    int speaker = 0;
    std::string textId;

    // The text id read as a decimal number when the line is shown: after white space, 0 without digits.
    int textNumber() const;
};
std::vector<DialogueLine> parseDialogueFile(std::string_view text);

} // namespace plot
