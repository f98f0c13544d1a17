#pragma once

// The files of a map's folder "map/FILE/", and what they hold; docs/maps.md has their formats. The parsers take what is
// whole and leave out the rest.

#include "Scene/map/WalkGrid.h"

#include <string_view>
#include <vector>

struct PolygonInfo {
    std::vector<engine::Vec2> points;
};

struct WalkPolygons {
    // On open ground the polygons are the barriers; else they are all that can be walked.
    bool groundIsOpen = true;
    std::vector<PolygonInfo> polygons;
};

// A region behind a building or a tree, in which figures are drawn half transparent.
struct VXMapTileTrans {
    static constexpr int keyOf(int row, int column) { return row * 100 + column; }

    bool isPointInTransPt(engine::Vec2 point) const;

    int key = 0; // the tile on which it counts
    std::vector<engine::Vec2> points;
};

// A place at which a task starts a plot.
struct MapTrigger {
    int taskId = 0;
    engine::Rect area;
    int plot = 0;
    int playState = 0; // the status that the task must have
    bool dialogueOnly = false;
};

// The monsters and NPCs that stand on a map until a task is done.
struct TaskFigures {
    struct Figure {
        int id = 0;
        int pictureSet = 0; // of a monster
        engine::Vec2 point;
    };

    int taskId = 0;
    std::vector<Figure> monsters;
    std::vector<Figure> npcs;
};

// An ambient effect, with its points as they are written.
struct EffectsInfo {
    int type = 0;
    std::vector<engine::Vec2> points;
};

namespace mapfile {

inline constexpr engine::Size kTileSize{512, 512};

// Across and down; none for a file number that cannot be loaded.
engine::Size tileCounts(int file);

std::string tileName(int file, int row, int column);
std::string plotName(int file, int plot);

WalkPolygons parsePolygons(std::string_view content, float mapHeight);
std::vector<VXMapTileTrans> parseSeeThroughRegions(std::string_view content, float mapHeight);
std::vector<MapTrigger> parseTriggers(std::string_view content);
std::vector<TaskFigures> parseTaskFigures(std::string_view content);
std::vector<EffectsInfo> parseEffects(std::string_view content);

// Empty for a file that is not there, which is normal for all of them.
std::string read(const std::string& name);

} // namespace mapfile
