/*
 * Turns the text of effect lists and effect scripts into plain structs, without opening files or
 * touching the stage. A list is first read whole into numbers, which are then dealt out four to an
 * entry. A script is read in one pass that takes a key up to ':' and a value up to ';' and applies
 * the pair to the newest block, so the order of items matters when a key is repeated. Text that
 * ends early gives what was read so far instead of an error.
 */
#include "fight/FightEffectScript.h"

#include "engine/Numbers.h"

#include <algorithm>

namespace {

constexpr std::string_view kStart = "start";
constexpr std::size_t kNumberLength = 127;
constexpr int kFieldsOfEntry = 4;

// A space is not skipped, so one in front of a key becomes part of it and the key is then not
// recognised.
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

// "name,speed": the name, and the speed when one follows.
void readNamed(std::string_view value, FightEffectElement& element, FightEffectElement::Kind kind)
{
    // "12,150" gives the name "12" and the speed 150. "12" alone keeps the speed the block already
    // has, 100 by default. The kind is set each time, so the last such key in a block decides it.
    element.kind = kind;
    const auto comma = value.find(',');
    element.name = std::string(value.substr(0, comma));
    if (comma != std::string_view::npos)
        element.speed = engine::leadingInt(value.substr(comma + 1));
}

void applyItem(std::string_view key, std::string_view value, FightEffectElement& element)
{
    using Kind = FightEffectElement::Kind;
    const auto number = [&] { return engine::leadingInt(value); };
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
        // Missing parts count as 0: "300,-20" moves for 300 script milliseconds by -20 in x and 0
        // in y.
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
        // Sounds add up, while a repeated key of another sort replaces the earlier value.
        const auto comma = value.find(',');
        const int delay = comma == std::string_view::npos ? 0 : engine::leadingInt(value.substr(comma + 1));
        element.sounds.push_back({std::string(value.substr(0, comma)), delay});
    } else if (key == "rotation")
        element.rotation = number();
}

// The numbers of a list, each ended by ';'. A number that does not end is not one.
std::vector<int> readNumbers(std::string_view text)
{
    std::vector<int> numbers;
    while (!text.empty()) {
        const auto end = text.find(';');
        if (end == std::string_view::npos)
            break;
        // Only the first 127 characters of a number are looked at, but the whole of it is stepped
        // over.
        numbers.push_back(engine::leadingInt(text.substr(0, std::min(end, kNumberLength))));
        text.remove_prefix(end + 1);
    }
    return numbers;
}

} // namespace

std::vector<confData> parseFightEffectList(std::string_view text, int& count, int skillId, int ownerIndex)
{
    const std::vector<int> numbers = readNumbers(text);
    if (numbers.empty())
        return {};
    // From here the caller's count is overwritten even when the result is empty; a text without
    // any number leaves it as it was.
    count = numbers.front();
    if (count < 1)
        return {};

    // A count larger than the entries that the file begins is cut to those, so that it cannot exhaust memory.
    const auto begun = static_cast<int>((numbers.size() - 1 + kFieldsOfEntry - 1) / kFieldsOfEntry);
    // The division rounds up, so an entry that is cut off still counts. "3;1;0;12;0;2;1;" holds 7
    // numbers: (7 - 1 + 3) / 4 = 2 entries, and the count of 3 becomes 2.
    count = std::min(count, begun);
    if (count < 1)
        return {};
    std::vector<confData> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Reads a field of entry i, or 0 past the end. In that example the second entry has layer
        // type 2 and call flag 1, and its effect id and delay are 0. The text has the call flag
        // before the effect id, unlike the struct.
        const auto field = [&](int k) {
            const std::size_t at = 1 + static_cast<std::size_t>(i) * kFieldsOfEntry + k;
            return at < numbers.size() ? numbers[at] : 0;
        };
        entries[i] = {.layerType = field(0),
                      .effectId = field(2),
                      .call = field(1) != 0,
                      .delayMs = static_cast<float>(field(3)),
                      .skillId = skillId,
                      .ownerIndex = ownerIndex};
    }
    return entries;
}

std::vector<int> fightScriptNumbers(std::string_view value)
{
    std::vector<int> numbers;
    std::size_t from = 0;
    while (true) {
        const auto comma = value.find(',', from);
        // Without a further comma the length is larger than the rest of the value, and substr cuts
        // it to the end. An empty value therefore still gives one number.
        numbers.push_back(engine::leadingInt(value.substr(from, comma - from)));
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

    // The boundary found above has already been passed, so its block is opened here; later ones
    // open their own in the loop.
    std::vector<FightEffectElement> elements(1);
    while (readUntil(text, at, ':', key, false)) {
        if (key == kStart) {
            elements.emplace_back();
            continue;
        }
        // A last value without its ';' is still applied before reading stops, while a last key
        // without ':' is dropped by the loop condition.
        const bool ended = readUntil(text, at, ';', value, true);
        applyItem(key, value, elements.back());
        if (!ended)
            break;
    }
    return elements;
}
