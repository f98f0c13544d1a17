#pragma once

// Builders for what scrolls, and for the column headers above it.
//
//     table_ = ui::table(panel, {.size = {600, 400}, .rowSize = {600, 50}, .stripes = ui::kStripes, .at = {10, 10},
//                                .count = [this] { return std::ssize(rows_); },
//                                .fill = [this](engine::Node& row, int index) { fillRow(row, rows_[index]); }});
//     table_->reloadData();   // after the rows have changed
//
// Rows striped by colour instead: `.rowColors = ui::kTanRows`, or `ui::stripe(row, index, ui::kTanRows)` in rows
// that are laid out by hand.

#include "ControlExt/ui/Place.h"
#include "engine/TableView.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class NineSlice;
struct Touch;
} // namespace engine

namespace ui {

using Direction = engine::ScrollView::Direction;

struct ScrollOptions {
    Size size{}; // Of the view.
    Direction direction = Direction::Vertical;
    bool bounces = true;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
    std::optional<int> priority{}; // Left out, its dialog's menu priority, or 0 outside dialogs.
};

// Shows `content`, which already has its size, from its top (a horizontal view: from its left end).
engine::ScrollView* scroll(Parent parent, engine::Node* content, const ScrollOptions& options);

// The backgrounds of rows 0, 2, 4... and of rows 1, 3, 5...; an empty name is none.
struct Stripes {
    std::string_view even{};
    std::string_view odd{};

    constexpr Stripes swapped() const { return {odd, even}; }
};
inline constexpr Stripes kStripes{"commFrame/1.png", "commFrame/2.png"};

// Covers the row with its stripe.
void stripe(engine::Node& row, int index, const Stripes& stripes = kStripes);

// The colours of rows 0, 2, 4... and of rows 1, 3, 5...; a transparent one is none. Screens differ in which parity
// takes which colour, so each says it: `kTanRows` or `kTanRows.swapped()`.
struct RowColors {
    Color even = engine::kTransparent;
    Color odd = engine::kTransparent;

    constexpr RowColors swapped() const { return {odd, even}; }
};
inline constexpr RowColors kTanRows{{215, 190, 148}, {181, 158, 112}};

// Covers the row with a layer of its colour; call it before filling the row.
void stripe(engine::Node& row, int index, const RowColors& colors);

struct TableOptions {
    Size size{}; // Of the view.
    Size rowSize{};
    Direction direction = Direction::Vertical;
    bool bounces = true;
    Stripes stripes{};
    RowColors rowColors{};
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
    std::optional<int> priority{}; // Left out, its dialog's menu priority, or 0 outside dialogs.
    std::function<int()> count{};
    // Builds a row into an empty cell of the row's size. Never called with an index beyond `count`.
    std::function<void(engine::Node& row, int index)> fill{};
    std::function<void(int index)> onTouch{};
    std::function<Size(int index)> sizeOf{}; // For rows that differ in size.
    std::function<void(engine::ScrollView&)> onScroll{};
    // While a finger rests on a row, and when it leaves.
    std::function<void(engine::Node& row, bool pressed)> onPress{};
};

// Rows are first asked for when the table comes on stage or is reloaded.
engine::TableView* table(Parent parent, TableOptions options);

// A column's title: a picture, or else a caption.
struct Column {
    float x = 0; // Of its middle.
    std::string picture{};
    std::string caption{};
};

struct HeaderOptions {
    std::string_view background = "achieve/nameBg.png";
    Size size{};
    std::vector<Column> columns{};
    std::vector<float> dividers{};                 // Their x; left out, midway between neighbouring columns.
    std::string_view divider = "achieve/line.png"; // Empty for none.
    std::optional<float> dividerHeight{};          // Left out, the strip's.
    float fontSize = 22;
    Color color = engine::kWhite;
    std::optional<int> tag{};
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
};

// The strip of column titles above a table; anchored at its middle.
engine::NineSlice* header(Parent parent, const HeaderOptions& options);

// A tap on a cell that handles its own touches inside a table. The cell keeps one and feeds it its touches:
//
//     bool began(touch) { return tap_.began(*this, touch, iconRect); }
//     void moved(touch) { tap_.moved(touch); }
//     void ended(touch) { if (tap_.ended()) tap_.onIcon() ? showItem() : buy(); }
class CellTap {
public:
    // A drag longer than this in one step is a scroll, not a tap.
    static constexpr float kMoveLimit = 15;

    // False for a touch outside the table's view or outside the cell. Else it notes whether the touch began inside
    // `icon` (in the cell's coordinates); it does so at every touch, so that a tap on the icon does not keep the next
    // one from reaching the rest of the cell.
    bool began(const engine::Node& cell, const engine::Touch& touch, engine::Rect icon);
    void moved(const engine::Touch& touch);
    // Whether the touch that ends was a tap; the next touch starts afresh either way.
    bool ended() { return !std::exchange(moved_, false); }
    bool onIcon() const { return onIcon_; }

private:
    bool onIcon_ = false;
    bool moved_ = false;
};

} // namespace ui
