// Whatever a map's text files may hold, through their readers, the walk grid and a search across it.

#include "Scene/map/MapFiles.h"
#include "Scene/map/AStar.h"
#include "Scene/map/WalkGrid.h"

#include <cstdlib>
#include <string_view>

namespace {

// A town of 12 by 9 tiles would take too long for each input; this is 40 by 30 cells.
constexpr engine::Size kMap{640, 480};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    mapfile::parseSeeThroughRegions(content, kMap.height);
    mapfile::parseTriggers(content);
    mapfile::parseTaskFigures(content);
    mapfile::parseEffects(content);

    const WalkGrid grid(kMap, mapfile::parsePolygons(content, kMap.height));
    require(grid.columns() == 40 && grid.rows() == 30);
    const AStar search(grid);
    const auto plan = search.findPath({8, 8}, {630, 470});
    require(plan.size() <= static_cast<std::size_t>(grid.columns() * grid.rows()));
    return 0;
}
