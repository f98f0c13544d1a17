#include "logic/farm/FarmLayout.h"

#include "gamebase/Text.h"

#include <optional>
#include <span>

namespace {

// The file's y runs downwards.
constexpr float kMapHeight = 1536;

class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    // Moves past the next `word`.
    bool find(std::string_view word)
    {
        const auto start = rest_.find(word);
        rest_ = start == rest_.npos ? std::string_view() : rest_.substr(start + word.size());
        return start != rest_.npos;
    }

    // The number that begins `gap` characters after the next `key`.
    std::optional<float> numberAfter(std::string_view key, std::size_t gap)
    {
        if (!find(key) || gap > rest_.size())
            return std::nullopt;
        rest_.remove_prefix(gap);
        return static_cast<float>(leadingInt(rest_));
    }

private:
    std::string_view rest_;
};

// Once a key is missing the reader is at its end, so only the last value of a record needs to be tested.
std::optional<engine::Rect> parseRect(Reader& reader)
{
    const auto x = reader.numberAfter("x=", 1);
    const auto y = reader.numberAfter("y=", 1);
    const auto width = reader.numberAfter("width", 2);
    const auto height = reader.numberAfter("height", 2);
    if (!height)
        return std::nullopt;
    return engine::Rect(*x, kMapHeight - *y - *height, *width, *height);
}

// A point is the middle of a line: x="300" y="500" points="0,0 40,-20".
std::optional<engine::Vec2> parsePos(Reader& reader)
{
    const auto x = reader.numberAfter("x=", 1);
    const auto y = reader.numberAfter("y=", 1);
    const auto dx = reader.numberAfter("0,0", 1);
    const auto dy = reader.numberAfter(",", 0);
    if (!dy)
        return std::nullopt;
    return engine::Vec2(*x + *dx / 2, kMapHeight - *y - *dy / 2);
}

std::vector<engine::Rect> readAreas(Reader reader, std::string_view name)
{
    std::vector<engine::Rect> areas;
    while (const auto area = reader.find(name) ? parseRect(reader) : std::nullopt)
        areas.push_back(*area);
    return areas;
}

void readPoints(Reader reader, std::string_view name, std::span<engine::Vec2> points)
{
    for (auto& point : points) {
        const auto read = reader.find(name) ? parsePos(reader) : std::nullopt;
        if (!read)
            return;
        point = *read;
    }
}

} // namespace

FarmLayout FarmLayout::parse(std::string_view text)
{
    FarmLayout layout;
    layout.walkAreas = readAreas(Reader(text), "walk");
    layout.transparentAreas = readAreas(Reader(text), "transparent");
    readPoints(Reader(text), "fish", layout.fishPoints);
    readPoints(Reader(text), "animal", layout.animalPoints);
    return layout;
}
