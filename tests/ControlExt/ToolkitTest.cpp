/*
 * Checks the toolkit below the game's widgets: how marked-up text is split and placed, where lines
 * may break, how menus choose and report items, how lists scroll, and how a QR picture is written.
 * Most text tests run tables of cases through one loop, comparing the pieces and the size that
 * result. The menu tests share a fixture that builds two items and collects the tags reported, and
 * tell the menu classes apart by the touches they accept.
 */
#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCQrenc.h"
#include "ControlExt/CCScrollViewExt.h"
#include "ControlExt/WordBreaks.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <random>

using engine::Label;
using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using RichTextTest = EngineTest;

// With this size and spacing a line of plain text is 20 + 2 = 22 high, the unit of most heights in
// the tables.
CCRichText* rich(std::string_view text, float width = 400)
{
    return ui::richText(nullptr, text, {.size = 20, .box = {width, 0}, .spacing = 2});
}

// The labels' texts, and the pictures' names in brackets.
std::vector<std::string> pieces(const Node& text)
{
    std::vector<std::string> found;
    for (const auto& child : text.children()) {
        // A child that is not a label is taken for a sprite unchecked, so the text may hold
        // nothing else.
        const auto* label = dynamic_cast<Label*>(child.get());
        found.push_back(label ? label->text() : "[" + static_cast<engine::Sprite&>(*child).picture() + "]");
    }
    return found;
}

TEST_F(RichTextTest, LaysOutMarkUp)
{
    // Mark-up that is not understood stays visible as text: capital hex digits, a font size of 0,
    // an unknown picture or a path with dots. An unfinished closing tag vanishes instead. A huge
    // font size is capped: the height of 130 is 128 + 2. Text passed through literal() comes out
    // unchanged, tags and backslashes included.
    const struct {
        std::string text;
        // A box narrower than one character still gets one on each line, so layout always
        // advances: two characters of 20 in a box of 5 make two lines.
        float boxWidth;
        // A line break may be a newline, with or without a carriage return, or the same written
        // out with one or two backslashes. A carriage return alone is an ordinary character.
        std::vector<std::string> pieces;
        // The width is that of the widest line and not of the box; the height adds up the lines,
        // even empty ones. With the coin, 30 + 28 exceeds 50, so it wraps: the second line is 28 +
        // 10 = 38 wide and the height 22 + 30 = 52.
        Size size;
    } cases[] = {
        {"", 400, {}, {0, 22}},
        {"ab{c #ff0000}cd{/c}ef", 400, {"ab", "cd", "ef"}, {60, 22}},
        {"ab{c #ff0000}cd{/c}", 400, {"ab", "cd"}, {40, 22}},
        {"ab{f 30}cd{/f}", 400, {"ab", "cd"}, {40, 32}},
        {"ab\n", 400, {"ab"}, {20, 44}},
        {"a\nb{c #ff0000}c{/c}", 400, {"a", "b", "c"}, {20, 44}},
        {"{c #FF0000}", 400, {"{c #FF0000}"}, {110, 22}},
        {"a{f 0}x", 400, {"a", "{f 0}x"}, {70, 22}},
        {"{f 30}x{/f}y", 400, {"x", "y"}, {20, 32}},
        {"{f 99999999999}x", 400, {"x"}, {10, 130}},
        {"a\r\nb\\r\\nc\\\\r\\\\nd\n\ne\rf", 400, {"a", "b", "c", "d", "e\rf"}, {30, 132}},
        {"a\tb", 400, {"a\tb"}, {40, 22}},
        {"abcdefg", 50, {"abcde", "fg"}, {50, 44}},
        {"少侠a请留步", 60, {"少侠a", "请留步"}, {60, 44}},
        {"少侠", 5, {"少", "侠"}, {20, 44}},
        {"abc{i comm/coin}d", 50, {"abc", "[comm/coin.png]", "d"}, {38, 52}},
        {"{i comm/nothing}", 400, {"{i comm/nothing}"}, {160, 22}},
        {"{i comm/../comm/up}", 400, {"{i comm/../comm/up}"}, {190, 22}},
        {"{i commFrame/flower}", 400, {"{i commFrame/flower}"}, {200, 22}},
        {"a{/c", 400, {"a"}, {10, 22}},
        {"a{f 3", 400, {"a", "{f 3"}, {50, 22}},
        {CCRichText::literal("{f 90}\\r\\n\x1b{/c}"), 400, {"{f 90}\\r\\n\x1b{/c}"}, {150, 22}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        const auto* text = rich(each.text, each.boxWidth);
        EXPECT_EQ(pieces(*text), each.pieces);
        EXPECT_EQ(text->width(), each.size.width);
        EXPECT_EQ(text->height(), each.size.height);
    }
}

// At size 20 a Latin character counts 10 and a CJK character 20.
TEST_F(RichTextTest, ALineEndsBeforeALatinWordAndItsPunctuationAfterItsLastSpaceOrCjkCharacter)
{
    // A blank at a break is dropped, so Welcome Home in a box of 100 is 70 wide. One that ends a
    // run before a tag stays in its piece and counts: Walk to the, with its blank, is 120. A word
    // longer than the box is cut between letters, and a hyphen is no place to break.
    const struct {
        std::string text;
        float boxWidth;
        std::vector<std::string> pieces;
        Size size;
    } cases[] = {
        {"Welcome Home", 100, {"Welcome", "Home"}, {70, 44}},
        {"Account: 10001", 120, {"Account:", "10001"}, {80, 44}},
        {"请下载downloaded", 100, {"请下载", "downloaded"}, {100, 44}},
        {"Walk to the {c #ff0000}east road{/c}.", 150, {"Walk to the ", "east road", "."}, {120, 44}},
        {"a abcdefghijkl", 50, {"a", "abcde", "fghij", "kl"}, {50, 88}},
        {"east-road", 60, {"east-r", "oad"}, {60, 44}},
        {"Go on, go", 60, {"Go on,", "go"}, {60, 44}},
        {"Sweep it all.", 120, {"Sweep it", "all."}, {80, 44}},
        {"Wait...", 50, {"Wait.", ".."}, {50, 44}},
        {"ab cd", 20, {"ab", "cd"}, {20, 44}},
        {"ab  cd", 20, {"ab", "cd"}, {20, 44}},
        {" abcd", 30, {"abc", "d"}, {30, 44}},
        {"a\n abcd", 30, {"a", "abc", "d"}, {30, 66}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        const auto* text = rich(each.text, each.boxWidth);
        EXPECT_EQ(pieces(*text), each.pieces);
        EXPECT_EQ(text->width(), each.size.width);
        EXPECT_EQ(text->height(), each.size.height);
    }
}

TEST_F(RichTextTest, ASideTabCaptionKeepsLatinWordsWholeInsideTheTab)
{
    const struct {
        std::string text;
        bool turned;
    } cases[] = {{"Forge", true}, {"Strengthen", true}, {"Daily", true}, {"强化", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        // The caption is placed on this tab, so its position and limits below are in the tab's own
        // coordinates.
        auto* tab = ui::sprite(stage(), "commBtn/tab_n.png");
        const Node* caption = ui::sideCaption(*tab, each.text, {.size = 26, .box = {21, 53}});
        const auto* label = dynamic_cast<const Label*>(caption);
        // Latin text becomes one label turned on its side. The Chinese caption is another kind of
        // node, upright, and the remaining checks do not apply to it.
        EXPECT_EQ(label != nullptr, each.turned);
        if (!label)
            continue;
        EXPECT_EQ(label->text(), each.text);
        EXPECT_FLOAT_EQ(label->rotation(), 90);
        // Turned a quarter, the label's width runs along the tab's height.
        const float length = label->width() * label->scaleX();
        const float thickness = label->height() * label->scaleY();
        // The scale is part of the length, since a long word may be shrunk to fit. The 20 leaves
        // 10 free at either end when the label is centred.
        EXPECT_LE(length, tab->height() - 20);
        EXPECT_LE(thickness, tab->width());
        EXPECT_NEAR(label->x(), tab->width() / 2, 0.5f);
        EXPECT_NEAR(label->y(), tab->height() / 2, 0.5f);
    }
}

// Needs no engine: the function works on bytes and offsets alone.
TEST(WordBreaks, ACutInsideALatinWordMovesBackToTheLastSpaceOrCjkCharacter)
{
    const struct {
        std::string_view text;
        // Offsets count UTF-8 bytes. In the Chinese case the three characters take 9 bytes, so a
        // cut at 11 is two letters into the Latin word and moves back to 9.
        std::size_t cut;
        // Where there is nothing to go back to, the cut stays, as at 4 in Homecoming. A cut at a
        // word's edge also stays: 7 and 8 in Welcome Home lie on either side of the blank, while
        // 10 moves back to 8. Brackets and digits belong to the word before them, so Town(640,320)
        // moves as a whole.
        std::size_t kept;
    } cases[] = {
        {"Welcome Home", 10, 8},
        {"Welcome Home", 8, 8},
        {"Welcome Home", 7, 7},
        {"Homecoming", 4, 4},
        {"请下载download", 11, 9},
        {"Lv.10 x5000", 9, 6},
        {"east-road", 7, 7},
        {"east-road", 5, 5},
        {"Willow Town(640,320)", 15, 7},
        {"Willow Town(640,320)", 12, 7},
        {"\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", 9, 6},
        {"a b", 3, 3},
        {"", 0, 0},
    };
    for (const auto& [text, cut, kept] : cases)
        EXPECT_EQ(wordbreaks::keepWordWhole(text, cut), kept) << text << " cut at " << cut;
}

TEST_F(RichTextTest, PiecesHangFromTheTopInTheirOwnStyle)
{
    auto* text = rich("ab{c #ff8000}{f 30}cd\nef");
    const auto labels = text->children();
    EXPECT_EQ(labels[0]->color(), engine::kWhite);
    EXPECT_EQ(labels[1]->color(), engine::Color(255, 128, 0));
    // Labels stand by their middles. 44 plus half of 20 and 39 plus half of 30 are both 54, so the
    // small and the large piece share their upper edge.
    EXPECT_EQ(labels[0]->y(), 44);
    EXPECT_EQ(labels[1]->y(), 39);
    EXPECT_NEAR(labels[1]->box().x, labels[0]->box().right(), 1);
    EXPECT_EQ(labels[2]->box().x, 0);

    text->setText("next");
    // The size tag was never closed, so its style carries over into the next text: the new label
    // is 30 high and not 20.
    EXPECT_EQ(static_cast<Label&>(*text->children().at(0)).fontSize(), 30);
}

TEST_F(RichTextTest, AShadowLiesUnderTheRunsThatStandOutFromItAndStaysForANewText)
{
    // Each run's text, and whether it is drawn over a dark copy of itself.
    const auto shadowed = [](const Node& text) {
        std::vector<std::pair<std::string, bool>> found;
        for (const auto& child : text.children())
            found.emplace_back(static_cast<Label&>(*child).text(), dynamic_cast<CCLableWithStroke*>(child.get()));
        return found;
    };
    using Runs = std::vector<std::pair<std::string, bool>>;
    // The shadow is chosen run by run from the colour: the two dark browns get none, while the
    // green and the default white do.
    const std::string markup = "{c #401b00}Hazel{/c} rose{c #2bef12}9{/c}{c #6b4c1d}th{/c}";
    auto* text = ui::richText(nullptr, markup, {.size = 20, .box = {400, 0}, .shadow = true});
    EXPECT_EQ(shadowed(*text), (Runs{{"Hazel", false}, {" rose", true}, {"9", true}, {"th", false}}));

    // The option outlives the change of text; without it, as in the last check, no run has a
    // shadow.
    text->setText("{c #ff0000}lost{/c} to");
    EXPECT_EQ(shadowed(*text), (Runs{{"lost", true}, {" to", true}}));
    EXPECT_EQ(shadowed(*rich(markup)), (Runs{{"Hazel", false}, {" rose", false}, {"9", false}, {"th", false}}));
}

TEST_F(RichTextTest, AShadowedTextPutsEachPieceWhereThePlainTextDoesOverADarkCopyOfIt)
{
    constexpr std::string_view kText = "Walk {c #ff8000}east{/c} then {c #00ff00}north{/c} to the gate";
    const auto* plain = rich(kText, 150);
    const auto* shadowed = ui::richText(nullptr, kText, {.size = 20, .box = {150, 0}, .spacing = 2, .shadow = true});

    EXPECT_EQ(pieces(*shadowed), pieces(*plain));
    // A shadowed label is larger than its text by the shadow's offset. That extra must not enter
    // the layout, or the lines would break elsewhere than in the plain text.
    EXPECT_EQ(shadowed->size(), plain->size());
    ASSERT_EQ(shadowed->children().size(), plain->children().size());
    for (std::size_t i = 0; i < plain->children().size(); ++i) {
        SCOPED_TRACE(i);
        const auto& before = static_cast<const Label&>(*plain->children()[i]);
        const auto* piece = dynamic_cast<const CCLableWithStroke*>(shadowed->children()[i].get());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->textColor(), before.color());
        EXPECT_EQ(piece->shadow().color(), engine::kBlack);
        EXPECT_EQ(piece->box().x, before.box().x);
        // The shadow is compared because it has the bare size of the text, which the piece as a
        // whole exceeds.
        EXPECT_EQ(piece->shadow().size(), before.size());
    }

    auto* again = ui::richText(nullptr, "a", {.size = 20, .shadow = true});
    again->setText("ab{c #ff0000}cd{/c}");
    EXPECT_THAT(pieces(*again), ElementsAre("ab", "cd"));
    EXPECT_NE(dynamic_cast<const CCLableWithStroke*>(again->children().back().get()), nullptr);
}

TEST_F(RichTextTest, SurvivesAnyBytes)
{
    // The pieces include tags cut short, half of a UTF-8 character and a stray continuation byte.
    // The zero byte is given with its length, since a plain literal would end before it.
    const std::string_view bits[] = {
        "{",    "}",    "{c #",   "{f ", "{i ", "{/", "c", "9", " ", "\\", "\r", "\xe4\xb8", "\xf0\x9f\x98\x80",
        "\x80", "\x1b", {"\0", 1}};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int i = 0; i < 300; ++i) {
        std::string text;
        for (int length = random() % 12; length > 0; --length)
            text += bits[random() % std::size(bits)];
        // Box widths run from 0 to 59. Whatever the bytes, at least one line of 22 must come out.
        EXPECT_GE(rich(text, random() % 60)->height(), 22);
    }
}

class MenusTest : public EngineTest {
protected:
    // Items with the tags 1 and 2.
    template <class MenuClass>
    MenuClass* makeMenu(Node* parent = nullptr)
    {
        auto* menu = ui::menu<MenuClass>(parent ? parent : &stage());
        // The items are 100 wide with their middles 150 apart, so a press at either of the two
        // points below hits one item and the other stays untouched.
        ui::tabs(*menu, {.size = {100, 100},
                         .tabs = {{1}, {2}},
                         .first = kFirst,
                         .step = kSecond - kFirst,
                         .sound = ui::Sound::None,
                         .onSelect = [this](int tag) { clicks.push_back(tag); }});
        return menu;
    }

    // A vertical slide that starts on an item, used to find how far a finger may stray before the
    // press no longer counts.
    void slide(Vec2 from, float distance)
    {
        press(from);
        moveTo(from + Vec2{0, distance});
        release();
    }

    static std::vector<int> selected(const Node& menu)
    {
        std::vector<int> tags;
        for (const auto& item : menu.children()) {
            if (static_cast<MenuItem&>(*item).isSelected())
                tags.push_back(item->tag());
        }
        return tags;
    }

    static constexpr Vec2 kFirst{50, 50};
    static constexpr Vec2 kSecond{200, 50};
    // Keeps growing through a test unless it is cleared, so later expectations include the earlier
    // clicks.
    std::vector<int> clicks;
};

TEST_F(MenusTest, SimpleKeepsOneItemAndGivesUpAtTwentyPoints)
{
    auto* menu = makeMenu<CCMenuSimple>();
    // Activating the first tab and then tapping it adds up to one click, as the item is already
    // selected.
    ui::activateTab(*menu, 1);
    tap(kFirst);
    slide(kSecond, 20);
    EXPECT_THAT(selected(*menu), ElementsAre(1));
    slide(kSecond, 19);
    EXPECT_THAT(selected(*menu), ElementsAre(2));
    EXPECT_THAT(clicks, ElementsAre(1, 2));

    menu->isClickRepeat(true);
    menu->setKeepSelection(false);
    tap(kSecond);
    EXPECT_THAT(selected(*menu), IsEmpty());
    // The second item's middle at x = 200 now lies outside the menu, so the next tap adds nothing.
    menu->setSize({100, 100});
    tap(kSecond);
    EXPECT_THAT(clicks, ElementsAre(1, 2, 2));
}

TEST_F(MenusTest, ALongPressRepeatsInPlaceOfTheClick)
{
    std::vector<int> held;
    // The delegate gets null when no item is held, recorded as 0. A short press brings two such
    // calls and still counts as a click.
    makeMenu<CCMenuSimple>()->setLongPress(
        MakeDelegate([&](MenuItem* item) { held.push_back(item ? item->tag() : 0); }));
    press(kFirst);
    seconds(0.3f);
    release();
    EXPECT_THAT(held, ElementsAre(0, 0));

    held.clear();
    press(kSecond);
    seconds(1);
    release();
    // At one call a frame, 37 calls in a second fit a wait of about 0.4 seconds before the first.
    // The final 0 reports the end of the press, and no click for item 2 follows.
    EXPECT_NEAR(std::ranges::count(held, 2), 37, 2);
    EXPECT_EQ(held.back(), 0);
    EXPECT_THAT(clicks, ElementsAre(1));
}

TEST_F(MenusTest, ClippedMenusTakeTouchesOnlyInsideTheirClipNode)
{
    Node& scene = stage();
    Node* clip = ui::node(scene, {.size = Size{120, 120}});
    auto* plain = makeMenu<CCMenuClip>();
    // Without a clip node this menu takes no touch. The other class, tested below, does the
    // opposite and takes the tap on its second item before it has one.
    tap(kFirst);
    EXPECT_THAT(clicks, IsEmpty());
    plain->setClipNode(clip);
    tap(kSecond);
    // A slide of 15 is given up and one of 14 still clicks; the second item at x = 200 lies
    // outside the clip, which ends at 120.
    slide(kFirst, 15);
    slide(kFirst, 14);
    EXPECT_THAT(clicks, ElementsAre(1));
    EXPECT_THAT(selected(*plain), IsEmpty());
    // Both menus lie in the same place, so the first has to go before the second is tested.
    plain->removeFromParent();

    auto* keeping = makeMenu<CCMenuSimpleWithClip>();
    tap(kSecond);
    keeping->setInScrollView(true);
    keeping->setClipNode(clip);
    tap(kSecond);
    tap(kFirst);
    tap(kFirst);
    EXPECT_THAT(clicks, ElementsAre(1, 2, 1, 1));
    EXPECT_THAT(selected(*keeping), ElementsAre(1));
}

TEST_F(MenusTest, SelectEffectReportsTheItemThatLosesTheSelection)
{
    auto* menu = makeMenu<CCMenuSelectEffect>();
    // Lost selections are noted as negative tags in the same list, which shows their order: -1
    // comes before 2, and the second tap on the same item adds nothing.
    menu->setDeselectCallback([this](MenuItem& item) { clicks.push_back(-item.tag()); });
    tap(kFirst);
    tap(kFirst);
    tap(kSecond);
    EXPECT_THAT(clicks, ElementsAre(1, -1, 2));
    EXPECT_THAT(selected(*menu), ElementsAre(2));
}

TEST_F(MenusTest, AMenuInAScrollViewIsServedAfterItAndInsideIt)
{
    Node& scene = stage();
    auto* view = ui::scroll(scene, ui::node(nullptr, {.size = Size{300, 120}}),
                            {.size = {120, 120}, .direction = ui::Direction::Horizontal, .priority = -500});
    auto* menu = makeMenu<CCMenuInScrollViewExt>(view);
    // One above the view's -500, so the view is served first and can take a drag for itself.
    EXPECT_EQ(engine::director().touches().priorityOf(*menu), -499);
    // The second item is outside the visible 120 of the view, so it cannot be tapped although it
    // exists.
    tap(kSecond);
    slide(kFirst, 15.5f);
    EXPECT_THAT(selected(*menu), IsEmpty());
    slide(kFirst, 15);
    EXPECT_THAT(clicks, ElementsAre(1));
    EXPECT_THAT(selected(*menu), ElementsAre(1));
}

TEST_F(MenusTest, AHandlerMayDestroyItsMenu)
{
    auto* menu = makeMenu<CCMenuSimple>();
    menu->setKeepSelection(false);
    // The stage alone holds the menu, so this destroys it in the middle of its own touch handling.
    // Neither the menu nor the item may be used after the callback returns.
    menu->childByTag<MenuItem>(1)->setCallback([menu] { menu->removeFromParent(); });
    frames();
    tap(kFirst);
    EXPECT_EQ(stage().childCount(), 0);
}

TEST_F(MenusTest, AnItemShowsOneMarkWhileSelected)
{
    auto* framed = CCMenuItemSimple::create();
    framed->setSize({80, 60});
    framed->selected();
    // Selecting twice must not stack a second mark. The mark is 20 wider and 18 higher than the
    // item and is removed again with the selection.
    framed->selected();
    ASSERT_EQ(framed->childCount(), 1);
    EXPECT_EQ(framed->childByTag(55555)->size(), Size(100, 78));
    framed->unselected();
    EXPECT_EQ(framed->childCount(), 0);

    auto* lit = CCMenuItemImageWithSelectEff::create(ui::kBtn1.normal, {}, {}, {});
    Node* effect = Node::create();
    lit->setSelectEff(effect, 3);
    lit->selected();
    lit->unselected();
    // This kind of item hides its effect and keeps it as a child, so the same node is shown at the
    // next selection.
    EXPECT_FALSE(effect->isVisible());
    lit->selected();
    EXPECT_TRUE(lit->childByTag(12010)->isVisible());
}

using ListsTest = EngineTest;

TEST_F(ListsTest, ATableNeverNamesARowThatHasGone)
{
    int count = 20;
    std::vector<int> touched;
    ui::table(stage(), {.size = {200, 100},
                        .rowSize = {200, 50},
                        .count = [&] { return count; },
                        .fill = [&](Node&, int index) { EXPECT_LT(index, count); },
                        .onTouch = [&](int index) { touched.push_back(index); }});
    // Rows count from the top, so in a view 100 high the lower half is row 1.
    tap({100, 25});
    // The count drops without the table being told. Row 1 may still be on show, but a tap on it
    // must not be reported, and the scroll must not fill a row beyond the new count.
    count = 1;
    tap({100, 25});
    drag({100, 10}, {100, 90});
    EXPECT_THAT(touched, ElementsAre(1));
}

TEST_F(ListsTest, ASwipeTurnsOnePageWhenItIsLongOrFast)
{
    Node& scene = stage();
    auto* view = scene.add(CCScrollViewExt::create({300, 100}, ui::node(nullptr, {.size = Size{900, 100}})));
    view->setDirection(ui::Direction::Horizontal);
    view->setPaged(true);
    EXPECT_EQ(view->pageCount(), 3);

    // The swipes build on one another, each from the page where the last one ended. A slow -50
    // springs back, while -70 or a quick -50 turns the page, and at either end the page stays.
    const struct {
        float distance;
        float seconds;
        int page;
    } swipes[] = {{70, 1, 0}, {-50, 1, 0}, {-70, 1, 1}, {-50, 0, 2}, {-70, 1, 2}, {70, 1, 1}};
    for (const auto& swipe : swipes) {
        press({150, 50});
        moveTo({150 + swipe.distance, 50});
        // The wait before letting go is what makes a swipe slow.
        seconds(swipe.seconds);
        release();
        seconds(0.4f);
        EXPECT_EQ(view->currentPage(), swipe.page);
        EXPECT_EQ(view->contentOffset().x, -300 * swipe.page);
    }
}

TEST_F(ListsTest, APagedViewReturnsToItsTopWhenItLeaves)
{
    Node& scene = stage();
    const engine::Ref view =
        scene.add(CCScrollViewExt::create({100, 100}, ui::node(nullptr, {.size = Size{100, 400}})));
    view->removeFromParent();
    // The offset is measured from the bottom, so the top of content 400 high in a view of 100 is
    // 100 - 400 = -300. The strong reference keeps the view readable after its removal.
    EXPECT_EQ(view->contentOffset(), Vec2(0, -300));
}

using QrCodeTest = EngineTest;

TEST_F(QrCodeTest, HasThreePixelModulesInAQuietZone)
{
    const std::string path = dataFolder() + "code.png";
    // 4000 letters are more than a QR code can hold; the call fails and leaves no file behind. A
    // folder that does not exist fails too.
    EXPECT_FALSE(CCQrenc().VXQrencMain(std::string(4000, 'a'), path));
    EXPECT_FALSE(engine::files::isFile(path));
    EXPECT_FALSE(CCQrenc().VXQrencMain("invite", dataFolder() + "no/folder.png"));

    ASSERT_TRUE(CCQrenc().VXQrencMain("invite", path));
    const auto picture = engine::Image::decode(*engine::files::readPath(path));
    ASSERT_TRUE(picture);
    // The smallest QR code has 21 modules a side. With 2 more at each edge that makes 25, and at 3
    // pixels each 75.
    EXPECT_EQ(picture->width(), 75);
    // Down the diagonal of the finder pattern.
    std::string diagonal;
    // The quiet zone ends at pixel 5. The finder's dark ring is pixels 6 to 8, its light ring 9 to
    // 11, and its dark core begins at 12, which reads as one dot, three marks, three dots and a
    // mark.
    for (int i = 5; i < 13; ++i)
        diagonal += picture->pixel(i, i) == engine::kBlack ? '#' : '.';
    EXPECT_EQ(diagonal, ".###...#");
}

} // namespace
