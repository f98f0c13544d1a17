#pragma once

// Where one can walk on a map: one byte for each cell of 16 by 16 pixels, 0 where it is open. Row 0 is the top.

#include "engine/Geometry.h"

#include <optional>
#include <string>

struct WalkPolygons;

class WalkGrid {
public:
    static constexpr int kCellSize = 16;
    static constexpr int kOutside = -1;

    struct Cell {
        int column = 0;
        int row = 0;
    };

    // Has no cells.
    WalkGrid() = default;
    WalkGrid(engine::Size map, const WalkPolygons& polygons);
    // Nothing unless there is exactly one byte for each cell.
    static std::optional<WalkGrid> fromBytes(engine::Size map, std::string bytes);

    engine::Size mapSize() const { return {columns_ * kCellSize, rows_ * kCellSize}; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const std::string& bytes() const { return cells_; }

    // Both are kOutside beyond the grid. They truncate toward zero, so the first column and row reach one cell out.
    int columnAt(float x) const { return cellNumber(x, columns_); }
    int rowAt(float y) const { return cellNumber(static_cast<float>(rows_ * kCellSize) - y, rows_); }
    // Nothing outside the grid.
    std::optional<Cell> cellAt(engine::Vec2 point) const;
    int indexOf(Cell cell) const { return cell.row * columns_ + cell.column; }

    // Everything outside the grid is a barrier.
    bool isBarrier(Cell cell) const;
    bool isBarrier(engine::Vec2 point) const;

private:
    explicit WalkGrid(engine::Size map);

    static int cellNumber(float pixels, int count)
    {
        const float number = pixels / kCellSize;
        return count > 0 && number > -1 && number < count ? static_cast<int>(number) : kOutside;
    }

    int columns_ = 0;
    int rows_ = 0;
    std::string cells_;
};
