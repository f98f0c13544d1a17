/*
 * Turns plot text into data for the two plot layers, without keeping state between calls. For
 * command scripts, parseFile cuts the text into statements and join markers, and parseString later
 * splits one statement into name and numbers when its turn comes. Dialogue files have their own
 * reader, parseDialogueFile. Malformed input raises no error: parts are dropped or read as 0.
 */
#include "Scene/plot/PlotScript.h"

#include "engine/Numbers.h"

#include <algorithm>
#include <cctype>

namespace plot {

namespace {

constexpr std::string_view kStepEnd = "\r\n";

} // namespace

// One pass, with start at the current statement and offset counting from it. "next();next()"
// followed by CR LF gives "next()", the join marker and "next()".
std::vector<std::string> parseFile(std::string_view text)
{
    std::vector<std::string> statements;
    size_t start = 0;
    size_t position = 0;
    while (position < text.size()) {
        const size_t offset = position - start;
        const char c = text[position];
        // Also drops the statement being read: "a(1)", CR LF, "b(2)/" yields only "a(1)".
        if (offset >= 1 && c == '/')
            return statements;
        if (offset >= 2 && c == ';') {
            statements.emplace_back(text.substr(start, position - start));
            statements.emplace_back(kJoin);
            start = position + 1;
            position = start;
            continue;
        }
        if (offset >= 2 && text.substr(position).starts_with(kStepEnd)) {
            statements.emplace_back(text.substr(start, position - start));
            start = position + kStepEnd.size();
            position = start;
            continue;
        }
        ++position;
    }
    return statements;
}

// Without the limit, 2147483647 would round up to 2147483648 as a float, which no int can hold.
// Whole numbers are exact only up to 16777216; 16777217 comes back as 16777216, so larger ids can
// change.
float getAttribute(std::string_view argument)
{
    // Commands take the value back as an int, so it stays within the largest float that one holds.
    constexpr int kLargest = 2147483520;
    return static_cast<float>(std::clamp(engine::leadingInt(argument), -kLargest, kLargest));
}

Statement parseString(std::string_view statement)
{
    Statement parsed;
    const size_t open = statement.size() > 1 ? statement.find('(', 1) : std::string_view::npos;
    if (open == std::string_view::npos) {
        parsed.name = statement;
        return parsed;
    }
    parsed.name = statement.substr(0, open);
    std::string_view rest = statement.substr(open + 1);
    if (const size_t close = rest.find(')'); close != std::string_view::npos)
        rest = rest.substr(0, close);
    if (rest.empty())
        return parsed;
    // An empty place still counts: "f(3,,200)" gives 3, 0, 200, and "f(1,)" gives 1, 0. Beyond
    // kMaxArguments the loop runs on without storing.
    while (true) {
        const size_t comma = rest.find(',');
        if (parsed.arguments.size() < kMaxArguments)
            parsed.arguments.push_back(getAttribute(rest.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    return parsed;
}

int DialogueLine::textNumber() const
{
    return engine::leadingInt(textId);
}

// Each entry needs both semicolons, so an unfinished one at the end is dropped.
std::vector<DialogueLine> parseDialogueFile(std::string_view text)
{
    std::vector<DialogueLine> lines;
    size_t at = 0;
    while (true) {
        const size_t first = text.find(';', at);
        if (first == std::string_view::npos)
            break;
        const size_t second = text.find(';', first + 1);
        if (second == std::string_view::npos)
            break;
        std::string_view speaker = text.substr(at, first - at);
        // Skips the line break left after the previous entry. The cast is needed because isspace
        // is undefined for negative char values.
        while (!speaker.empty() && std::isspace(static_cast<unsigned char>(speaker.front())))
            speaker.remove_prefix(1);
        lines.push_back(
            {static_cast<int>(getAttribute(speaker)), std::string(text.substr(first + 1, second - first - 1))});
        at = second + 1;
    }
    return lines;
}

} // namespace plot
