/*
 * Drives the engine's widgets with simulated touches and typing, and checks both what they report
 * and where they end up on the screen. The fixtures build on WidgetTest, whose one list of events
 * is filled by callbacks, menu items, delegates and table sources alike. A test acts, takes the
 * list and compares it whole, so a missing, extra or misordered report fails it. Taking the list
 * also empties it, so a comparison covers just what happened since the last one. Coordinates are
 * points from the lower left of a 1280 x 720 stage, and the expected offsets and rectangles follow
 * from the sizes that the fixtures set.
 */
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Selector.h"
#include "engine/TableView.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

using Events = std::vector<std::string>;

Node* block(Size size, Color color = kWhite)
{
    return ColorLayer::create(color, size);
}

class WidgetTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        stage();
    }

    template <class T>
    T* placed(T* node, Vec2 position)
    {
        node->setPosition(position);
        return stage().add(node);
    }

    // The callback owns a copy of the text but reaches the list through the fixture, so it must
    // not run once the fixture is gone.
    auto noting(std::string event)
    {
        return [this, event] { events_.push_back(event); };
    }

    Events takeEvents() { return std::exchange(events_, {}); }

    Events events_;
};

class NotingItem : public MenuItem {
public:
    // The item keeps a reference to the caller's list, which has to outlive it. The tests aim by
    // the size of 100 x 40 around the position: in a menu centred at x = 640, an item at 200 is
    // hit from 790 to 890.
    NotingItem(std::string name, Vec2 position, Events& events) : name_(std::move(name)), events_(events)
    {
        setSize({100, 40});
        setPosition(position);
        setCallback([this] { events_.push_back(name_ + " fired"); });
    }

    void selected() override { events_.push_back(name_ + " on"); }
    void unselected() override { events_.push_back(name_ + " off"); }

private:
    std::string name_;
    Events& events_;
};

class MenuTest : public WidgetTest {
protected:
    MenuItem* item(std::string name, Vec2 position) { return make<NotingItem>(std::move(name), position, events_); }
};

TEST_F(MenuTest, TheSelectionFollowsTheFingerAndTheReleaseActivates)
{
    stage().addChild(Menu::create({item("a", {0, 0}), item("b", {200, 0})}));

    press({640, 360});
    // Item a ends at x = 690 and b begins at 790, so 740 lies in the gap: a is deselected before b
    // is reached.
    moveTo({740, 360});
    moveTo({840, 360});
    release();
    EXPECT_EQ(takeEvents(), (Events{"a on", "a off", "b on", "b off", "b fired"}));

    // Neither a release off the item nor a cancelled touch may fire it, but both must deselect it.
    drag({640, 360}, {640, 600});
    press({640, 360});
    director().touches().cancelAll();
    EXPECT_EQ(takeEvents(), (Events{"a on", "a off", "a on", "a off"}));
}

TEST_F(MenuTest, HiddenAndDisabledItemsLeaveTheTouchToOthers)
{
    placed(Menu::create({item("under", {})}), {100, 100});
    MenuItem* over = item("over", {});
    Node* holder = placed(Node::create(), {100, 100});
    holder->add(Menu::create({over}))->setPosition({});
    // A winning item leaves exactly three events (on, off, fired), so the count also shows that
    // the other item heard nothing, and the last event names the winner.
    const auto winner = [&] {
        tap({100, 100});
        EXPECT_EQ(events_.size(), 3u);
        return takeEvents().back();
    };

    EXPECT_EQ(winner(), "over fired");
    holder->setVisible(false);
    EXPECT_EQ(winner(), "under fired");
    holder->setVisible(true);
    over->setVisible(false);
    EXPECT_EQ(winner(), "under fired");
    over->setVisible(true);
    over->setEnabled(false);
    // Calling activate on a disabled item must add no event; if it did, the count of three in the
    // next winner() would fail.
    over->activate();
    EXPECT_EQ(winner(), "under fired");
}

TEST_F(MenuTest, SurvivesLosingItsItemOrItsStageInMidTouch)
{
    MenuItem* first = item("a", {});
    MenuItem* second = item("b", {200, 0});
    // The Ref keeps the menu alive while it is off the stage, since it is added again further
    // down.
    const Ref<Menu> menu = placed(Menu::create({first, second}), {100, 100});

    press({100, 100});
    // An item removed while it is pressed gets neither an off nor a callback. Removing the whole
    // menu instead deselects b at once, and the release that follows finds nothing to fire.
    first->removeFromParent();
    release();
    press({300, 100});
    menu->removeFromParent();
    release();
    EXPECT_EQ(takeEvents(), (Events{"a on", "b on", "b off"}));

    stage().addChild(menu);
    // The callback clears itself and removes its sender, then still reads its own capture and the
    // sender. Both have to stay alive until the call returns. The captured string is 40 characters
    // long so that it would normally sit on the heap, where a use after its release shows up. A
    // width of 100 / 50 gives the two letters expected.
    second->setCallback([this, word = std::string(40, 'x')](MenuItem& sender) {
        sender.setCallback({});
        sender.removeFromParent();
        events_.push_back(word.substr(0, sender.width() / 50));
    });
    tap(second);
    EXPECT_EQ(takeEvents(), (Events{"b on", "b off", "xx"}));
}

TEST_F(MenuTest, ASpriteItemShowsOneNodeForEachStateAndFadesIt)
{
    Node* normal = block({80, 30});
    Node* pressed = block({90, 40});
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed);
    placed(Menu::create({button}), {100, 100});
    // The item takes the size of its normal node and centres it: 100 - 80 / 2 = 60 and 100 - 30 /
    // 2 = 85.
    EXPECT_EQ(normal->worldBox(), (Rect{60, 85, 80, 30}));
    EXPECT_EQ(button->size(), (Size{80, 30}));

    press({100, 100});
    EXPECT_TRUE(pressed->isVisible() && !normal->isVisible());
    release();
    button->setEnabled(false);
    EXPECT_TRUE(normal->isVisible() && !pressed->isVisible());

    button->setOpacity(51);
    EXPECT_EQ(normal->shownColor().a, 51);
    // Handing in the node that already serves as the normal one must not cost the item that node
    // when the selected image is cleared again: one child is left.
    button->setSelectedImage(normal);
    button->setSelectedImage(nullptr);
    EXPECT_EQ(button->childCount(), 1);
    EXPECT_EQ(MenuItemImage::create("no/such.png", "")->childCount(), 0);
}

TEST_F(MenuTest, AToggleFlipsBeforeItCallsAlsoOffStage)
{
    const Ref<MenuItemToggle> toggle =
        MenuItemToggle::create({MenuItemLabel::create("On"), MenuItemLabel::create("Off")});
    // The callback reads the index while it runs, so the first event, "1", shows that the flip
    // from 0 comes before the call.
    toggle->setCallback([&] { events_.push_back(std::to_string(toggle->selectedIndex())); });
    toggle->activate();
    placed(Menu::create({toggle}), {100, 100});
    EXPECT_FALSE(shows("text:On"));

    tap("text:Off");
    // With two entries, index 2 is out of range and is ignored: "On", at index 0, is still the one
    // found below.
    toggle->setSelectedIndex(2);
    toggle->setEnabled(false);
    toggle->activate();
    EXPECT_EQ(takeEvents(), (Events{"1", "0"}));
    EXPECT_EQ(find("text:On")->color(), kGray);
}

using ControlButtonTest = WidgetTest;

TEST_F(ControlButtonTest, ReportsDownAndUpAndShowsItsState)
{
    using enum ControlButton::Event;
    Node* normal = block({10, 10});
    Node* lit = block({10, 10});
    ControlButton* button = placed(ControlButton::create(normal), {200, 200});
    button->setPreferredSize({100, 40});
    button->setBackground(ControlButton::State::Highlighted, lit);
    button->on(TouchDown, noting("down"));
    button->on(TouchUpInside, noting("inside"));
    button->on(TouchUpOutside, noting("outside"));
    // A background is stretched to the preferred size, not kept at its own 10 x 10: 200 - 100 / 2
    // = 150 and 200 - 40 / 2 = 180.
    EXPECT_EQ(lit->worldBox(), (Rect{150, 180, 100, 40}));

    // The growth while pressed is a tenth of the scale the button has, 0.5 to 0.55, and leaving
    // the button must restore 0.5 and not 1.
    button->setScale(0.5f);
    press({200, 200});
    EXPECT_TRUE(lit->isVisible() && !normal->isVisible());
    EXPECT_FLOAT_EQ(button->scale(), 0.55f);
    moveTo({300, 200});
    EXPECT_TRUE(normal->isVisible() && !lit->isVisible());
    EXPECT_FLOAT_EQ(button->scale(), 0.5f);
    release();
    tap(button);
    EXPECT_EQ(takeEvents(), (Events{"down", "outside", "down", "inside"}));

    button->setEnabled(false);
    tap(button);
    button->setEnabled(true);
    // A button that is enabled but hidden through its parent must stay as silent as a disabled
    // one.
    stage().setVisible(false);
    tap(button);
    EXPECT_EQ(takeEvents(), Events{});
}

struct Form : EditBoxDelegate {
    explicit Form(Events& events) : events(events) {}
    void editBoxEditingDidBegin(EditBox&) override { events.push_back("began"); }
    void editBoxTextChanged(EditBox&, const std::string& text) override { events.push_back("changed " + text); }
    void editBoxEditingDidEnd(EditBox&) override { events.push_back("ended"); }
    void editBoxReturn(EditBox&) override { events.push_back("return"); }

    Events& events;
};

class EditBoxTest : public WidgetTest {
protected:
    EditBox* box()
    {
        EditBox* box = placed(EditBox::create({200, 40}, nullptr), {300, 300});
        box->setDelegate(form_.get());
        return box;
    }

    // Held by pointer so that a test can destroy the delegate while the box is still in use. The
    // list it refers to belongs to the base class and so is constructed first.
    std::unique_ptr<Form> form_ = std::make_unique<Form>(events_);
};

TEST_F(EditBoxTest, ReportsOncePerCommitAndBeforeTheTappedButton)
{
    EditBox* name = box();
    ControlButton* send = placed(ControlButton::create(block({50, 50})), {600, 300});
    // Lower numbers are asked first, so the button is early in line for the touch; the box must
    // still finish its edit before the button reports.
    send->setTouchPriority(-5000);
    send->on(ControlButton::Event::TouchDown, noting("send"));
    name->setText("a");

    tap(name);
    // The second character takes three bytes in UTF-8, and one deleteBackward has to remove it
    // whole, leaving "ab".
    name->insertText("b\u4e2d");
    name->deleteBackward();
    // A composition is shown after the text but is not part of it: the next insertText replaces
    // "ni" rather than following it.
    name->setComposition("ni");
    EXPECT_TRUE(shows("text:abni"));
    name->insertText("\u4f60");
    // Tapping the box that is being edited goes on with the same edit, so there is still just the
    // one "began", and none of the changes so far has been reported.
    tap(name);
    EXPECT_EQ(takeEvents(), Events{"began"});

    tap(send);
    EXPECT_EQ(takeEvents(), (Events{"changed ab\u4f60", "ended", "return", "send"}));
    EXPECT_EQ(EditBox::editing(), nullptr);
}

TEST_F(EditBoxTest, FiltersWhatIsTypedButNotWhatIsSet)
{
    using enum EditBox::InputMode;
    // The limit counts characters that are kept, not bytes: three of the four three-byte
    // characters stay, and the sign, the letter and the point dropped in numeric mode use up none
    // of the 3. A limit of 0 means no limit. Line breaks, tabs and bytes that are not valid UTF-8
    // are dropped.
    const struct {
        EditBox::InputMode mode;
        int limit;
        std::string typed, kept;
    } cases[] = {{Any, 3, "\u4e00\u4e8c\u4e09\u56db", "\u4e00\u4e8c\u4e09"},
                 {Numeric, 3, "-1a2.345", "123"},
                 {Any, 0, "a\n\tb\xffz\xe4", "abz"}};

    EditBox* field = box();
    for (const auto& [mode, limit, typed, kept] : cases) {
        field->setInputMode(mode);
        field->setMaxLength(limit);
        // Eight characters with letters and a space pass unchanged even under a limit of 3 in
        // numeric mode, since setText is not filtered.
        field->setText("old text");
        EXPECT_EQ(field->text(), "old text");
        tap(field);
        type(typed);
        EXPECT_EQ(field->text(), kept);
    }
}

TEST_F(EditBoxTest, ShowsAPlaceholderAndHidesAPassword)
{
    EditBox* field = box();
    field->setPlaceholder("Password");
    field->setPassword(true);
    tap("text:Password");
    type("s\u00e9c");
    // One bullet for each character: the accented letter takes two bytes but shows as one.
    EXPECT_EQ(find<Label>("class:Label")->text(), "\u2022\u2022\u2022");
}

TEST_F(EditBoxTest, NeverCallsADelegateThatIsGoneAndClosesWithTheStage)
{
    EditBox* field = box();
    tap(field);
    // The box was given this delegate by raw pointer. Typing, tapping and closing after its end
    // must neither reach it nor add an event.
    form_.reset();
    type("x");
    tap(field);
    field->removeFromParent();
    EXPECT_EQ(EditBox::editing(), nullptr);
    EXPECT_EQ(takeEvents(), Events{"began"});
}

// A view of 200 x 100 at (100, 100) onto 200 x 1000.
class ScrollViewTest : public WidgetTest {
protected:
    ScrollView* list()
    {
        ScrollView* view = placed(ScrollView::create({200, 100}, block({200, 1000}, kRed)), {100, 100});
        view->setDirection(ScrollView::Direction::Vertical);
        // The offset is the position of the content's lower left corner in the view, so the top is
        // at 100 - 1000 = -900 and the bottom at 0.
        view->scrollToTop();
        return view;
    }
};

TEST_F(ScrollViewTest, FollowsTheFingerAlongItsDirectionWithoutSwallowing)
{
    ControlButton* below = placed(ControlButton::create(block({400, 400})), {200, 200});
    below->on(ControlButton::Event::TouchDown, noting("below"));
    ScrollView* view = list();
    EXPECT_EQ(view->contentOffset(), (Vec2{0, -900}));

    // Six points are too short a move to count as a scroll. The next drag begins at y = 90, below
    // the view, and so does not scroll it either.
    drag({150, 110}, {150, 116});
    drag({150, 90}, {150, 190});
    EXPECT_EQ(view->contentOffset(), (Vec2{0, -900}));
    // Of the move by (100, 80) only the vertical part counts: -900 + 80 = -820. The second that
    // follows would show if the content coasted on.
    drag({150, 110}, {250, 190});
    seconds(1);
    EXPECT_EQ(view->contentOffset(), (Vec2{0, -820}));
    // The button below heard all three touches, including the one that scrolled the view.
    EXPECT_EQ(takeEvents().size(), 3u);
}

TEST_F(ScrollViewTest, CoastsAfterAFlingAndBouncesBackIntoRange)
{
    ScrollView* view = list();
    const auto fling = [&] {
        press({150, 110});
        moveTo({150, 130});
        release();
        seconds(2);
    };
    fling();
    // The finger moves the content by 20, from -900 to -880, and the coasting adds about 380 more.
    EXPECT_NEAR(view->contentOffset().y, -880 + 380, 5);

    // From -50 the same fling would run far past 0, so it has to end exactly at the limit.
    view->setContentOffset({0, -50});
    fling();
    EXPECT_EQ(view->contentOffset().y, 0);

    press({150, 110});
    moveTo({150, 170});
    // While the finger is down, the content may be pulled past its range by the full 60 points;
    // the release brings it back.
    EXPECT_EQ(view->contentOffset().y, 60);
    release();
    seconds(0.2f);
    EXPECT_EQ(view->contentOffset().y, 0);

    view->setBounces(false);
    press({150, 110});
    moveTo({150, 170});
    EXPECT_EQ(view->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, ASetOffsetIsNotClampedAndShortContentSettlesAtTheTop)
{
    ScrollView* view = list();
    // Halfway in time the offset is halfway between -900 and 500, which is -200. The target lies
    // outside the range and also moves x in a vertical view; both are kept as set.
    view->setContentOffsetInDuration({30, 500}, 0.5f);
    seconds(0.25f);
    EXPECT_NEAR(view->contentOffset().y, -200, 1);
    seconds(1);
    EXPECT_EQ(view->contentOffset(), (Vec2{30, 500}));

    // Content of 40 in a view of 100 settles with its top at the view's top, at 100 - 40 = 60. The
    // x of 30 is left alone.
    view->setContentSize({140, 40});
    drag({150, 180}, {150, 120});
    seconds(0.2f);
    EXPECT_EQ(view->contentOffset(), (Vec2{30, 60}));
}

TEST_F(ScrollViewTest, NestedViewsClipDrawingAndTouches)
{
    ScrollView* inner = ScrollView::create({100, 100}, block({1000, 1000}, kGreen));
    ScrollView* outer = list();
    outer->setContentOffset({});
    // The inner view covers (250, 150) to (350, 250) on the screen, the outer one (100, 100) to
    // (300, 200). Only their overlap, 250 to 300 by 150 to 200, may show green or take touches.
    outer->add(inner)->setPosition({150, 50});

    const Image picture = screenshot();
    // Rows of the picture count from the top while the stage counts from the bottom, so y is
    // flipped.
    const auto at = [&](int x, int y) { return picture.pixel(x, 720 - y); };
    EXPECT_EQ(at(275, 175), kGreen);
    EXPECT_EQ(at(225, 175), kRed);
    EXPECT_EQ(at(325, 175), kBlack);
    EXPECT_EQ(at(275, 225), kBlack);
    EXPECT_TRUE(inner->showsWorldPoint({275, 175}));
    EXPECT_FALSE(inner->showsWorldPoint({325, 175}));
}

// Rows of a list that carry a menu or a button of their own: what the view has scrolled away takes no tap, wherever on
// the screen its rectangle lies; without clipping it shows, and takes them.
TEST_F(ScrollViewTest, WhatTheViewHidesTakesNoTap)
{
    ScrollView* view = list();
    view->setContentOffset({0, -450}); // the content from 450 to 550 shows, at 100 to 200
    Node* content = view->container();
    const auto row = [&](const std::string& name, float y) {
        Node* holder = content->add(Node::create());
        holder->setPosition({0, y});
        // The item is centred at (50, 20), so it fills the 40 points above y: the row at 470 shows
        // at 120 to 160, around the tap at 140.
        holder->add(Menu::create({make<NotingItem>(name, Vec2{50, 20}, events_)}))->setPosition({});
    };
    row("shown", 470);
    row("hidden", 560); // just above the view, at 210 to 250
    ControlButton* button = content->add(ControlButton::create(block({40, 40})));
    button->setPreferredSize({40, 40});
    // On the screen the centre is at (100 + 150, 100 + 590 - 450) = (250, 240), above the view's
    // upper edge at 200.
    button->setPosition({150, 590});
    button->on(ControlButton::Event::TouchUpInside, noting("button"));

    tap({150, 140});
    EXPECT_EQ(takeEvents(), (Events{"shown on", "shown off", "shown fired"}));
    tap({150, 230});
    tap({250, 240});
    EXPECT_EQ(takeEvents(), Events{});

    view->setClips(false);
    tap({150, 230});
    tap({250, 240});
    EXPECT_EQ(takeEvents(), (Events{"hidden on", "hidden off", "hidden fired", "button"}));
}

// Rows alternate between 40 and 60 points each way.
struct Rows : Node, TableViewDataSource, TableViewDelegate {
    Rows(int count, Events& events) : count(count), events(events) {}

    int numberOfCellsInTableView(TableView&) override { return count; }
    // Two neighbouring rows add up to 100, so 10 rows are 500 long and 1000 rows are 50000.
    Size tableCellSizeForIndex(TableView&, int index) override { return index % 2 ? Size{60, 60} : Size{40, 40}; }
    TableViewCell* tableCellAtIndex(TableView& table, int index) override
    {
        EXPECT_LT(index, count);
        // The tag on the first child records which row the cell was filled for, and shownRows
        // reads it back. This relies on blankCell handing out a cell without children, also when
        // the cell is reused.
        TableViewCell* cell = table.blankCell();
        cell->addChild(Node::create(), 0, 1000 + index);
        return cell;
    }

    void tableCellHighlight(TableView&, TableViewCell& cell) override { note("on", cell); }
    void tableCellUnhighlight(TableView&, TableViewCell& cell) override { note("off", cell); }
    void tableCellTouched(TableView& table, TableViewCell& cell) override
    {
        // Runs before the note on purpose of order: when onTouched clears the stage, the cell and
        // this object are still used afterwards and must live until the callback returns.
        if (onTouched)
            onTouched(table);
        note("touched", cell);
    }
    void note(std::string_view what, TableViewCell& cell)
    {
        events.push_back(fmt::format("{} {}", what, cell.index()));
    }

    int count;
    Events& events;
    std::function<void(TableView&)> onTouched;
};

// A table of 150 x 150 at (100, 100).
class TableViewTest : public WidgetTest {
protected:
    void build(int count, TableView::Direction direction = TableView::Direction::Vertical)
    {
        // The stage owns the source as well as the table, so clearing the stage takes the source
        // away from a table that is kept by a Ref.
        rows_ = stage().add(make<Rows>(count, events_));
        table_ = placed(TableView::create(rows_, {150, 150}, direction), {100, 100});
        table_->setDelegate(rows_);
    }

    std::vector<int> shownRows()
    {
        std::vector<int> rows;
        for (const auto& cell : table_->container()->children())
            rows.push_back(cell->children().at(0)->tag() - 1000);
        // Sorted so that the comparison does not depend on the order in which cells were attached.
        std::ranges::sort(rows);
        return rows;
    }

    Rows* rows_ = nullptr;
    TableView* table_ = nullptr;
};

TEST_F(TableViewTest, FillsFromTheTopAndReusesCells)
{
    build(1000);
    // Rows 0 to 2 take 140 of the 150 points, so row 3 shows by its upper 10.
    EXPECT_EQ(shownRows(), (std::vector{0, 1, 2, 3}));
    // The view's top is at 250. Row 0 takes 250 down to 210, and row 1 the 60 points below that,
    // down to 150.
    EXPECT_EQ(table_->cellAtIndex(1)->worldBox(), (Rect{100, 150, 60, 60}));
    EXPECT_EQ(find("tag:1000")->parent()->parent()->parent(), table_);

    frames();
    const int live = Object::liveCount();
    // Each step of 200 is longer than the view, so the rows shown are replaced many times over;
    // the count of live objects must not have grown by the end.
    for (int y = -49800; y <= 0; y += 200)
        table_->setContentOffset({0, y});
    frames();
    EXPECT_EQ(shownRows(), (std::vector{997, 998, 999}));
    EXPECT_LE(Object::liveCount(), live);
}

TEST_F(TableViewTest, AHorizontalTableFillsFromTheLeft)
{
    build(10, TableView::Direction::Horizontal);
    drag({240, 150}, {130, 150});
    // Dragged by 110, the view shows 110 to 260 of the content. Row 3 begins at 40 + 60 + 40 =
    // 140, which is x = 100 + 140 - 110 = 130 on the screen.
    EXPECT_EQ(shownRows(), (std::vector{2, 3, 4, 5}));
    EXPECT_EQ(table_->cellAtIndex(3)->worldBox(), (Rect{130, 100, 60, 60}));
}

TEST_F(TableViewTest, ReloadingKeepsTheOffsetOnceThereAreRows)
{
    build(0);
    rows_->count = 10;
    table_->reloadData();
    // The first rows to arrive put the view at the top: 150 - 500 = -350.
    EXPECT_EQ(table_->contentOffset().y, -350);

    rows_->count = 12;
    table_->reloadData();
    // With 12 rows the top would be at 150 - 600 = -450. The offset stays, so the view is now 100
    // points, or two rows, down the list.
    EXPECT_EQ(table_->contentOffset().y, -350);
    EXPECT_EQ(shownRows(), (std::vector{2, 3, 4, 5}));

    rows_->count = 10;
    // The table is still laid out for 12 rows, but the source has only 10 by now. Of rows 9 to 11
    // at the bottom, just row 9 may be asked for.
    table_->setContentOffset({});
    EXPECT_EQ(shownRows(), std::vector{9});

    // Fewer rows than fill the view: the offset that a screen set stays too.
    table_->setContentOffset({0, -40});
    // Three rows are 140 long, less than the view's 150.
    rows_->count = 3;
    table_->reloadData();
    EXPECT_EQ(table_->contentOffset().y, -40);
}

TEST_F(TableViewTest, ReloadingKeepingTheTopKeepsTheViewAtItsDistanceFromTheFirstRow)
{
    build(0);
    rows_->count = 10;
    table_->reloadDataKeepingTop();
    EXPECT_EQ(table_->contentOffset().y, -350);

    // Two more rows at the end: the first rows stay in view.
    rows_->count = 12;
    table_->reloadDataKeepingTop();
    EXPECT_EQ(table_->contentOffset().y, -450);
    EXPECT_EQ(shownRows(), (std::vector{0, 1, 2, 3}));

    // Scrolled down by two rows, it stays on the rows it showed.
    table_->setContentOffset({0, -350});
    rows_->count = 14;
    table_->reloadDataKeepingTop();
    // With 14 rows the top is at 150 - 700 = -550, and the view was 100 below the top, which gives
    // -450.
    EXPECT_EQ(table_->contentOffset().y, -450);
    EXPECT_EQ(shownRows(), (std::vector{2, 3, 4, 5}));

    rows_->count = 12;
    table_->setContentOffset({});
    EXPECT_EQ(shownRows(), std::vector{11});
}

TEST_F(TableViewTest, ADragCancelsTheTouchOfACell)
{
    build(2);
    // Row 1 is only 60 wide and ends at x = 160, yet a tap at 200 hits it: a row takes touches
    // across the table. The second tap, at y = 120, is below the last row, which ends at 150.
    tap({200, 180});
    tap({200, 120});
    EXPECT_EQ(takeEvents(), (Events{"on 1", "off 1", "touched 1"}));
    drag({200, 240}, {200, 200});
    EXPECT_EQ(takeEvents(), (Events{"on 0", "off 0"}));
}

TEST_F(TableViewTest, OutlivesItsSourceAndItsOwnRemovalInACallback)
{
    build(10);
    const Ref<TableView> table = table_;
    // The callback drops the table and its source from the stage while the tap is still being
    // handled.
    rows_->onTouched = [this](TableView&) { stage().removeAllChildren(); };
    frames();
    tap({200, 240});
    EXPECT_EQ(takeEvents(), (Events{"on 0", "off 0", "touched 0"}));

    // Only the table comes back, without its source: scrolling, tapping and reloading must do
    // without one and end with no cells.
    stage().addChild(table);
    drag({200, 110}, {200, 240});
    tap({200, 240});
    table->reloadData();
    EXPECT_EQ(table->cellCount(), 0);
    EXPECT_EQ(takeEvents(), Events{});
}

using SelectorTest = WidgetTest;

TEST_F(SelectorTest, FindsVisibleNodesTopmostFirst)
{
    Node* panel = stage().add(Node::create(), 1, 7);
    Node* behind = panel->add(Node::create(), -1, 7);
    Node* front = panel->add(Label::create("Hello there", 20), 0, 7);
    Node* lowest = stage().add(Node::create(), 0, 7);
    // Order follows drawing: a child with a negative z is behind its parent, and the panel at z 1
    // comes with its children before the sibling at z 0.
    EXPECT_EQ(findAll("tag:7"), (std::vector{front, panel, behind, lowest}));
    EXPECT_EQ(find("text:lo th"), front);
    EXPECT_EQ(find("class:Label"), front);

    panel->setVisible(false);
    EXPECT_EQ(findAll("tag:7"), std::vector{lowest});
    // A selector needs a known key and a value that is not empty, and a tag must be a number to
    // its last character.
    for (const char* wrong : {"", "7", "tag:", "tag:7x", "text:", "name:x"})
        EXPECT_FALSE(Selector::parse(wrong)) << wrong;
}

// A window-wide layer that takes every touch: before the menus and keeping it, as a dialog does, or after them and
// passing it on, as the map does.
class Hearing : public Layer {
public:
    Hearing(int priority, bool swallows)
    {
        setTouchPriority(priority);
        setSwallowsTouches(swallows);
        setTouchEnabled(true);
    }
    bool ccTouchBegan(const Touch&) override { return true; }
};

TEST_F(MenuTest, ATapAimsAtTheMatchThatItWouldReachAndElseAtTheTopmost)
{
    Menu* menu = placed(Menu::create({item("role", {})}), {100, 100});
    menu->children()[0]->setTag(7);
    // The map hears the touch but passes it on, and the cover takes none, so the menu item is the
    // only match of the three that a tap would reach.
    Node* map = stage().add(make<Hearing>(0, false));
    Node* cover = map->add(block(winSize()), 10, 7);
    frames();
    ASSERT_EQ(find("tag:7"), cover) << "drawn last";
    tap("tag:7");
    EXPECT_EQ(takeEvents(), (Events{"role on", "role off", "role fired"}));

    stage().add(make<Hearing>(-500, true), 20);
    auto* inside = stage().add(Menu::create({item("inside", {})}), 20);
    // One lower than the layer's -500, so this menu is asked before the layer swallows the touch.
    inside->setTouchPriority(-501);
    inside->setPosition({1000, 600});
    inside->children()[0]->setTag(7);
    frames();
    tap("tag:7");
    EXPECT_EQ(takeEvents(), (Events{"inside on", "inside off", "inside fired"})) << "not the button under the layer";

    inside->removeFromParent();
    frames();
    const auto selector = Selector::parse("tag:7");
    // The layer now keeps touches from the remaining matches, so the choice falls back to the
    // topmost one drawn.
    EXPECT_EQ(selector->findToTap(director().runningScene(), director().touches()), cover) << "none is reached";
}

} // namespace
