/*
 * Exercises the shared parts of screens: striped rows, framed panels, bottom bars, dialogs that
 * close on touches, and pick lists. The dialog classes and giftList build sample screens, which
 * the catalogue lists with the functions that show them. The tests enter the bare setting first,
 * then build parts either detached, to inspect their children, or on the screen, to send them
 * touches. Child order matters in many checks, because earlier children are drawn beneath later
 * ones. Parts that may lose their parent, or never have one, are held by a reference while they
 * are inspected.
 */
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/PickList.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/NineSlice.h"
#include "support/Catalogue.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using engine::Color;
using engine::Node;
using engine::Size;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The even and odd colours expected of ui::kTanRows, written out here so that a change to that
// palette shows up as a failure.
constexpr Color kLight{215, 190, 148};
constexpr Color kDark{181, 158, 112};
const std::vector<std::string> kGifts{"Rose X 1", "Rose X 9", "Rose X 99", "Lily X 1", "Lily X 9", "Lily X 99"};

// The colours of the colour layers among the node's children, in order.
std::vector<Color> layerColors(const Node& node)
{
    // Looks at direct children only and skips other kinds of node, so labels and sprites on a row
    // or bar do not disturb the comparison.
    std::vector<Color> colors;
    for (const auto& child : node.children()) {
        if (dynamic_cast<const engine::ColorLayer*>(child.get()))
            colors.push_back(child->color());
    }
    return colors;
}

// A dialog of level 1 that puts a window-wide table of eight tan rows, and a hand-made row of each parity, on the
// screen.
class StripedRows : public ui::Modal {
public:
    StripedRows() : Modal(ui::Level{1}, ui::dim(150))
    {
        auto* box =
            ui::colorLayer(this, {240, 230, 205}, {.size = Size{700, 480}, .at = ui::kCentered, .anchor = ui::kMiddle});
        // Eight rows of 48.1 make the table 384.8 high, so every row shows without scrolling. From
        // y 80 it reaches 464.8, inside the box's height of 480.
        ui::table(box, {.size = {680, 8 * 48.1f},
                        .rowSize = {680, 48.1f},
                        .rowColors = ui::kTanRows,
                        .at = {10, 80},
                        .count = [] { return 8; },
                        .fill =
                            [](Node& row, int index) {
                                ui::label(row, fmt::format("Row {}", index),
                                          {.color = {107, 67, 39}, .at = {row.width() / 2, row.height() / 2}});
                            }});
        for (int index : {0, 1}) {
            // The two rows start at x 10 and 355 and are 335 wide, leaving a gap of 10. They end
            // at y 68.1, below the table's lower edge at 80.
            auto* row = ui::node(box, {.size = Size{335, 48.1f}, .at = {10 + 345.f * static_cast<float>(index), 20}});
            // Swapping the colours makes the even row dark and the odd one light, the reverse of
            // the table above.
            ui::stripe(*row, index, ui::kTanRows.swapped());
            ui::label(row, index == 0 ? "Swapped, even" : "Swapped, odd",
                      {.color = {107, 67, 39}, .at = {row->width() / 2, row->height() / 2}});
        }
        // The box is anchored in its middle, so adding half its size, 350 and 240, to its position
        // puts the button on its top right corner.
        ui::button(this, {.skin = ui::kCloseBtn, .at = {box->x() + 350, box->y() + 240}, .onTap = [this] { close(); }});
    }
};

class FramesAndBars : public ui::Modal {
public:
    FramesAndBars() : Modal(ui::Level{1}, ui::dim(150))
    {
        const Size window = engine::winSize();
        // The panels are centred 240 to either side of the window's middle. With widths of 429 and
        // 400 they end 25.5 left of it and start 40 right of it, so they do not overlap.
        const auto small = ui::framedPanel(this, {.size = {429, 286}, .at = {window.width / 2 - 240, 480}});
        // Content goes on the frame, which is added after the paper and so lies above it.
        ui::label(small.frame, "Three layers", {.size = 24, .color = {107, 76, 29}, .at = {214, 250}});
        const auto strip =
            ui::framedPanel(this, {.size = {400, 230}, .stripHeight = 71.5f, .at = {window.width / 2 + 240, 480}});
        // The paper is inset by 5, so its strip covers y 5 to 76.5 of the frame, and y 42 puts the
        // button near the strip's middle.
        ui::button(strip.frame,
                   {.skin = ui::kBtn4, .caption = "Send", .color = {93, 61, 9}, .at = {200, 42}, .onTap = [this] {
                        close();
                    }});

        auto* list = ui::colorLayer(this, {240, 230, 205}, {.size = Size{820, 180}, .at = {230, 50}});
        ui::bottomBar(list, {.size = {820, 71.5f}, .blackLine = true});
        // Raised to y 100 to clear the first bar, which is 71.5 high.
        ui::bottomBar(list, {.size = {400, 60}, .rightFlower = ui::RightFlower::Turned, .at = {0, 100}});
    }
};

// A card that closes when a finger lifts outside it.
class ClosingCard : public ui::Modal {
public:
    // This dialog is given a priority directly instead of a level. Its button asks for -129, one
    // lower than the dialog's -128, so that it is served before the dialog.
    ClosingCard() : Modal(ui::Priority{-128}, ui::dim(120))
    {
        auto* card = ui::framedPanel(this, {.size = {360, 200}, .at = ui::kCentered}).frame;
        ui::label(card, "Lift a finger outside", {.size = 24, .color = {107, 76, 29}, .at = {180, 120}});
        ui::button(card, {.skin = ui::kBtn4,
                          .caption = "Join",
                          .color = {93, 61, 9},
                          .at = {180, 50},
                          .priority = -129,
                          .onTap = [this] { close(); }});
        // Only the place where the finger lifts counts: a touch that starts on the card and ends
        // beyond it closes the dialog, while the reverse leaves it open.
        closeOnTouchEndedOutside(*card);
    }
};

// Serves both the catalogue and the tests. The corner lies half the size, 156 and 97.5, left of
// and above the window's middle, which centres the list. The six default rows take 6 * 28.6 =
// 171.6 of its height of 195, so they all fit.
ui::PickList* giftList(bool closeWhenTouchEnds = false, std::vector<std::string> rows = kGifts)
{
    const Size window = engine::winSize();
    return ui::PickList::create({.size = {312, 195},
                                 .rowHeight = 28.6f,
                                 .rows = std::move(rows),
                                 .empty = "No gift to give",
                                 .closeWhenTouchEnds = closeWhenTouchEnds,
                                 .topLeft = {window.width / 2 - 156, window.height / 2 + 97.5f},
                                 .priority = -2000});
}

// This object is set up during static initialisation, so the entries hold functions, and a screen
// is made only when its function is called.
const Catalogue screens("kit", {
                                   {"striped_rows", "The gang, team and ranking lists", Setting::Bare,
                                    [](ScreenTest& test) { test.show(engine::make<StripedRows>()); }},
                                   {"frames_and_bars", "Small dialogs, and the bars under lists", Setting::Bare,
                                    [](ScreenTest& test) { test.show(engine::make<FramesAndBars>()); }},
                                   {"closing_card", "A gang's card, a team's purposes", Setting::Bare,
                                    [](ScreenTest& test) { test.show(engine::make<ClosingCard>()); }},
                                   {"pick_list", "Send a gift > the gift field", Setting::Bare,
                                    opens<ui::PickList>([](ScreenTest& test) { test.show(giftList()); })},
                               });

class ScreenKit : public ScreenTest {
protected:
    // The override replaces the base SetUp, so that has to be called explicitly, and before the
    // setting is entered.
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::Bare);
    }
};

TEST_F(ScreenKit, RowsTakeTheColourOfTheirParity)
{
    // The last case sets a colour for odd rows alone, and its even rows must then get no layer at
    // all.
    const struct {
        ui::RowColors colors;
        std::vector<Color> even;
        std::vector<Color> odd;
    } cases[] = {
        {ui::kTanRows, {kLight}, {kDark}},
        {ui::kTanRows.swapped(), {kDark}, {kLight}},
        {{.odd = kLight}, {}, {kLight}},
    };
    for (const auto& each : cases) {
        // Four indexes show that the pattern repeats: 0 and 2 count as even, 1 and 3 as odd.
        for (int index : {0, 1, 2, 3}) {
            SCOPED_TRACE(index);
            const engine::Ref<Node> row = ui::node(nullptr, {.size = Size{300, 40}});
            ui::stripe(*row, index, each.colors);
            EXPECT_EQ(layerColors(*row), index % 2 == 0 ? each.even : each.odd);
            // A stripe has to fill its whole row.
            for (const auto& child : row->children())
                EXPECT_EQ(child->size(), (Size{300, 40}));
        }
    }
}

TEST_F(ScreenKit, ATableStripesItsRowsByColourUnderTheirContent)
{
    auto* table = ui::table(&stage(), {.size = {300, 200},
                                       .rowSize = {300, 50},
                                       .rowColors = ui::kTanRows,
                                       .count = [] { return 3; },
                                       .fill = [](Node& row, int) { ui::label(row, "x"); }});
    // Loads the rows at once, with no frame in between. Three rows of 50 fit in the height of 200,
    // so each one has a cell to look at.
    table->reloadData();
    for (int index : {0, 1, 2}) {
        const Node* cell = table->cellAtIndex(index);
        ASSERT_NE(cell, nullptr);
        EXPECT_THAT(layerColors(*cell), ElementsAre(index == 1 ? kDark : kLight));
        // The colour layer must be the first child, or it would be drawn over the label that fill
        // adds.
        EXPECT_TRUE(dynamic_cast<const engine::ColorLayer*>(cell->children().front().get()));
    }
}

TEST_F(ScreenKit, TheThreeLayerPanel)
{
    const engine::Ref<Node> parent = ui::node(nullptr, {.size = Size{500, 400}});
    const auto framed =
        ui::framedPanel(parent, {.size = {429, 286}, .stripHeight = 43, .paperTag = 7, .at = ui::kCentered});
    ASSERT_EQ(parent->children().size(), 2u);
    EXPECT_EQ(parent->children()[0].get(), framed.paper);
    EXPECT_EQ(parent->children()[1].get(), framed.frame);
    EXPECT_EQ(framed.paper->picture(), "commFrame/3.png");
    EXPECT_EQ(framed.paper->tag(), 7);
    // The paper is 10 smaller than the frame both ways: 429 x 286 becomes 419 x 276. With the
    // shared centre checked below, that leaves a margin of 5 on every side.
    EXPECT_EQ(framed.paper->size(), (Size{419, 276}));
    EXPECT_EQ(framed.frame->picture(), "commFrame/kuang3.png");
    EXPECT_EQ(framed.frame->size(), (Size{429, 286}));
    EXPECT_EQ(framed.paper->worldBox().center(), framed.frame->worldBox().center());
    EXPECT_EQ(framed.frame->worldBox().center(), (Vec2{250, 200}));

    // The strip lies under the rim.
    const auto& onPaper = framed.paper->children();
    ASSERT_EQ(onPaper.size(), 2u);
    EXPECT_EQ(onPaper[0]->color(), ui::kBarBrown);
    // The strip takes the paper's full width, 419, not the frame's 429, and starts at the paper's
    // lower edge.
    EXPECT_EQ(onPaper[0]->box(), (engine::Rect{0, 0, 419, 43}));
    const auto* rim = dynamic_cast<const engine::NineSlice*>(onPaper[1].get());
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->picture(), "commFrame/kuang2.png");
    EXPECT_EQ(rim->box(), (engine::Rect{0, 0, 419, 276}));
}

TEST_F(ScreenKit, TheBottomBar)
{
    const Size flower = ui::pictureSize("commFrame/flower.png");
    // The expected positions are computed from this size, so a picture that failed to load must
    // stop the test here.
    ASSERT_GT(flower.width, 0);
    for (const bool line : {false, true}) {
        SCOPED_TRACE(line);
        const engine::Ref<Node> bar = ui::bottomBar(nullptr, {.size = {600, 71.5f}, .blackLine = line});
        EXPECT_EQ(bar->color(), ui::kBarBrown);
        std::vector<Vec2> flowers;
        bool mirrored = false;
        for (const auto& child : bar->children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite && sprite->picture() == "commFrame/flower.png") {
                flowers.push_back(sprite->box().center());
                // Overwritten by each flower in turn, so it ends up telling about the last one, on
                // the right.
                mirrored = sprite->isFlippedX();
            }
        }
        // Each flower stands on the lower edge, 2 in from its end of the bar.
        EXPECT_THAT(flowers, ElementsAre(Vec2{flower.width / 2 + 2, flower.height / 2},
                                         Vec2{600 - flower.width / 2 - 2, flower.height / 2}));
        EXPECT_TRUE(mirrored);
        // The bar itself is not among its children, so the black line is the only colour layer
        // that can be counted.
        EXPECT_EQ(layerColors(*bar).size(), line ? 1u : 0u);
        if (line) {
            // The line follows the two flowers, hence index 2. It is 1 high and ends flush with
            // the bar's top: 71.5 - 1 = 70.5.
            EXPECT_EQ(bar->children()[2]->box(), (engine::Rect{0, 70.5f, 600, 1}));
        }
        // The light must come last with or without the line, so that it is drawn over everything
        // else on the bar.
        const auto* light = dynamic_cast<const engine::Sprite*>(bar->children().back().get());
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->picture(), "commFrame/light2.png");
        EXPECT_FLOAT_EQ(light->box().width, 600);
        EXPECT_FLOAT_EQ(light->box().top(), 71.5f);
    }
}

TEST_F(ScreenKit, AModalClosesOnTheTouchesItIsToldOf)
{
    // Each mode stands for one way of telling the dialog which touches close it. kEndedTaller is
    // kEnded with extra room around the area.
    enum Mode { kBegan, kEnded, kEndedTaller, kAnywhere };
    const Vec2 inside{640, 360};
    const Vec2 outside{100, 100};
    // The area's top edge is at 460, so 470 is outside it, but the extra {0, 20} given for
    // kEndedTaller takes the point in.
    const Vec2 justAbove{640, 360 + 100 + 10}; // The area is 200 high, centred.
    const struct {
        Mode mode;
        Vec2 from;
        Vec2 to;
        bool closesOnPress;
        bool closesOnRelease;
    } cases[] = {
        {kBegan, outside, outside, true, false},  {kBegan, inside, outside, false, false},
        {kEnded, outside, inside, false, false},  {kEnded, inside, outside, false, true},
        {kEnded, inside, justAbove, false, true}, {kEndedTaller, inside, justAbove, false, false},
        {kAnywhere, inside, inside, false, true}, {kAnywhere, outside, outside, false, true},
    };
    for (const auto& each : cases) {
        // The distance from the start of the array is the case's index, which a failure message
        // then shows.
        SCOPED_TRACE(static_cast<int>(&each - cases));
        auto* modal = engine::make<ui::Modal>(ui::Priority{-128});
        // Keeps the dialog alive after it closes, because its parent is still read then.
        const engine::Ref<ui::Modal> kept(modal);
        auto* area = ui::node(modal, {.size = Size{300, 200}, .at = ui::kCentered, .anchor = ui::kMiddle});
        if (each.mode == kBegan)
            modal->closeOnTouchOutside(*area);
        else if (each.mode == kEnded)
            modal->closeOnTouchEndedOutside(*area);
        else if (each.mode == kEndedTaller)
            modal->closeOnTouchEndedOutside(*area, {0, 20});
        else
            modal->closeOnAnyTouchEnd();
        show(modal);
        press(each.from);
        EXPECT_EQ(modal->parent() == nullptr, each.closesOnPress);
        moveTo(each.to);
        release();
        // A dialog that closed on the press stays closed, so either flag is enough here.
        EXPECT_EQ(modal->parent() == nullptr, each.closesOnPress || each.closesOnRelease);
        // Takes away a dialog that stayed open, so that it cannot receive the touches of the next
        // case.
        modal->removeFromParent();
    }
}

TEST_F(ScreenKit, APickListHandsBackTheTappedRow)
{
    std::vector<int> picked;
    bool keepOpen = false;
    auto* list = show(ui::PickList::create({.size = {240, 120},
                                            .rowHeight = 40,
                                            .rows = {"Ann", "Bo", "Cy", "Di"},
                                            .topLeft = {100, 600},
                                            .priority = -2000,
                                            .onPick = [&](int index) {
                                                // The callback's result decides what happens next:
                                                // true closes the list, false leaves it open for
                                                // another tap. keepOpen is captured by reference, so
                                                // the test can change the answer between taps.
                                                picked.push_back(index);
                                                return !keepOpen;
                                            }}));
    const engine::Ref<Node> kept(list);
    EXPECT_EQ(list->touchPriority(), -2000);
    // The position given is the top left corner, so the lower edge is at 600 - 120 = 480.
    EXPECT_EQ(list->box().worldBox(), (engine::Rect{100, 480, 240, 120}));
    // Three rows show, from the top.
    EXPECT_TRUE(shows("text:Ann"));
    // The first row covers y 560 to 600, which puts its centre at 580.
    EXPECT_EQ(find("text:Ann")->worldBox().center().y, 580);

    keepOpen = true;
    tap("text:Bo");
    EXPECT_THAT(picked, ElementsAre(1));
    EXPECT_NE(list->parent(), nullptr);
    keepOpen = false;
    tap("text:Ann");
    EXPECT_THAT(picked, ElementsAre(1, 0));
    EXPECT_EQ(list->parent(), nullptr);
}

TEST_F(ScreenKit, APickListClosesOnATouchOutside)
{
    for (const bool onEnd : {false, true}) {
        SCOPED_TRACE(onEnd);
        auto* list = show(giftList(onEnd));
        const engine::Ref<Node> kept(list);
        press({100, 100});
        // Without closeWhenTouchEnds the press alone closes the list; with it the list waits for
        // the release.
        EXPECT_EQ(list->parent() == nullptr, !onEnd);
        release();
        EXPECT_EQ(list->parent(), nullptr);
    }

    // Where the touch began does not count for a list that closes when touches end.
    auto* list = show(giftList(true));
    // The touch starts outside but lifts in the middle of the list, so the list stays open.
    press({100, 100});
    moveTo(list->box().worldBox().center());
    release();
    EXPECT_NE(list->parent(), nullptr);
}

TEST_F(ScreenKit, AnEmptyPickListSaysSo)
{
    // The empty braces replace the default gifts with no rows at all. Asking for row 0 must then
    // give null, and the text passed as empty is shown instead.
    auto* list = show(giftList(false, {}));
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(list->row(0), nullptr);
    EXPECT_TRUE(shows("text:No gift to give"));
}

} // namespace
