/*
 * Builds scroll views, tables and column headers, and follows a touch on a part of a cell. A
 * table's options move into one object that is both its data source and its delegate, so count,
 * sizes and content are asked from the caller's functions anew whenever the table needs them.
 * CellTap checks where a touch begins and then notes whether it has moved too far.
 */
#include "ControlExt/ui/Lists.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Touch.h"

namespace ui {
namespace {

using engine::TableView;
using engine::TableViewCell;

// Answers a table's questions from its options. The table owns it as its user object.
class TableCallbacks : public engine::Object, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // The stripe names are copied into strings because cells are built long after this call, when
    // the caller's text may be gone.
    explicit TableCallbacks(TableOptions options)
        : options_(std::move(options)), evenStripe_(options_.stripes.even), oddStripe_(options_.stripes.odd)
    {
    }

    const TableOptions& options() const { return options_; }

    int numberOfCellsInTableView(TableView&) override { return count(); }

    Size tableCellSizeForIndex(TableView&, int index) override
    {
        return options_.sizeOf ? options_.sizeOf(index) : options_.rowSize;
    }

    TableViewCell* tableCellAtIndex(TableView& table, int index) override
    {
        // The rows may have changed since the table last counted them.
        if (index >= count())
            return nullptr;
        TableViewCell* cell = table.blankCell();
        // The size must be set before the stripes, which are cut to the row's size. The caller's
        // content is added last, after both of them.
        cell->setSize(tableCellSizeForIndex(table, index));
        stripe(*cell, index, options_.rowColors);
        stripe(*cell, index, {evenStripe_, oddStripe_});
        if (options_.fill)
            options_.fill(*cell, index);
        return cell;
    }

    void tableCellTouched(TableView&, TableViewCell& cell) override
    {
        // The row may have gone since its cell was built: with 3 rows left, only the indices 0 to
        // 2 reach the handler.
        if (options_.onTouch && cell.index() >= 0 && cell.index() < count())
            options_.onTouch(cell.index());
    }

    void tableCellHighlight(TableView&, TableViewCell& cell) override
    {
        if (options_.onPress)
            options_.onPress(cell, true);
    }

    void tableCellUnhighlight(TableView&, TableViewCell& cell) override
    {
        if (options_.onPress)
            options_.onPress(cell, false);
    }

    void scrollViewDidScroll(engine::ScrollView& view) override
    {
        if (options_.onScroll)
            options_.onScroll(view);
    }

private:
    // A table without a `count` function is empty.
    int count() const { return options_.count ? options_.count() : 0; }

    // Must stay declared before the two stripes: their initializers read it, as the constructor's
    // argument has been moved from by then.
    TableOptions options_;
    std::string evenStripe_;
    std::string oddStripe_;
};

std::vector<float> dividersOf(const HeaderOptions& options)
{
    if (!options.dividers.empty())
        return options.dividers;
    std::vector<float> midway;
    // Columns at 50, 150 and 300 give dividers at 100 and 225; fewer than two columns give none.
    for (std::size_t i = 1; i < options.columns.size(); ++i)
        midway.push_back((options.columns[i - 1].x + options.columns[i].x) / 2);
    return midway;
}

} // namespace

engine::ScrollView* scroll(Parent parent, engine::Node* content, const ScrollOptions& options)
{
    auto* view = engine::ScrollView::create(options.size, content);
    view->setDirection(options.direction);
    view->setBounces(options.bounces);
    listenAt(*view, options.priority, kOutsideDialogs);
    // A view that can scroll up and down opens at its top; a purely horizontal one is left as it
    // was created.
    if (options.direction != Direction::Horizontal)
        view->scrollToTop();
    return add(parent, view, placementOf(options));
}

void stripe(engine::Node& row, int index, const Stripes& stripes)
{
    // Rows count from 0, so the first one takes the even picture. An empty name adds nothing.
    if (const std::string_view picture = index % 2 == 0 ? stripes.even : stripes.odd; !picture.empty())
        cover(row, picture);
}

void stripe(engine::Node& row, int index, const RowColors& colors)
{
    if (const Color color = index % 2 == 0 ? colors.even : colors.odd; color.a > 0)
        colorLayer(row, color, {.size = row.size()});
}

TableView* table(Parent parent, TableOptions options)
{
    auto* callbacks = engine::make<TableCallbacks>(std::move(options));
    // The argument is empty after the move, so everything below reads the options from here.
    const TableOptions& kept = callbacks->options();
    auto* view = TableView::create(callbacks, kept.size, kept.direction);
    // Keeps the object alive as long as the table that calls it as source and delegate.
    view->setUserObject(callbacks);
    view->setDelegate(callbacks);
    view->setBounces(kept.bounces);
    listenAt(*view, kept.priority, kOutsideDialogs);
    return add(parent, view, placementOf(kept));
}

engine::NineSlice* header(Parent parent, const HeaderOptions& options)
{
    auto* strip = panel(nullptr, options.background, {.size = options.size});
    // Read from the strip and not from the options, whose size may be left out in favour of the
    // picture's.
    const float middle = strip->height() / 2;
    for (const Column& column : options.columns) {
        if (!column.picture.empty())
            sprite(strip, column.picture, {.at = {column.x, middle}});
        else
            label(strip, column.caption, {.size = options.fontSize, .color = options.color, .at = {column.x, middle}});
    }
    if (!options.divider.empty()) {
        for (const float x : dividersOf(options))
            sprite(strip, options.divider,
                   {.stretch = {0, options.dividerHeight.value_or(strip->height())}, .at = {x, middle}});
    }
    return add(parent, strip, placementOf(options));
}

bool CellTap::began(const engine::Node& cell, const engine::Touch& touch, engine::Rect icon)
{
    // A cell lies in its row, the row in the table's container, the container in the table.
    const engine::Node* row = cell.parent();
    const engine::Node* container = row ? row->parent() : nullptr;
    const engine::Node* table = container ? container->parent() : nullptr;
    // A row scrolled partly out of view still reaches past the table's edge; the test against the
    // table refuses touches on that hidden part. A cell that is not nested this deep is refused as
    // well.
    if (!table || !table->containsWorldPoint(touch.location) || !cell.containsWorldPoint(touch.location))
        return false;
    // `icon` is in the cell's own coordinates, hence the conversion.
    onIcon_ = icon.contains(cell.toLocal(touch.location));
    return true;
}

void CellTap::moved(const engine::Touch& touch)
{
    const Vec2 step = touch.delta();
    // Either direction alone is enough, while a step of exactly kMoveLimit does not count. A later
    // small step does not clear the mark.
    if (std::abs(step.x) > kMoveLimit || std::abs(step.y) > kMoveLimit)
        moved_ = true;
}

} // namespace ui
