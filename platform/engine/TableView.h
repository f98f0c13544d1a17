#pragma once

// A scrolling list that keeps cells only for the rows in view, and asks its data source for each as it comes into
// view. Rows are counted from the top, or from the left. What a cell holds lies three levels below the table: cell,
// container, table.
//
//     TableViewCell* tableCellAtIndex(TableView& table, int index) override
//     {
//         TableViewCell* cell = table.blankCell();
//         cell->addChild(makeRow(index));
//         return cell;
//     }

#include "engine/ScrollView.h"

#include <map>
#include <vector>

namespace engine {

class TableView;

// The table gives a cell its row's place and size.
class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static TableViewCell* create() { return make<TableViewCell>(); }
    int index() const { return index_; }

private:
    friend class TableView;

    int index_ = kNoIndex;
};

class TableViewDataSource : public Delegate {
public:
    virtual int numberOfCellsInTableView(TableView& table) = 0;
    virtual Size tableCellSizeForIndex(TableView& table, int index) = 0;
    // Null leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView& table, int index) = 0;
};

// A touch highlights its cell. Lifting unhighlights it and then reports it as touched; a drag only unhighlights.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView&, TableViewCell&) {}
    virtual void tableCellHighlight(TableView&, TableViewCell&) {}
    virtual void tableCellUnhighlight(TableView&, TableViewCell&) {}
    virtual void tableCellWillRecycle(TableView&, TableViewCell&) {}
};

class TableView : public ScrollView {
public:
    // Measures the rows at once and starts at the first. Cells are not asked for until the table is reloaded,
    // scrolled or put on stage, so its priority and delegate can be set first.
    TableView(TableViewDataSource* source, Size viewSize, Direction direction = Direction::Vertical);
    static TableView* create(TableViewDataSource* source, Size viewSize, Direction direction = Direction::Vertical);

    void setDelegate(TableViewDelegate* delegate);
    // Starts again at the first row.
    void setDirection(Direction direction) override;

    // Asks for the count, the sizes and the cells in view before it returns. The offset stays, except that a table
    // that had no rows starts at its first.
    void reloadData();
    // The same, but a vertical table that had rows keeps the top of the view at its distance from the first row, so
    // that a table read from the top and grown at its end still shows the rows it showed.
    void reloadDataKeepingTop();
    void updateCellAtIndex(int index);
    int cellCount() const { return static_cast<int>(rows_.size()); }
    // Null for a row that is not in view.
    TableViewCell* cellAtIndex(int index) const;

    // A cell that has left the view, still holding what it showed; null when there is none.
    TableViewCell* dequeueCell();
    // A cell without children, reused when possible.
    TableViewCell* blankCell();

    bool ccTouchBegan(const Touch& touch) override;
    void ccTouchMoved(const Touch& touch) override;
    void ccTouchEnded(const Touch& touch) override;
    void onEnter() override;

protected:
    void didScroll() override;
    void forgetTouch() override;

private:
    // Along the scrolling axis, from the start of the first row.
    struct Row {
        float start;
        float end;
        Size size;
    };

    bool isVertical() const { return direction() != Direction::Horizontal; }
    float distanceAlong(Vec2 inContainer) const;
    void measureRows();
    void moveToFirstRow();
    void reload(bool keepingTop);
    void keepFromTop(float fromTop);
    std::pair<int, int> rowsInView() const;
    void updateCells();
    void addCell(int index);
    void recycleCell(int index);
    void unhighlight();

    DelegateRef<TableViewDataSource> source_;
    DelegateRef<TableViewDelegate> delegate_;
    std::vector<Row> rows_;
    std::map<int, Ref<TableViewCell>> cells_;
    std::vector<Ref<TableViewCell>> spareCells_;
    Ref<TableViewCell> highlighted_;
    bool loaded_ = false;
    // Counts the updates, so that one can tell when a callback has run another meanwhile.
    unsigned updates_ = 0;
};

} // namespace engine
