/*
 * Parses two line-based text formats that describe how ride figures look, one with a figure per
 * line and one with a block of directions per figure. Both parsers eat the text line by line
 * through takeLine and stop at the first empty line where a figure should begin. Fields are
 * separated by white space and read in a fixed order.
 */
#include "logic/rides/RideFigures.h"

#include "gamebase/Text.h"

#include <sstream>

namespace {

constexpr std::size_t kMaxLineLength = 127;

// Takes the first line off `content`; empty at its end.
std::string_view takeLine(std::string_view& content)
{
    auto line = content.substr(0, content.find('\n'));
    // The extra 1 drops the line break; the minimum covers a last line without one, where "ab"
    // would otherwise ask for 3 characters of 2.
    content.remove_prefix(std::min(line.size() + 1, content.size()));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line.substr(0, kMaxLineLength);
}

// A field that the line omits keeps its default.
template <class Value>
void readField(std::istream& fields, Value& field)
{
    // Read into a local because a failed number read can overwrite its target with 0. The stream
    // then stays failed, so all later fields keep their defaults too.
    if (Value value; fields >> value)
        field = value;
}

void readLook(std::istream& fields, RideLook& look)
{
    fields >> look.skeletonName >> look.animationName >> look.particleName;
    readField(fields, look.scaleX);
    readField(fields, look.scaleY);
    readField(fields, look.position.x);
    readField(fields, look.position.y);
}

} // namespace

void VXRideDirection::AddDirectionData(std::string_view line)
{
    std::istringstream fields{std::string(line)};
    VXRideDirectionData data;
    if (!(fields >> data.direction))
        return;
    readLook(fields, data);
    readField(fields, data.height);
    directions_[data.direction] = data;
}

const VXRideDirectionData* VXRideDirection::find(int direction) const
{
    // A simple ride has one look, stored under direction 0, which serves whatever direction is
    // asked for.
    const auto found = directions_.find(isSimple() ? 0 : direction);
    return found == directions_.end() ? nullptr : &found->second;
}

std::map<int, VXRideFigureData> parseRideFigures(std::string_view content)
{
    std::map<int, VXRideFigureData> figures;
    for (auto line = takeLine(content); !line.empty(); line = takeLine(content)) {
        std::istringstream fields{std::string(line)};
        VXRideFigureData figure;
        // A line that doesn't start with a number is skipped and the parse goes on.
        if (!(fields >> figure.figureId))
            continue;
        readLook(fields, figure);
        figures[figure.figureId] = figure;
    }
    return figures;
}

std::map<int, VXRideDirection> parseRideDirections(std::string_view content)
{
    std::map<int, VXRideDirection> figures;
    for (auto line = takeLine(content); !line.empty(); line = takeLine(content)) {
        VXRideDirection directions;
        // The block's second line says how many direction lines follow; the check for empty
        // content ends the loop when the count is larger than what is left.
        for (int left = leadingInt(takeLine(content)); left > 0 && !content.empty(); --left)
            directions.AddDirectionData(takeLine(content));
        // The line is a view into the text, and takeLine only moves the start of content, so it
        // can still be read here.
        figures[leadingInt(line)] = std::move(directions);
        takeLine(content); // The line between two blocks.
    }
    return figures;
}
