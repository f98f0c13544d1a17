#include "fight/FightEffectScript.h"

#include <cctype>
#include <charconv>

namespace {

constexpr std::string_view kStart = "start";

bool isSkipped(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

// Reads up to the stop character, leaving out tabs and line breaks in a key but not in a value; false at the end of
// the text.
bool readUntil(std::string_view text, std::size_t& at, char stop, std::string& out, bool inValue)
{
    out.clear();
    while (at < text.size()) {
        const char c = text[at++];
        if (c == stop)
            return true;
        if (inValue || !isSkipped(c))
            out += c;
    }
    return false;
}

int leadingNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    if (at < text.size() && text[at] == '+')
        ++at;
    int value = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}

// "name,speed": the name, and the speed when one follows.
void readNamed(std::string_view value, FightEffectElement& element, FightEffectElement::Kind kind)
{
    element.kind = kind;
    const auto comma = value.find(',');
    element.name = std::string(value.substr(0, comma));
    if (comma != std::string_view::npos)
        element.speed = leadingNumber(value.substr(comma + 1));
}

void applyItem(std::string_view key, std::string_view value, FightEffectElement& element)
{
    using Kind = FightEffectElement::Kind;
    const auto number = [&] { return leadingNumber(value); };
    if (key == "x")
        element.x = number();
    else if (key == "y")
        element.y = number();
    else if (key == "x1")
        element.x1 = number();
    else if (key == "png")
        element.kind = Kind::kPng, element.name = std::string(value);
    else if (key == "plist")
        readNamed(value, element, Kind::kPlist);
    else if (key == "spine")
        readNamed(value, element, Kind::kSpine);
    else if (key == "particle")
        readNamed(value, element, Kind::kParticle);
    else if (key == "animation")
        element.animation = std::string(value);
    else if (key == "moveby") {
        const std::vector<int> move = fightScriptNumbers(value);
        element.moveTime = move.size() > 0 ? move[0] : 0;
        element.moveX = move.size() > 1 ? move[1] : 0;
        element.moveY = move.size() > 2 ? move[2] : 0;
    } else if (key == "scale")
        element.scale = number();
    else if (key == "repeat")
        element.repeat = number();
    else if (key == "delay")
        element.delay = number();
    else if (key == "call")
        element.call = number();
    else if (key == "shake")
        element.shake = number();
    else if (key == "type")
        element.type = number();
    else if (key == "sound") {
        const auto comma = value.find(',');
        const int delay = comma == std::string_view::npos ? 0 : leadingNumber(value.substr(comma + 1));
        element.sounds.push_back({std::string(value.substr(0, comma)), delay});
    } else if (key == "rotation")
        element.rotation = number();
}

} // namespace

std::vector<int> fightScriptNumbers(std::string_view value)
{
    std::vector<int> numbers;
    std::size_t from = 0;
    while (true) {
        const auto comma = value.find(',', from);
        numbers.push_back(leadingNumber(value.substr(from, comma - from)));
        if (comma == std::string_view::npos)
            return numbers;
        from = comma + 1;
    }
}

std::optional<std::vector<FightEffectElement>> parseFightEffectScript(std::string_view text)
{
    // Whatever precedes the first boundary is not read.
    const auto first = text.find("start:");
    if (first == std::string_view::npos)
        return std::nullopt;
    std::size_t at = first + kStart.size() + 1;
    std::string key;
    std::string value;

    std::vector<FightEffectElement> elements(1);
    while (readUntil(text, at, ':', key, false)) {
        if (key == kStart) {
            elements.emplace_back();
            continue;
        }
        const bool ended = readUntil(text, at, ';', value, true);
        applyItem(key, value, elements.back());
        if (!ended)
            break;
    }
    return elements;
}
