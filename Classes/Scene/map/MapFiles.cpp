/*
 * Parses the text files that describe a map: walk polygons, see-through regions, triggers, task
 * figures and effects. All parsers use a scanner that only moves forward, so the labels within a
 * record must come in the order in which the code asks for them. Its failure is permanent, which
 * lets a parser read several fields and check once before it keeps the record. Polygons and
 * regions come out with y counted upwards, the other positions as they are in the file.
 */
#include "Scene/map/MapFiles.h"

#include "Scene/map/MapPaths.h"
#include "engine/Files.h"
#include "gamebase/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

using engine::Vec2;

namespace {

struct MapSize {
    int file;
    engine::Size tiles;
};

constexpr MapSize kMapSizes[] = {
    {101, {9, 6}}, {102, {12, 9}}, {103, {13, 8}}, {110, {5, 3}}, {601, {7, 11}},
    {201, {7, 9}}, {202, {9, 6}},  {203, {10, 7}}, {204, {9, 6}}, {205, {13, 7}},
    {206, {9, 7}}, {304, {9, 7}},  {306, {9, 6}},  {308, {5, 3}}, {309, {5, 3}},
};

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::size_t kMaxRegionText = 127;

// Reads a text from its start. A search that fails uses the text up, so that all later ones fail too.
class Scanner {
public:
    // Only a view is kept, so the text must outlive the scanner and every piece taken from it.
    explicit Scanner(std::string_view text) : rest_(text) {}

    bool failed() const { return failed_; }
    std::string_view rest() const { return rest_; }

    // Moves behind the next `label`, and `extra` characters further.
    bool skipPast(std::string_view label, std::size_t extra = 0)
    {
        takeUntil(label);
        // Limited to what is left, since removing more than that from a view is undefined.
        rest_.remove_prefix(std::min(extra, rest_.size()));
        return !failed_;
    }

    std::string_view takeUntil(std::string_view end)
    {
        // Returns what precedes `end` and moves behind it: on "12;34" a search for ";" returns
        // "12" and leaves "34". When nothing is found, both are empty.
        const auto found = rest_.find(end);
        failed_ = failed_ || found == std::string_view::npos;
        const auto taken = failed_ ? std::string_view() : rest_.substr(0, found);
        rest_ = failed_ ? std::string_view() : rest_.substr(found + end.size());
        return taken;
    }

    // Reads without moving on. The offset is limited because substr throws beyond the end.
    int number(std::size_t offset = 0) const { return leadingInt(rest_.substr(std::min(offset, rest_.size()))); }

    // What stands between the next `label` and the semicolon after it.
    std::string_view valueOf(std::string_view label)
    {
        skipPast(label);
        return takeUntil(";");
    }

private:
    std::string_view rest_;
    bool failed_ = false;
};

// The pairs "x,y" of a list that blanks separate.
std::vector<Vec2> readPairs(std::string_view list)
{
    std::vector<Vec2> pairs;
    // Each x is read from the last blank before its comma, so the y of the previous pair is not
    // mistaken for it. In "0,7 12,-5" the first comma gives (0, 7) and leaves "7 12,-5"; the blank
    // before 12 then leads to (12, -5).
    for (auto comma = list.find(','); comma != std::string_view::npos; comma = list.find(',')) {
        const auto blank = list.find_last_of(kBlanks, comma);
        const int x = leadingInt(blank == std::string_view::npos ? list : list.substr(blank));
        list.remove_prefix(comma + 1);
        pairs.emplace_back(x, leadingInt(list));
    }
    return pairs;
}

std::optional<std::array<int, 4>> readFour(std::string_view entry)
{
    Scanner scanner(entry);
    std::array<int, 4> numbers{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        // An entry with fewer than three commas gives nothing; whatever follows the fourth number
        // is ignored.
        if (index > 0 && !scanner.skipPast(","))
            return std::nullopt;
        numbers[index] = scanner.number();
    }
    return numbers;
}

// Files count y downwards from the top.
Vec2 topDown(Vec2 point, float mapHeight)
{
    return {point.x, mapHeight - point.y};
}

std::vector<TaskFigures::Figure> readFigures(Scanner& scanner, std::string_view label)
{
    std::vector<TaskFigures::Figure> figures;
    // The count stands before the entries, as in "monster:2;5,1,100,200;6,1,300,400;". An entry
    // without four numbers is dropped but still counted, and a count that is too high ends with
    // the text.
    for (int left = leadingInt(scanner.valueOf(label)); left > 0 && !scanner.failed(); --left) {
        if (const auto entry = readFour(scanner.takeUntil(";"))) {
            const auto [id, pictureSet, x, y] = *entry;
            figures.push_back({id, pictureSet, {x, y}});
        }
    }
    return figures;
}

} // namespace

bool VXMapTileTrans::isPointInTransPt(Vec2 point) const
{
    return polygonContains(points, point);
}

namespace mapfile {

engine::Size tileCounts(int file)
{
    const auto* row = std::ranges::find(kMapSizes, file, &MapSize::file);
    // A map that is not in the table has the size zero.
    return row == std::end(kMapSizes) ? engine::Size{} : row->tiles;
}

std::string tileName(int file, int row, int column)
{
    // Both numbers are padded to two digits: file 101, row 3, column 7 gives
    // "map/101/__03x07.jpg".
    return fmt::format("map/{}/__{:02}x{:02}.jpg", file, row, column);
}

std::string plotName(int file, int plot)
{
    return fmt::format("map/{}/task_plot_{}.txt", file, plot);
}

std::string read(const std::string& name)
{
    // A missing file, an unreadable one and an empty one all give an empty text.
    return engine::files::exists(name) ? engine::files::read(name).value_or("") : "";
}

WalkPolygons parsePolygons(std::string_view content, float mapHeight)
{
    WalkPolygons result;
    Scanner scanner(content);
    if (!scanner.skipPast("type:"))
        return result;
    result.groundIsOpen = scanner.number() == 1;

    scanner.skipPast("totalcount:");
    for (int left = scanner.number(); left > 0; --left) {
        auto points = readPairs(scanner.valueOf("point:"));
        // A polygon that breaks off ends the list, and those read before it are kept.
        if (scanner.failed())
            break;
        // The first pair is the base of the others. Clearing it in the list makes the sum below
        // give the base itself: on a map 1000 high, "100,50 20,10" becomes (100, 950) and (120,
        // 940).
        const Vec2 first = points.empty() ? Vec2{} : std::exchange(points.front(), {});
        for (Vec2& point : points)
            point = topDown(first + point, mapHeight);
        result.polygons.push_back({std::move(points)});
    }
    return result;
}

std::vector<VXMapTileTrans> parseSeeThroughRegions(std::string_view content, float mapHeight)
{
    std::vector<VXMapTileTrans> regions;
    Scanner scanner(content);
    while (scanner.skipPast("name") && scanner.skipPast("_")) {
        // The name is "__RRxCC".
        const int row = std::clamp(scanner.number(1), 0, 99);
        const int column = std::clamp(scanner.number(4), 0, 99);
        // The one extra character passes over the opening quote of the value.
        scanner.skipPast("x=", 1);
        const int x = scanner.number();
        scanner.skipPast("y=", 1);
        const Vec2 base{x, scanner.number()};
        scanner.skipPast("points=", 1);
        // Only the first 127 characters of the list count; the scanner still moves behind the
        // closing quote.
        auto points = readPairs(scanner.takeUntil("\"").substr(0, kMaxRegionText));
        if (scanner.failed())
            break;

        // Unlike in the walk polygons, the base is a field of its own and is not a corner.
        for (Vec2& point : points)
            point = topDown(base + point, mapHeight);
        regions.push_back({VXMapTileTrans::keyOf(row, column), std::move(points)});
    }
    return regions;
}

std::vector<MapTrigger> parseTriggers(std::string_view content)
{
    std::vector<MapTrigger> triggers;
    for (Scanner scanner(content); !scanner.failed();) {
        MapTrigger trigger;
        trigger.taskId = leadingInt(scanner.valueOf("taskid:"));
        const auto area = readFour(scanner.valueOf("rect:"));
        trigger.plot = leadingInt(scanner.valueOf("plot:"));
        trigger.playState = leadingInt(scanner.valueOf("play:"));
        trigger.dialogueOnly = leadingInt(scanner.valueOf("type:")) != 0;
        // The round that runs past the last record fails and is not kept. A malformed rect loses
        // only its own trigger, as the scanner already stands behind that record.
        if (area && !scanner.failed()) {
            const auto [x, y, width, height] = *area;
            trigger.area = {x, y, width, height};
            triggers.push_back(trigger);
        }
    }
    return triggers;
}

std::vector<TaskFigures> parseTaskFigures(std::string_view content)
{
    std::vector<TaskFigures> records;
    for (Scanner file(content); file.skipPast("taskid:");) {
        // The record ends at the next "taskid:", so a missing label cannot pick up the figures of
        // the following task. For the last record find returns npos, and substr takes all that is
        // left.
        Scanner record(file.rest().substr(0, file.rest().find("taskid:")));
        TaskFigures& figures = records.emplace_back();
        figures.taskId = record.number();
        // Monsters are searched first, and without their label the scanner has failed, so the NPCs
        // come out empty too.
        figures.monsters = readFigures(record, "monster:");
        figures.npcs = readFigures(record, "npc:");
    }
    return records;
}

std::vector<EffectsInfo> parseEffects(std::string_view content)
{
    std::vector<EffectsInfo> effects;
    for (Scanner scanner(content);;) {
        const std::string_view record = scanner.valueOf("type:");
        if (scanner.failed())
            return effects;
        // The type number stands before the pairs. When a blank follows it, readPairs skips it,
        // because x starts at the last blank before the comma.
        effects.push_back({leadingInt(record), readPairs(record)});
    }
}

} // namespace mapfile
