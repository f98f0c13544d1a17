/*
 * Divides a map into square cells that are free (0) or barriers (anything else), either from
 * polygons or from ready bytes. Rows count from the top, while map coordinates rise from the
 * bottom, so y is turned over on the way in.
 */
#include "Scene/map/WalkGrid.h"

#include "Scene/map/MapFiles.h"
#include "Scene/map/MapPaths.h"

#include <algorithm>

using engine::Vec2;

// A strip narrower than a cell at the edge gets no cells.
WalkGrid::WalkGrid(engine::Size map)
    : columns_(wholePart(map.width / kCellSize)), rows_(wholePart(map.height / kCellSize))
{
}

WalkGrid::WalkGrid(engine::Size map, const WalkPolygons& polygons) : WalkGrid(map)
{
    cells_.assign(columns_ * rows_, polygons.groundIsOpen ? 0 : 1);
    for (const auto& [points] : polygons.polygons) {
        if (points.empty())
            continue;
        // Only cells within the polygon's bounds are tested, cut to the grid because polygons may
        // reach beyond the map.
        const auto [left, right] = std::ranges::minmax(points, {}, &Vec2::x);
        const auto [bottom, top] = std::ranges::minmax(points, {}, &Vec2::y);
        const int lastColumn = std::min(wholePart(right.x / kCellSize), columns_ - 1);
        const int lastRow = std::min(wholePart((map.height - bottom.y) / kCellSize), rows_ - 1);

        for (int row = std::max(wholePart((map.height - top.y) / kCellSize), 0); row <= lastRow; ++row) {
            for (int column = std::max(wholePart(left.x / kCellSize), 0); column <= lastColumn; ++column) {
                const Vec2 center{(column + 0.5f) * kCellSize, map.height - (row + 0.5f) * kCellSize};
                // The cell's center alone decides. Every polygon writes the same value, so
                // overlaps and order do not matter.
                if (polygonContains(points, center))
                    cells_[indexOf({column, row})] = polygons.groundIsOpen ? 1 : 0;
            }
        }
    }
}

std::optional<WalkGrid> WalkGrid::fromBytes(engine::Size map, std::string bytes)
{
    WalkGrid grid(map);
    // Any other length would belong to a different map size.
    if (std::ssize(bytes) != grid.columns_ * grid.rows_)
        return std::nullopt;
    grid.cells_ = std::move(bytes);
    return grid;
}

std::optional<WalkGrid::Cell> WalkGrid::cellAt(Vec2 point) const
{
    const Cell cell{columnAt(point.x), rowAt(point.y)};
    return cell.column == kOutside || cell.row == kOutside ? std::nullopt : std::optional(cell);
}

bool WalkGrid::isBarrier(Cell cell) const
{
    // Outside the grid all is barrier, and testing that first keeps the index within cells_.
    return cell.column < 0 || cell.column >= columns_ || cell.row < 0 || cell.row >= rows_ ||
           cells_[indexOf(cell)] != 0;
}

bool WalkGrid::isBarrier(Vec2 point) const
{
    return isBarrier(Cell{columnAt(point.x), rowAt(point.y)});
}
