/*
 * Turns the scroll position into a range of rows and keeps cells for just that range. Measuring
 * stores each row's span along the scrolling axis; reloading, scrolling and single-row updates
 * then meet in updateCells, which recycles the cells outside the range and asks the data source
 * for those that lack one. The data source and the delegate may call back into the table at these
 * points, so the update counter lets an outer pass notice a nested one and stop.
 */
#include "engine/TableView.h"

#include <algorithm>

namespace engine {

TableView::TableView(TableViewDataSource* source, Size viewSize, Direction direction)
    : ScrollView(viewSize), source_(source)
{
    TableView::setDirection(direction);
}

TableView* TableView::create(TableViewDataSource* source, Size viewSize, Direction direction)
{
    return make<TableView>(source, viewSize, direction);
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    ScrollView::setDelegate(delegate);
    delegate_ = delegate;
}

void TableView::setDirection(Direction direction)
{
    // Whatever is not horizontal becomes vertical, so the rest of the class has two cases to
    // handle.
    ScrollView::setDirection(direction == Direction::Horizontal ? direction : Direction::Vertical);
    measureRows();
    moveToFirstRow();
    if (loaded_)
        reloadData();
}

void TableView::reloadData()
{
    reload(false);
}

void TableView::reloadDataKeepingTop()
{
    reload(true);
}

void TableView::reload(bool keepingTop)
{
    // Holds the table in case a callback releases it before the reload is over.
    const Ref<TableView> self = this;
    // A table that was moved before its first load does not start afresh: it keeps the offset it
    // was given.
    const bool startsAfresh = rows_.empty() || (!loaded_ && contentOffset().y == minContainerOffset().y);
    // How far the top of the view lies below the top of the content. With content 1000 high, a
    // view of 300 and an offset of -700 it is 1000 - (300 + 700) = 0. It must be taken before the
    // rows are measured again.
    const float fromTop = contentSize().height - (height() - contentOffset().y);
    loaded_ = true;
    while (!cells_.empty())
        recycleCell(cells_.begin()->first);

    measureRows();
    if (startsAfresh)
        moveToFirstRow();
    else if (keepingTop && isVertical())
        keepFromTop(fromTop);
    updateCells();
}

void TableView::keepFromTop(float fromTop)
{
    const float first = minContainerOffset().y;
    // The reverse of the sum in reload: with a distance of 0 and content grown to 1200, the offset
    // becomes 300 - 1200 = -900.
    const float wanted = height() - (contentSize().height - fromTop);
    stopScrolling();
    // A lower bound above 0 would be an invalid range for clamp, so that case takes the bound
    // itself.
    container()->setPosition({contentOffset().x, first >= 0 ? first : std::clamp(wanted, first, 0.0f)});
}

void TableView::updateCellAtIndex(int index)
{
    const Ref<TableView> self = this;
    // Does nothing for a row without a cell, and the update then builds a new one if the row is in
    // view.
    recycleCell(index);
    updateCells();
}

void TableView::measureRows()
{
    const int count = source_.call(&TableViewDataSource::numberOfCellsInTableView, *this);
    // Filled apart from rows_, which stays whole while the data source is being asked.
    std::vector<Row> rows;
    float length = 0;
    for (int index = 0; index < count; ++index) {
        const Size size = source_.call(&TableViewDataSource::tableCellSizeForIndex, *this, index);
        // Negative lengths count as 0, so starts and ends never decrease and can be searched by
        // halves. Heights of 40 and 60 give the spans 0 to 40 and 40 to 100.
        rows.push_back({length, length + std::max(isVertical() ? size.height : size.width, 0.0f), size});
        length = rows.back().end;
    }
    rows_ = std::move(rows);
    setContentSize(isVertical() ? Size{width(), length} : Size{length, height()});
}

void TableView::moveToFirstRow()
{
    stopScrolling();
    container()->setPosition({0, isVertical() ? minContainerOffset().y : 0});
}

float TableView::distanceAlong(Vec2 inContainer) const
{
    // Rows count downwards while y points up: in content 1000 high, y = 700 is 300 from the start.
    return isVertical() ? contentSize().height - inContainer.y : inContainer.x;
}

// The first one, and the one after the last.
std::pair<int, int> TableView::rowsInView() const
{
    const Rect view = container()->toParentTransform().inverse().apply(Rect{{}, size()});
    const float from = distanceAlong({view.x, view.top()});
    const float to = distanceAlong({view.right(), view.y});
    // Rows that merely touch an edge are left out. With rows of 50 and a view from 50 to 150, the
    // first end above 50 is that of row 1 and the first start not below 150 is that of row 3,
    // giving rows 1 and 2.
    return {std::ranges::upper_bound(rows_, from, {}, &Row::end) - rows_.begin(),
            std::ranges::lower_bound(rows_, to, {}, &Row::start) - rows_.begin()};
}

void TableView::updateCells()
{
    const unsigned update = ++updates_;
    const auto [first, end] = rowsInView();
    // Walks a copy, because recycling takes entries out of cells_.
    for (const auto& [index, cell] : std::map(cells_)) {
        if (update == updates_ && (index < first || index >= end))
            recycleCell(index);
    }
    for (int index = first; index < end && update == updates_; ++index) {
        if (!cells_.contains(index))
            addCell(index);
    }
}

void TableView::addCell(int index)
{
    // The data may have shrunk since the last reload.
    if (index >= source_.call(&TableViewDataSource::numberOfCellsInTableView, *this))
        return;
    const unsigned update = updates_;
    const Ref<TableViewCell> cell = source_.call(&TableViewDataSource::tableCellAtIndex, *this, index);
    // After a nested update the rows may have been measured anew, so this cell is dropped.
    if (!cell || update != updates_)
        return;

    const Row& row = rows_[index];
    // A data source may return a cell that it kept itself and that is also spare; left there, it
    // could be handed out a second time.
    std::erase(spareCells_, cell);
    cell->index_ = index;
    cell->setAnchor({});
    cell->setSize(row.size);
    cell->setPosition(isVertical() ? Vec2{0, contentSize().height - row.end} : Vec2{row.start, 0});
    cells_[index] = cell;
    container()->addChild(cell);
}

// Without clean-up, because a data source may hand the same animated nodes back.
void TableView::recycleCell(int index)
{
    // Taken out before the delegate hears of it, so a nested call no longer finds the cell. Its
    // index is reset only afterwards and can still be read in the callback.
    const auto entry = cells_.extract(index);
    if (!entry)
        return;
    const Ref<TableViewCell> cell = entry.mapped();
    if (cell == highlighted_)
        unhighlight();
    delegate_.call(&TableViewDelegate::tableCellWillRecycle, *this, *cell);
    cell->removeFromParent(false);
    cell->index_ = TableViewCell::kNoIndex;

    // A data source that never reuses cells must not pile them up.
    constexpr size_t kMostSpareCells = 32;
    if (spareCells_.size() < kMostSpareCells)
        spareCells_.push_back(cell);
}

TableViewCell* TableView::cellAtIndex(int index) const
{
    const auto found = cells_.find(index);
    return found == cells_.end() ? nullptr : found->second.get();
}

TableViewCell* TableView::dequeueCell()
{
    if (spareCells_.empty())
        return nullptr;
    TableViewCell* cell = spareCells_.front();
    // Must come before the erase, which may drop the last reference.
    keepForFrame(cell);
    spareCells_.erase(spareCells_.begin());
    return cell;
}

TableViewCell* TableView::blankCell()
{
    TableViewCell* cell = dequeueCell();
    if (!cell)
        return TableViewCell::create();
    cell->removeAllChildren(false);
    return cell;
}

void TableView::onEnter()
{
    if (!loaded_)
        reloadData();
    ScrollView::onEnter();
}

void TableView::didScroll()
{
    // Counts as the first load, so onEnter does not reload.
    loaded_ = true;
    updateCells();
    ScrollView::didScroll();
}

bool TableView::ccTouchBegan(const Touch& touch)
{
    if (!ScrollView::ccTouchBegan(touch))
        return false;
    const float distance = distanceAlong(container()->toLocal(touch.location));
    const int index = std::ranges::lower_bound(rows_, distance, {}, &Row::end) - rows_.begin();
    // A point before the first row would also find index 0, hence the test. One past the last row
    // gives an index without a cell, and so null.
    highlighted_ = distance < 0 ? nullptr : cellAtIndex(index);
    if (const Ref<TableViewCell> cell = highlighted_)
        delegate_.call(&TableViewDelegate::tableCellHighlight, *this, *cell);
    return true;
}

void TableView::ccTouchMoved(const Touch& touch)
{
    ScrollView::ccTouchMoved(touch);
    if (isDragging())
        unhighlight();
}

void TableView::ccTouchEnded(const Touch& touch)
{
    // Kept here because the base class may end the touch through forgetTouch, which clears
    // highlighted_.
    const Ref<TableViewCell> cell = highlighted_;
    ScrollView::ccTouchEnded(touch);
    // A cell recycled in the meantime has no index and is not reported, nor is a touch lifted
    // outside the table.
    if (cell && cell->index() != TableViewCell::kNoIndex && containsWorldPoint(touch.location))
        delegate_.call(&TableViewDelegate::tableCellTouched, *this, *cell);
}

void TableView::forgetTouch()
{
    ScrollView::forgetTouch();
    unhighlight();
}

void TableView::unhighlight()
{
    // Cleared before the call, so a delegate that leads back here does not hear of the same cell
    // twice.
    if (const Ref<TableViewCell> cell = std::exchange(highlighted_, nullptr))
        delegate_.call(&TableViewDelegate::tableCellUnhighlight, *this, *cell);
}

} // namespace engine
