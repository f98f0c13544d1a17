#include "support/Sight.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCNodeClip.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Modal.h"
#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gamebase/GameComm.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

constexpr Color kCream = Color::fromRgb(0xf3e6c4);
constexpr Color kBrown = Color::fromRgb(0x5a3a1a);

template <class T>
T* at(Vec2 lowerLeft, T* node)
{
    node->setAnchor({0, 0});
    node->setPosition(lowerLeft);
    return node;
}

// An opaque picture, as a panel or a button's face is.
Sprite* picture(Size size, Color color)
{
    return at({},
              Sprite::create(make<Texture>(Image(static_cast<int>(size.width), static_cast<int>(size.height), color))));
}

Label* label(Node& parent, std::string_view text, Vec2 center, Color color = kBrown)
{
    Label* label = Label::create(text, 20, color);
    label->setPosition(center);
    parent.addChild(label);
    return label;
}

class Looking : public EngineTest {
protected:
    std::vector<std::string> findings()
    {
        std::vector<std::string> found;
        for (const SightFinding& finding : lookAt(window(), stage()).findings)
            found.push_back(finding.what);
        return found;
    }
};

} // namespace

TEST_F(Looking, FindsWhatAPlayerWouldCallWrong)
{
    // One window, as a dialog is.
    Node& screen = *stage().add(Node::create());
    screen.addChild(picture({1280, 720}, kCream));

    label(screen, "Pale", {100, 600}, kWhite);
    label(screen, "Dark", {100, 550});
    // A shadow as light as the panel does not carry a light text.
    auto* paleShadow = CCLableWithStroke::create("Pale shadow", GameComm::getFontName(), 20, kWhite, 1, kCream);
    paleShadow->setPosition({100, 500});
    screen.addChild(paleShadow);
    label(screen, "Left half", {300, 600});
    label(screen, "Right half", {340, 600});
    screen.addChild(at({1260, 400}, Label::create("Off the edge", 20, kBrown)));

    Sprite* panel = at({100, 300}, picture({180, 40}, kBrown));
    screen.addChild(panel);
    label(*panel, "A caption that is far too long", {90, 20}, kWhite);

    auto* close = MenuItemSprite::create(picture({60, 60}, kBrown), picture({60, 60}, kBrown));
    auto* menu = at({600, 300}, Menu::create({close}));
    screen.addChild(menu);
    close->setPosition({30, 30});
    screen.addChild(at({560, 260}, picture({200, 80}, kCream)));

    auto* clip = at({800, 100}, CCNodeClip::create());
    clip->setSize({100, 40});
    screen.addChild(clip);
    label(*clip, "Cut by the clip", {90, 20});

    frames();
    EXPECT_THAT(findings(), UnorderedElementsAre("low contrast: \"Pale\"", "low contrast: \"Pale shadow\"",
                                                 "overlap: \"Left half\" and \"Right half\"",
                                                 "outside the screen: \"Off the edge\"",
                                                 "outside its panel: \"A caption that is far too long\" on Sprite",
                                                 "covered: MenuItemSprite", "cut by its clip: \"Cut by the clip\""));
}

TEST_F(Looking, LooksOnlyAtWhatAPlayerSees)
{
    Node& screen = stage();
    screen.addChild(picture({1280, 720}, kCream));
    // A shadow is no overlap, and what reads on its shadow reads.
    auto* shadowed = CCLableWithStroke::create("Shadowed", 20, kBrown);
    shadowed->setPosition({200, 650});
    screen.addChild(shadowed);
    // A light text reads on a dark shadow that reads on the panel.
    auto* light = CCLableWithStroke::create("Light on its shadow", 20, Color{245, 242, 0});
    light->setPosition({200, 700});
    screen.addChild(light);
    // Hidden, transparent, or under a panel drawn after it.
    label(screen, "Hidden", {200, 600}, kWhite)->setVisible(false);
    label(screen, "Faded", {200, 560}, kWhite)->setOpacity(0);
    label(screen, "Under a panel", {200, 500}, kWhite);
    screen.addChild(at({100, 480}, picture({200, 40}, kBrown)));
    // A list cuts its rows where it scrolls.
    auto* list = at({400, 300}, ScrollView::create({200, 50}));
    list->setDirection(ScrollView::Direction::Vertical);
    screen.addChild(list);
    label(*list->container(), "Half a row", {100, 50});
    // What lies under an opened dialog's cover.
    label(screen, "Behind the cover", {700, 600}, kCream);
    auto* button = MenuItemSprite::create(picture({60, 60}, kBrown), picture({60, 60}, kBrown));
    auto* menu = at({700, 300}, Menu::create({button}));
    screen.addChild(menu);
    button->setPosition({30, 30});
    menu->addChild(at({-10, -10}, picture({80, 80}, kCream)));
    screen.addChild(ColorLayer::create(kBlack.withAlpha(100), {1280, 720}));
    label(screen, "On the dialog", {700, 400}, kWhite);
    // A name that a panel hides for the most part, and with it its shadow, which shows a pixel more.
    screen.addChild(at({850, 120}, picture({300, 60}, Color::fromRgb(0x5e574f))));
    auto* name = CCLableWithStroke::create("Matchmaker Rose", 20, Color{255, 230, 120});
    name->setPosition({1000, 150});
    screen.addChild(name);
    screen.addChild(at({695, 100}, picture({300, 100}, kCream)));
    // Half a pixel of a row at the edge of its list.
    screen.addChild(at({400, 150}, picture({200, 60}, kCream)));
    auto* rows = at({400, 150.5f}, ScrollView::create({200, 50}));
    rows->setDirection(ScrollView::Direction::Vertical);
    screen.addChild(rows);
    label(*rows->container(), "A sliver", {100, -8.5f}, kWhite);
    // A window drawn over a name of the map hides the part of it that its own text stands on.
    label(screen, "Beneath a window", {950, 620}, kBlack);
    screen.addChild(at({980, 570}, picture({250, 100}, kBrown)));
    label(screen, "590", {1015, 620}, kWhite);

    frames();
    EXPECT_THAT(findings(), IsEmpty());
}

TEST_F(Looking, SeesWordsCutByALineBreakAndTextTooSmallToRead)
{
    Node& screen = stage();
    screen.addChild(picture({1280, 720}, kCream));
    const auto boxed = [&](std::string_view text, Vec2 center, float width) {
        auto* made = Label::create(text, 20, kBrown, {.size = {width, 0}});
        made->setPosition(center);
        screen.addChild(made);
    };
    // A word too long for its box breaks inside; words break at their blanks and line feeds, CJK anywhere.
    boxed("Unbreakable", {150, 650}, 60);
    boxed("Two words here", {400, 650}, 60);
    boxed("Line\nfeed", {800, 650}, 300);
    boxed("\xe5\xa4\xa9\xe5\x9c\xb0\xe7\x8e\x84\xe9\xbb\x84\xe5\xae\x87\xe5\xae\x99\xe6\xb4\xaa\xe8\x8d\x92",
          {1000, 650}, 60);
    // A rich text wraps between its pieces as a label does between its characters.
    auto* rich = at({100, 300}, CCRichText::create("{c #800000}Starlight{/c}", {40, 0}, 1, "", 20, kBrown));
    screen.addChild(rich);
    auto* words = at({300, 300}, CCRichText::create("Dust {c #800000}on the{/c} road", {70, 0}, 1, "", 20, kBrown));
    screen.addChild(words);
    // Smaller than 12 pixels, by its size or by the scale of what holds it.
    auto* tiny = Label::create("Tiny", 11, kBrown);
    tiny->setPosition({600, 200});
    screen.addChild(tiny);
    auto* shrunk = at({800, 200}, Node::create());
    shrunk->setScale(0.5f);
    screen.addChild(shrunk);
    label(*shrunk, "Shrunk", {0, 0});
    label(screen, "Twelve", {1000, 200})->setFontSize(12);

    frames();
    EXPECT_THAT(findings(), UnorderedElementsAre("word cut by a line break: \"Unbreakable\"",
                                                 "word cut by a line break: \"Starlight\"", "small text: \"Tiny\"",
                                                 "small text: \"Shrunk\""));
}

// A window with a close button at its top-right corner, as a large dialog has.
MenuItemSprite* windowWithClose(Node& stage, Vec2 corner)
{
    auto* window = engine::make<ui::Modal>(ui::Level{1});
    stage.addChild(window);
    window->addChild(at({corner.x - 400, corner.y - 300}, picture({400, 300}, kCream)));
    auto* close = MenuItemSprite::create(picture({56, 56}, kBrown), picture({56, 56}, kBrown));
    window->addChild(at({corner.x - 28, corner.y - 28}, Menu::create({close})));
    close->setPosition({28, 28});
    return close;
}

TEST_F(Looking, SeesAButtonThatSomethingOfTheSceneDrawnOverItsWindowCovers)
{
    windowWithClose(stage(), {1000, 600});
    // A strip of the scene's own, not a dialog, laid over the window's top after it.
    Node& bar = *stage().add(Node::create());
    bar.addChild(at({300, 560}, picture({760, 60}, kBrown)));

    frames();
    EXPECT_THAT(findings(), UnorderedElementsAre("covered: MenuItemSprite"));
}

TEST_F(Looking, LeavesAloneWhatADialogOpenedOverAWindowCovers)
{
    windowWithClose(stage(), {1000, 600});
    windowWithClose(stage(), {450, 400});
    // A popup opened over the one, without a cover of its own, and a list that drops down over the other and takes the
    // touches over it.
    auto* popup = engine::make<ui::Modal>(ui::Level{2});
    stage().addChild(popup);
    popup->addChild(at({700, 300}, picture({400, 400}, kBrown)));
    auto* list = at({380, 300}, Layer::create());
    list->setSize({120, 150});
    list->setTouchEnabled(true);
    stage().addChild(list);
    list->addChild(picture({120, 150}, kBrown));

    frames();
    EXPECT_THAT(findings(), IsEmpty());
}

TEST(Contrast, FollowsTheWcagRatio)
{
    EXPECT_NEAR(contrastRatio(kWhite, kBlack), 21, 0.01);
    EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21, 0.01);
    EXPECT_NEAR(contrastRatio(kCream, kCream), 1, 0.01);
    EXPECT_NEAR(contrastRatio(kWhite, Color::fromRgb(0x767676)), 4.54, 0.01);
}
