/*
 * Builds small widgets of the game's interface one by one and checks their sizes, texts, colours,
 * touches and timing, then lays many of them out on named screens. The fixture enters the bare
 * setting before each of its tests, while the title test logs in first, because it needs role
 * data. Widgets are created without a parent and must be put on a layer or shown before touches
 * and time reach them. The tests and the screens share the helpers that build faces and drop-down
 * menus. At the end a catalogue binds each screen's name to its setting and to the function that
 * fills it.
 */
#include "ControlExt/CCCoverLayer.h"
#include "ControlExt/CCDropDownMenu.h"
#include "ControlExt/CCHeadControl.h"
#include "ControlExt/CCHelpLayer.h"
#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCNodeClip.h"
#include "ControlExt/CCObjectNum.h"
#include "ControlExt/CCPage.h"
#include "ControlExt/CCRedWarChatMsg.h"
#include "ControlExt/CCRollerControl.h"
#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/CCTitleSprWithSpine.h"
#include "ControlExt/CCVipInfoNode.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/Effects.h"
#include "ControlExt/OrbitActions.h"
#include "ControlExt/ProgressTimerTransition.h"
#include "ControlExt/SpecialButtons.h"
#include "ControlExt/WordBreaks.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "engine/Image.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "particles/ParticleEmitter.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

using engine::Color;
using engine::Label;
using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using testing::ElementsAre;

namespace {

// A cell of this strip is 14 wide and 25 high: the three digits of 305 measure 42 x 25.
constexpr std::string_view kDigits = "shop/goldn.png";
constexpr TextId kSomeHelp{64};

class SmallWidgets : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::Bare);
    }
};

// Which cells of their strip the node's sprites show.
std::vector<int> cellsOf(const Node& number)
{
    // The children are cast to sprites unchecked, so pass only a node whose direct children are
    // all sprites. The order of the result is the order of the children.
    std::vector<int> cells;
    for (const auto& child : number.children()) {
        const engine::Rect rect = static_cast<Sprite&>(*child).frame()->rect();
        // The cell is the frame's left edge divided by its width: with cells 14 wide, x = 42 gives
        // 3. Rounding keeps a tiny float error from giving the cell before.
        cells.push_back(static_cast<int>(std::lround(rect.x / rect.width)));
    }
    return cells;
}

void expectNear(Vec2 actual, Vec2 expected, float error = 0.01f)
{
    // The error is granted to each axis on its own, so it bounds a square around the expected
    // point and not a circle.
    EXPECT_NEAR(actual.x, expected.x, error);
    EXPECT_NEAR(actual.y, expected.y, error);
}

Node* face(std::string_view picture = ui::kBtn3.normal)
{
    // The sprite has no parent yet; the widget or row that it is handed to has to take it in.
    return ui::sprite(nullptr, picture);
}

// Builds a menu whose three items carry the tags 1 to 3, by which a test finds them again. The
// caller has to show it.
CCDropDownMenu* dropDown(DropDownMenuDirection direction, CCDropDownMenu::ToggleCallback onToggle = {})
{
    auto* menu = CCDropDownMenu::create(1, face(), face(ui::kBtn3.selected), std::move(onToggle));
    menu->setDirection(direction);
    menu->addListBg({120, 126}, "commFrame/bg_info.png");
    for (int tag = 1; tag <= 3; ++tag)
        menu->addListItem(
            ui::button(nullptr, {.skin = ui::kBtn3, .caption = std::to_string(tag), .color = engine::kBlack}), tag);
    return menu;
}

TEST_F(SmallWidgets, NumbersShowTheirCellsOfTheStrip)
{
    // The sign is not drawn: -305 shows the cells of 305.
    auto* number = CCObjectNum::create(kDigits, -305);
    EXPECT_THAT(cellsOf(*number), ElementsAre(3, 0, 5));
    EXPECT_EQ(number->size(), Size(42, 25));
    // The magnitude of INT_MIN, 2147483648, is one more than an int can hold, so negating the
    // value as an int would overflow. Ten correct digits show that the number avoids this.
    number->ChangNum(INT_MIN);
    EXPECT_THAT(cellsOf(*number), ElementsAre(2, 1, 4, 7, 4, 8, 3, 6, 4, 8));

    // In this widget cell 0 is the mark between the two numbers and a digit stands one cell later
    // than its value: 3 is cell 4, then the mark, then 1 and 0 are cells 2 and 1. The sprites lie
    // one level deeper than in the number above.
    EXPECT_THAT(cellsOf(*CCSpriteNumber::create(kDigits, 3, 10)->children().front()), ElementsAre(4, 0, 2, 1));
}

TEST_F(SmallWidgets, APoppingNumberSwellsAndGoesBack)
{
    // The numbers fit a node 56 wide. At double size each of the two digits takes 28, so the first
    // has its middle at 14. At rest both take 28 in the centre, which puts the first at 14 + 7 =
    // 21.
    const Node* first = show(CCObjectNum::create(kDigits, 12, 2, true, false, 1))->children().front();
    // At one second the digit is at its peak, but a frame need not fall exactly there, hence the
    // tolerances.
    seconds(1);
    EXPECT_NEAR(first->x(), 14, 0.5);
    EXPECT_NEAR(first->scale(), 2, 0.1);
    // The extra tenth of a second carries the clock past the end of the movement, so the resting
    // values can be compared without a tolerance.
    seconds(1.1f);
    EXPECT_FLOAT_EQ(first->x(), 21);
    EXPECT_FLOAT_EQ(first->scale(), 1);
}

TEST_F(SmallWidgets, BadgesStarsLinesAndPanelsTakeTheirSizes)
{
    auto* notice = CCNoticeNode::create(12);
    const Node* badge = notice->children().front();
    // The scale depends on the change and not on the number alone. From 12 to 13 it stays 1, the
    // step down to one digit gives 0.8, and the step back to two gives 1.25, so the same 12 is
    // shown at two scales.
    std::vector<float> scales{badge->scale()};
    for (const int number : {13, 5, 12}) {
        notice->setNumber(number);
        scales.push_back(badge->scale());
    }
    EXPECT_THAT(scales, ElementsAre(1, 1, 0.8f, 1.25f));

    auto* stars = CCStar::create(3, "equip/X1.png");
    // Three stars take 72, which is 24 for each.
    EXPECT_EQ(stars->width(), 72);
    // The result tells whether the count changed: setting 3 again is false, going from 3 to 0 is
    // true and leaves no width.
    EXPECT_FALSE(stars->setCount(3));
    EXPECT_TRUE(stars->setCount(0));
    EXPECT_EQ(stars->width(), 0);

    // A short line is the picture scaled down: 35 at a scale of 0.25 means a picture 140 wide. The
    // long line below has its size set to 300 instead, so read a line's scale and size together.
    EXPECT_FLOAT_EQ(CCLine::create("commFrame/line5.png", 35)->scaleX(), 0.25f);
    EXPECT_EQ(CCLine::create("commFrame/line5.png", 300)->size(), Size(300, 2));
    EXPECT_EQ(CCInfoBg::create("comm/infobg.png", 200, 391)->childCount(), 0);
    // The panel need not get the height that was asked for: 500 gives 470. Code that places
    // something by its edge should read the height back.
    EXPECT_EQ(CCInfoBg::create("comm/infobg.png", 200, 500)->height(), 470);

    // An icon is a 50 x 50 box scaled 0.681 evenly from the cell's lower-left corner, so that it keeps its shape.
    const Node* icon = CCCombExtSprite::create("skill/1.png", "skill/skill1.png")->children().back().get();
    const engine::Rect box = icon->box();
    EXPECT_NEAR(box.x, 0, 0.01f);
    EXPECT_NEAR(box.y, 0, 0.01f);
    EXPECT_NEAR(box.width, 34.05f, 0.01f);
    EXPECT_NEAR(box.height, 34.05f, 0.01f);
    // The position is half of 34.05 on both axes, so the icon hangs by its middle although its box
    // starts in the corner.
    EXPECT_EQ(icon->position(), engine::Vec2(17.025f, 17.025f));
    EXPECT_EQ(icon->scaleX(), icon->scaleY());
}

TEST_F(SmallWidgets, AShadowedLabelIsALabelWhoseShadowFollowsItsTextAndSize)
{
    // The 2 is the shadow's offset to the right and up, and the label's own size grows by the same
    // 2 on both axes. The first colour is the text's, the second the shadow's.
    auto* label = CCLableWithStroke::create("a", GameComm::getFontName(), 20, engine::kRed, 2, engine::kBlue);
    const auto& shadow = label->shadow();
    EXPECT_EQ(shadow.parent(), label);
    EXPECT_EQ(shadow.position(), engine::Vec2(2, 2));

    label->changeStr("longer");
    // Despite its name, this call recolours the text; the shadow keeps the blue that it was
    // created with.
    label->strokeSetColor(engine::kGreen);
    EXPECT_EQ(label->size(), ui::label(nullptr, "longer", {.size = 20})->size() + Size(2, 2));
    EXPECT_EQ(label->textColor(), engine::kGreen);
    EXPECT_EQ(shadow.color(), engine::kBlue);
    EXPECT_EQ(shadow.text(), "longer");

    // The next calls go through the base class, as they would from code that knows nothing of the
    // shadow. The shadow has to follow these as well, or the old text would show behind the new
    // one.
    engine::Label& plain = *label;
    plain.setText("as a label");
    plain.setFontSize(30);
    EXPECT_EQ(shadow.text(), "as a label");
    EXPECT_EQ(shadow.size() + Size(2, 2), label->size());

    // A boxed label wraps its shadow at the same width.
    plain.setTextBox({.size = {60, 0}});
    EXPECT_EQ(shadow.textBox().size, Size(60, 0));
    EXPECT_EQ(shadow.size() + Size(2, 2), label->size());
}

TEST_F(SmallWidgets, AButtonAsksForItsCaptionOverADarkShadow)
{
    // Without the shadow option the caption is an ordinary label, which the failing cast confirms.
    // The null check comes first, since a missing caption would fail the cast too.
    const auto* plain = ui::captionOf(*ui::button(nullptr, {.skin = ui::kBtn3, .caption = "Leave"}));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<const CCLableWithStroke*>(plain), nullptr);

    // Both ways of making a button must give the same kind of caption, so they run through the
    // same checks.
    const engine::Node* buttons[] = {
        ui::button(nullptr, {.skin = ui::kBtn3, .caption = "Leave", .shadow = true}),
        ui::controlButton(nullptr, {.caption = "Guard Flint", .fontSize = 14, .shadow = true}),
    };
    for (const auto* button : buttons) {
        const auto* caption = dynamic_cast<const CCLableWithStroke*>(ui::captionOf(*button));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->textColor(), engine::kWhite);
        EXPECT_EQ(caption->shadow().color(), engine::kBlack);
        EXPECT_EQ(caption->shadow().text(), caption->text());
        // The caption's own position is the middle of the button; the shadow's offset does not
        // push it aside.
        EXPECT_EQ(caption->position(), Vec2(button->width() / 2, button->height() / 2));
    }
}

TEST_F(SmallWidgets, CountdownFormats)
{
    const auto shown = [](int value, int format) {
        // The text is read before any time has passed, so it is the start value in the given
        // format.
        return CCTimeCountDown::create(value, 0, 1, format, 20, engine::kWhite)->label().text();
    };
    // 3605 seconds are 1 hour, 0 minutes and 5 seconds. Format 0 pads and shows all three parts.
    // Format 1 drops the empty parts in front but keeps a zero between others, hence 1h0m5s, while
    // 123 becomes 2m3s.
    EXPECT_EQ(shown(3605, 0), "01:00:05");
    EXPECT_EQ(shown(3605, 1), "1h0m5s");
    EXPECT_EQ(shown(123, 1), "2m3s");
    EXPECT_EQ(shown(7, 1), "7s");
}

TEST_F(SmallWidgets, ACountdownCatchesUpAndEndsOnce)
{
    int calls = 0;
    // The strong reference keeps the clock alive while it is off the layer; the layer's own hold
    // on it ends with the removal.
    const Ref<CCTimeCountDown> clock = CCTimeCountDown::create(100, 0, 1, 0, 20, engine::kWhite);
    clock->setDelegate(MakeDelegate([&] { ++calls; }));
    // Takes the clock off the layer for a while and puts it back. No frame runs after the return,
    // so whatever is checked next has happened in the act of adding it.
    const auto stayAway = [&](float time) {
        clock->removeFromParent();
        seconds(time);
        mainLayer().addChild(clock);
    };
    mainLayer().addChild(clock);
    seconds(2.1f);
    stayAway(30);
    // 2.1 seconds on the layer and 30 away make 32 whole seconds, and 100 - 32 = 68 is 00:01:08. A
    // clock that counted only its own updates would still show 98.
    EXPECT_EQ(clock->label().text(), "00:01:08");
    EXPECT_EQ(calls, 0);
    // Now 112 seconds have gone by, more than the 100 it had, so the end is reported on the
    // return. The later absence and the two frames must not report it again.
    stayAway(80);
    EXPECT_EQ(calls, 1);
    stayAway(1);
    frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SmallWidgets, ALinearCountdownMayBeRemovedByItsDelegate)
{
    // The layer is the only owner and the test merely watches, so the reference empties once the
    // delegate has removed the counter.
    const engine::WeakRef<CCTimeCountDown> counter = mainLayer().add(CCTimeCountDown::create(10, 0, 10, 2, 20, {}));
    // The delegate destroys the object that is calling it, so the counter must not touch its own
    // members after the call.
    counter->setDelegate(MakeDelegate([](CCTimeCountDown& ended) { ended.removeFromParent(); }));
    seconds(9.5f);
    ASSERT_TRUE(counter);
    // Half a second is left, and the label shows 1 rather than 0: zero does not appear ahead of
    // the end.
    EXPECT_EQ(counter->label().text(), "1");
    seconds(0.7f);
    EXPECT_FALSE(counter);
}

TEST_F(SmallWidgets, TheLoadingHeadRidesOnTheBar)
{
    auto* loading = show(ProgressTimerTransition::create());
    const Node* head = find("tag:20000");
    loading->setPercent(40);
    // The head moves 6 points for each percent: 40 gives 240, and 100 gives 600.
    EXPECT_EQ(head->x(), 240);
    EXPECT_EQ(head->scaleY(), 1);

    loading->runProgressAction(1, 70);
    seconds(0.3f);
    // The second run starts 0.3 seconds into the first, which would stop at 70. The bar has to end
    // at the newer goal of 100, with the head squeezed to 0.4 of its height.
    loading->runProgressAction(1, 100);
    seconds(1.1f);
    EXPECT_EQ(loading->getPrecent(), 100);
    EXPECT_NEAR(head->x(), 600, 0.01);
    EXPECT_NEAR(head->scaleY(), 0.4, 0.001);
}

TEST_F(SmallWidgets, ATabStaysSelectedAndRestacksItsSiblings)
{
    auto* menu = ui::menu(mainLayer(), {.size = Size{200, 300}, .at = {200, 100}});
    std::vector<CCSelectedBtn*> tabs;
    for (int tag = 1; tag <= 3; ++tag)
        tabs.push_back(menu->add(CCSelectedBtn::create(face(), face(ui::kBtn6.normal), {}, 5, true), {}, tag));
    // The first tab is selected by code and the second by touch. Nothing here deselects the first,
    // so the tap has to do that too.
    tabs[0]->selected();
    tap(tabs[1]);

    EXPECT_FALSE(tabs[0]->selectedImage()->isVisible());
    EXPECT_TRUE(tabs[1]->selectedImage()->isVisible());
    // The 5 given at creation shifts the selected picture to the left by that much.
    EXPECT_EQ(tabs[1]->selectedImage()->x(), -5);
    // The tabs stack from the top of the 300 high menu: an unselected one takes 42 and the
    // selected one 50, so the third begins at 208. Selecting another tab changes these places.
    EXPECT_EQ(tabs[2]->y(), 300 - 42 - 50);
}

TEST_F(SmallWidgets, AKnobStaysInsideItsParent)
{
    auto* track = ui::node(mainLayer(), {.size = Size{200, 20}, .at = {100, 100}});
    auto* knob = ui::add(track, CCMoveButton::create(1, "comm/lock.png", {}), {.at = {50, 10}});
    // The track starts at 100, 100, so this point is the knob's place at 50, 10 in the track.
    press({150, 110});
    moveTo({250, 300});
    // The move before set the knob to x = 150 and ignored the height. This one would be x = 300 in
    // a track 200 wide: the knob neither follows nor jumps to the end but stays, and its ratio is
    // 150 / 200 = 0.75.
    moveTo({400, 110});
    release();
    EXPECT_EQ(knob->position(), Vec2(150, 10));
    EXPECT_EQ(knob->ratio(), 0.75f);
}

TEST_F(SmallWidgets, AHeldButtonRepeatsUntilTheFingerMoves)
{
    int taps = 0;
    int repeats = 0;
    auto* button = ui::add(mainLayer(), CCControlButtonLongPress::create(ui::panel(nullptr, ui::kBtn3.normal)),
                           {.at = {300, 300}});
    button->onTap([&] { ++taps; });
    button->setDelegate(MakeDelegate([&] { ++repeats; }));

    press({300, 300});
    // Letting go after 0.4 seconds is still a tap and starts no repeats.
    seconds(0.4f);
    release();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(repeats, 0);

    press({300, 300});
    seconds(1);
    // One point of movement is enough to end the repeats. At 60 frames a second the count of about
    // 31 fits one call a frame for the latter half of the first second; the second after the move
    // adds none.
    moveTo({301, 300});
    seconds(1);
    EXPECT_NEAR(repeats, 31, 2);
}

TEST_F(SmallWidgets, HelpAndCoverKeepTouchesFromTheLevelsBelow)
{
    int taps = 0;
    // The button is larger than the screen, so a tap that gets past the widget above it is counted
    // wherever it lands. Lower priorities are served first, so help and cover of level 3 have to
    // come before -2001.
    ui::button(mainLayer(), {.size = {3000, 3000}, .priority = -2001, .onTap = [&] { ++taps; }});
    // A tap on the help itself leaves it open and a tap beside it closes it, which the weak
    // reference shows by going empty.
    const engine::WeakRef<Node> help = showCentered(CCHelpLayer::create(3, kSomeHelp));
    tap(help);
    ASSERT_TRUE(help);
    tap({10, 10});
    EXPECT_FALSE(help);

    auto* cover = show(CCCoverLayer::create(3, engine::kTransparent));
    tap({10, 10});
    // The zero also covers the taps on and beside the help, including the one that closed it.
    EXPECT_EQ(taps, 0);
    cover->close();
    tap({10, 10});
    EXPECT_EQ(taps, 1);
}

TEST_F(SmallWidgets, AClipNodeHidesWhatLiesOutside)
{
    // The high z puts the clip above whatever else the screen draws, so that the pixels read are
    // its own.
    auto* clip = ui::add(mainLayer(), CCNodeClip::create(), {.at = {100, 100}, .z = 1000});
    clip->setSize({50, 50});
    ui::colorLayer(clip, engine::kRed);
    const engine::Image image = screenshot();
    // An image counts its rows from the top and the scene from the bottom, hence 720 - y. The clip
    // spans 100 to 150, so x = 140 lies inside and x = 160 outside.
    EXPECT_EQ(image.pixel(140, 720 - 140), engine::kRed);
    EXPECT_NE(image.pixel(160, 720 - 140), engine::kRed);
}

TEST_F(SmallWidgets, ADropDownTogglesAndStacksAwayFromItsButton)
{
    int toggles = 0;
    auto* menu = showCentered(dropDown(DropDownMenuDirection::Up, [&] { ++toggles; }));
    // Hiding a list that is not open returns false and is not a toggle; the count of 2 at the end
    // comes from the two taps.
    EXPECT_FALSE(menu->hideList());
    tap(menu);
    EXPECT_TRUE(menu->getItemByTag(3)->isShown());
    // Items are 42 high and pile upwards in the order of their tags, so below the third lie two
    // others: its lower edge is 84 above the button.
    EXPECT_EQ(menu->getItemByTag(3)->worldBox().y, menu->worldBox().top() + 2 * 42);
    tap(menu);
    EXPECT_FALSE(menu->getItemByTag(3)->isShown());
    EXPECT_EQ(toggles, 2);
}

TEST_F(SmallWidgets, TheRollerFollowsItsView)
{
    auto* view = ui::scroll(mainLayer(), ui::node(nullptr, {.size = Size{100, 400}}), {.size = {100, 200}});
    auto* roller = mainLayer().add(CCRollerControl::create({4, 100}, view));
    // The roller learns of scrolling as the view's delegate; creating it with the view is not the
    // whole connection.
    view->setDelegate(roller);
    const Node* thumb = roller->children().back();
    // The view shows 200 of 400, so the thumb takes the same half of the roller's 100.
    EXPECT_EQ(thumb->height(), 50);
    // Offsets run from -200, the top of the content, to 0. The thumb's middle moves between 75 and
    // 25, and -100 falls halfway at 50. The values -250 and 30 lie beyond the ends, as in an
    // overscroll, and the thumb stops at its limits.
    for (const auto& [offset, y] : {std::pair{-250, 75}, {-100, 50}, {30, 25}}) {
        view->setContentOffset({0, offset});
        EXPECT_EQ(thumb->y(), y) << offset;
    }
}

TEST_F(SmallWidgets, DiceRoomLinesReadTheirMarkUp)
{
    using Piece = std::pair<std::string, Color>;
    // Expects a message and casts its children to labels unchecked, so it suits only mark-up that
    // yields a message made of text.
    const auto read = [](std::string_view markup) {
        std::vector<Piece> pieces;
        for (const auto& child : CCRedWarChatMsg::create(markup)->children())
            pieces.emplace_back(static_cast<Label&>(*child).text(), child->color());
        return pieces;
    };
    // The type picks the colour, and a segment of the unknown type 9 is left out without harming
    // its neighbours.
    EXPECT_THAT(read("{type:1,content:hello/}{type:9,content:no/}{type:3,content:there/}"),
                ElementsAre(Piece("hello", {104, 49, 0}), Piece("there", {0, 113, 48})));
    // A colour in hexadecimal may come before the text: ff, 80 and 01 are 255, 128 and 1.
    EXPECT_THAT(read("{type:1,content:color:ff8001,content:hi/}"), ElementsAre(Piece("hi", {255, 128, 1})));
    // A colour without a text, an empty text and a face number out of range each give no label,
    // yet the message itself is still created.
    EXPECT_THAT(read("{type:1,content:color:ff8001,abc/}{type:1,content:/}{type:2,content:face99999/}"), ElementsAre());

    // A segment that is not closed, or that has no content, gives no message at all, so callers
    // must expect null. Text without any segment gives an empty one, 280 x 2.
    EXPECT_FALSE(CCRedWarChatMsg::create("{type:1,content:open"));
    EXPECT_FALSE(CCRedWarChatMsg::create("{type:1,/}"));
    EXPECT_EQ(CCRedWarChatMsg::create("plain")->size(), Size(280, 2));

    // Forty letters without a blank do not fit on one line, so here the word itself has to be cut.
    const auto* wrapped = CCRedWarChatMsg::create("{type:1,content:" + std::string(40, 'n') + "/}");
    ASSERT_GE(wrapped->childCount(), 2);
    const auto lineHeight = static_cast<int>(wrapped->children()[0]->height());
    // The 5 fits a margin of 1 above and below, as in the empty message of height 2, and 3 between
    // the two lines.
    EXPECT_EQ(wrapped->height(), 2 * lineHeight + 5);
    EXPECT_EQ(wrapped->children().back()->y(), 1);
}

// Wherever the lines of a dice-room message end, they end between words: no label is only blanks, no word goes on
// across a line's end, and no letter is lost. Only the blanks at a line's end may go.
TEST_F(SmallWidgets, DiceRoomLinesBreakOnlyBetweenWords)
{
    std::vector<std::pair<std::string, std::string>> cases; // the speaker, and what was said
    // Each extra letter in front moves the words one place along, so the line's end falls at
    // another point of a word or blank each time.
    for (std::size_t lead = 0; lead < 16; ++lead)
        cases.emplace_back("Tester: ", std::string(lead, 'x') +
                                           " a long message that must wrap somewhere, twice or more: " +
                                           "the dice room's chat keeps its words whole");
    // A blank that lies between two cuts.
    cases.emplace_back("", "hello world this is a rather long message that must wrap somewhere near two eighty");
    for (const auto& [speaker, said] : cases) {
        SCOPED_TRACE(said);
        const std::string whole = speaker + said;
        const std::string speakerMarkup = speaker.empty() ? "" : "{type:3,content:" + speaker + "/}";
        const auto* message = CCRedWarChatMsg::create(speakerMarkup + "{type:1,content:" + said + "/}");
        // Counts how much of the whole text the labels have accounted for, across the border
        // between the speaker's segment and the speech.
        std::size_t read = 0;
        // No label sits at the message's full height, so the first one already counts as a new
        // line.
        float lineY = message->height();
        int lines = 0;
        for (const auto& child : message->children()) {
            const std::string& piece = static_cast<Label&>(*child).text();
            EXPECT_NE(piece.find_first_not_of(' '), std::string::npos) << "a label of blanks";
            if (child->y() != lineY) {
                ++lines;
                // This must come before blanks are skipped: here the position is still the exact
                // end of the line above.
                EXPECT_FALSE(wordbreaks::cutsAWord(whole, read)) << "a line ends at [" << whole.substr(0, read) << "]";
            }
            lineY = child->y();
            // Blanks dropped at a line's end are in the text but in no label. A piece that starts
            // with a blank has kept its own, so nothing is skipped for it.
            if (piece.front() != ' ')
                read = whole.find_first_not_of(' ', read);
            ASSERT_EQ(whole.substr(read, piece.size()), piece) << "a piece out of its place";
            read += piece.size();
        }
        // Three lines mean at least two breaks; with fewer the checks above would have little to
        // test.
        EXPECT_GE(lines, 3);
        EXPECT_EQ(whole.find_first_not_of(' ', read), std::string::npos) << "the message ends";
    }
}

// A segment of blanks alone between two others makes no label and moves nothing: the line goes on after it as if the
// segment were not there.
TEST_F(SmallWidgets, DiceRoomLinesGoOnAfterASegmentOfBlanks)
{
    const auto pieces = [](const std::string& markup) {
        std::vector<std::pair<std::string, engine::Vec2>> laid;
        if (const auto* message = CCRedWarChatMsg::create(markup))
            for (const auto& child : message->children())
                laid.emplace_back(static_cast<Label&>(*child).text(), child->position());
        return laid;
    };
    const std::string said = "{type:1,content:the dice room keeps its lines full and its words whole/}";
    const auto withBlanks = pieces("{type:1,content:hello/}{type:1,content:   /}" + said);
    EXPECT_EQ(withBlanks, pieces("{type:1,content:hello/}" + said));
    // Two empty lists would be equal as well, so the size makes sure that something was laid out.
    EXPECT_GE(withBlanks.size(), 3u);
}

TEST_F(SmallWidgets, SparksAndOrbitsKeepToTheirPaths)
{
    const Node* spark = mainLayer().add(CCBtnEffect::create({100, 40}))->children().front();
    Node* circling = ui::node(mainLayer(), {.at = {110, 100}});
    circling->runAction(CCCircleMoveAct::create(2, {100, 100}, 0, 360));
    Node* oval = ui::node(mainLayer());
    oval->runAction(CCTuoyuanAct::actionWithDuration(2, {{100, 100}, 50, 30}));

    // At 60 frames a second this is half a second, a quarter of the two-second orbits: the circle
    // of radius 10 has turned from 110, 100 to 100, 110.
    frames(30);
    expectNear(spark->position(), {100, 40}, 4);
    expectNear(circling->position(), {100, 110}, 0.6f);
    // The oval's 50 and 30 are not its two half-axes. After a quarter it is 40 above the centre,
    // the root of 50 x 50 - 30 x 30, as for a half-axis of 50 with the foci 30 from the centre.
    expectNear(oval->position(), {100, 140}, 3);
    frames(60);
    // After 1.5 seconds in all the spark is back at the corner opposite to the one it was near
    // before.
    expectNear(spark->position(), {0, 0}, 4);
}

TEST_F(SmallWidgets, TimedEffectsFire)
{
    const Node* gain = mainLayer().add(CCExpEffect::create(0.75f));
    int reports = 0;
    mainLayer().add(CCFlowerEffect::create(1))->setDelegate(MakeDelegate([&] { ++reports; }));
    seconds(2.1f);
    EXPECT_EQ(reports, 2);
    ASSERT_EQ(gain->childCount(), 2);
    expectNear(static_cast<engine::ParticleEmitter&>(*gain->children()[1]).recipe().gravity, {1010.526f, -1500});
}

using TitleTest = ScreenTest;

// Uses the plain screen fixture, since the other one would already have entered the bare setting.
TEST_F(TitleTest, SomeTitlesCarryAFreshSkeletonWhileOnStage)
{
    enter(Setting::LoggedIn);
    roleData<VXGamePlayerAchieve>().initDefaultValue();
    settle();
    // Unknown titles give null, while title 1 exists but has no skeleton. The two cases must stay
    // apart for callers.
    EXPECT_FALSE(CCTitleSprWithSpine::create(0));
    EXPECT_FALSE(CCTitleSprWithSpine::create(999));
    EXPECT_EQ(CCTitleSprWithSpine::create(1)->childCount(), 0);

    // The reference keeps the title alive after its removal, so that the loss of its skeleton can
    // be seen.
    const Ref<Node> title = show(CCTitleSprWithSpine::create(20));
    ASSERT_TRUE(title && title->childByTag(123));
    EXPECT_EQ(title->childByTag(123)->position(), title->center() - Vec2(0, 8));
    title->removeFromParent();
    EXPECT_EQ(title->childCount(), 0);
}

// Shows the nodes in rows on a plain background.
void showRows(ScreenTest& test, const std::vector<std::vector<Node*>>& rows, float rowHeight = 110)
{
    auto* sheet = ui::colorLayer(nullptr, {120, 100, 75});
    // The middle of the first row: with rows of 110 it is 635, and the next one lies at 525.
    float y = 690 - rowHeight / 2;
    for (const auto& row : rows) {
        ui::lineUp(sheet, row, {90, y}, 70);
        y -= rowHeight;
    }
    test.show(sheet);
}

// The nodes side by side on a panel of the picture that they lie on in the game, with a margin around them.
Node* onPanel(std::string_view picture, const std::vector<Node*>& nodes)
{
    constexpr float kMargin = 12;
    constexpr float kGap = 40;
    // Starts with the left margin; each node then adds its width and a gap. The last gap is one
    // too many and is traded for the right margin: widths 100 and 60 give 252, then 252 - 40 + 12
    // = 224. At least one node is needed, or the width turns negative.
    Size size{kMargin, 0};
    for (const Node* node : nodes) {
        size.width += node->width() + kGap;
        size.height = std::max(size.height, node->height());
    }
    auto* panel = ui::panel(nullptr, picture, {.size = {size.width - kGap + kMargin, size.height + 2 * kMargin}});
    ui::lineUp(panel, nodes, {kMargin, panel->height() / 2}, kGap);
    return panel;
}

void showNumbersAndLabels(ScreenTest& test)
{
    // The count-downs in the third row show the formats 0, 1 and 2 in turn, and the chat line is
    // longer than its width of 280, so that its wrapping shows.
    const char* font = GameComm::getFontName();
    showRows(
        test,
        {{CCObjectNum::create(kDigits, 305), CCObjectNum::create(kDigits, 9876, 1.3f, true, false),
          CCSpriteNumber::create("comm/fraction.png", 3, 10), CCNoticeNode::create(5), CCNoticeNode::create(12),
          CCStar::create(5, "equip/X2.png"),
          CCNumberCtrl::create("roleinfo/levelbg.png", "equip/X2.png", kDigits, 1200, {130, 28})},
         {CCLableWithStroke::create("Shadowed", 24), CCLabelTTFLine::create("Underlined", font, 24, engine::kGreen),
          CCNodeWithTTF::createWithTTF(ui::kBtn3.normal, "Plain", engine::kBlack, 20),
          CCNodeWithTTF::createWithStroke(ui::kTeamBtn.normal, "Shadowed", engine::kWhite, 1, engine::kBlack, 14)},
         // Count-downs stand on dark plates, and the red war's messages on its light frame.
         {onPanel("commFrame/bg_info.png", {CCTimeCountDown::create(3605, 0, 1, 0, 24, engine::kWhite),
                                            CCTimeCountDown::create(123, 0, 1, 1, 24, engine::kYellow),
                                            CCTimeCountDown::create(10, 0, 10, 2, 24, engine::kRed)}),
          CCPage::create(4, 1)},
         {onPanel("NewTask/ntask_kuang1.png",
                  {CCRedWarChatMsg::create("{type:3,content:Tester: /}{type:1,content:a line that is long "
                                           "enough to wrap/}")})}});
}

void showDecorations(ScreenTest& test)
{
    // Rows of 220 put the three middles at 580, 360 and 140, which just fits a screen 720 high.
    constexpr std::string_view kHead = "npc/npc_1001/head.png";
    showRows(test,
             {{CommFrameItem::create({240, 200}), CCInfoBg::create("comm/infobg.png", 221, 200),
               CCInfoBg::create("comm/infobg.png", 160, 200), CCLine::create("commFrame/line.png", 180, true),
               CCLine::create("commFrame/line5.png", 200)},
              {CCWinTitleNode::create("comm/sure.png", {}, -1001),
               CCObjectHorStretch::create("comm/gemhole.png", "vip/exp.png", 200),
               CCCombExtSprite::create("commFrame/bg_article.png", "equip/rose.png"),
               CCCombinationSprite::create(ui::kBtn3.normal, "Text", engine::kBlack, 20)},
              {CCCombinationSprite::create("commFrame/bg_article.png", "equip/X2.png"),
               CCCombinationSprite::create(ui::kBtn3.normal, "equip/X2.png", Size{200, 42}),
               CCHeadControl::create(ui::kSideTab.normal, "no/such/head.png", 1, false),
               CCHeadControl::create(ui::kSideTab.selected, "equip/egg_1.png", 1, true),
               CCHeadForTab::create(kHead, ui::pictureSize(kHead), 60)}},
             220);
}

void showControls(ScreenTest& test)
{
    // The height of 134 fits three tabs of which one is selected: 42 + 42 + 50.
    auto* tabs = ui::menu(nullptr, {.size = Size{120, 134}, .priority = -1001});
    for (int tag = 1; tag <= 3; ++tag) {
        ui::add(tabs, CCSelectedBtn::create(face(), face(ui::kBtn6.selected), {}, 5, true),
                {.tag = tag, .anchor = ui::kTopLeft})
            ->selected();
    }
    auto* track = ui::panel(nullptr, "roleinfo/levelbg.png", {.size = {200, 20}});
    ui::add(track, CCMoveButton::create(1, "comm/notice_red.png", {}), {.at = {60, 10}});
    // The long run of letters has no blank to break at and fills many lines, so the content
    // outgrows the view and the roller has a range to show.
    auto* view =
        ui::scroll(nullptr, ui::richText(nullptr, std::string(200, 'w'), {.box = {150, 0}}), {.size = {150, 150}});
    auto* roller = CCRollerControl::create({4, 150}, view);
    view->setDelegate(roller);
    auto* menu = dropDown(DropDownMenuDirection::Down);
    menu->active();
    showRows(
        test,
        {{tabs, track, CCControlButtonLongPress::create(ui::panel(nullptr, ui::kBtn3.normal)), menu, view, roller}},
        500);
}

void showEffects(ScreenTest& test)
{
    Node* button = face();
    // The effect gets the button's size because its spark runs along that box.
    button->addChild(CCBtnEffect::create(button->size()));
    Node* badged = face("commFrame/bg_article.png");
    GameComm::addNoticeEffect(badged, 1);
    showRows(test,
             {{button, badged, CCChoseEffect::create({72, 72}), CCExpEffect::create(0.8f), CCRongLianEffect::create()}},
             600);
    test.show(CCFlowerEffect::create(3));
    // Lets the effects run a little, so that the screen shows them under way and not at their
    // first frame.
    test.seconds(0.4f);
}

void showVipAndTitles(ScreenTest& test)
{
    // The data are loaded before the widgets are made, and the game settles in between, so the
    // widgets find them at creation.
    VXGamePlayerVipMgr::getInstance()->load();
    roleData<VXGamePlayerAchieve>().initDefaultValue();
    test.settle();
    showRows(test, {{CCVipInfoNode::create()}, {CCTitleSprWithSpine::create(1), CCTitleSprWithSpine::create(20)}}, 300);
}

// Each entry gives a name, where the game shows the widgets, the setting to enter and the function
// that fills the screen. Entries that read role data need the logged-in setting.
const Catalogue
    screens("widgets",
            {
                {"numbers_and_labels", "Parts of many screens", Setting::Bare, showNumbersAndLabels},
                {"decorations", "Parts of many screens", Setting::Bare, showDecorations},
                {"controls", "Parts of many screens", Setting::Bare, showControls},
                {"effects", "Over selected buttons, and after gains", Setting::Bare, showEffects},
                {"vip_and_titles", "The VIP screen; above figures", Setting::LoggedIn, showVipAndTitles},
                {"loading_bar", "While the game or a map loads", Setting::Bare,
                 [](ScreenTest& test) { test.show(ProgressTimerTransition::create())->setPercent(60); }},
                // Each is put where its caller needs it.
                {"help", "Any help button", Setting::Bare,
                 opens<CCHelpLayer>([](ScreenTest& test) { test.showCentered(CCHelpLayer::create(1, kSomeHelp)); })},
                {"cover", "While the turntable spins", Setting::Bare,
                 opens<CCCoverLayer>([](ScreenTest& test) { test.show(CCCoverLayer::create(1, ui::dim(120))); })},
            });

} // namespace
