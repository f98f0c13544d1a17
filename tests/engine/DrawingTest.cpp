/*
 * Draws small scenes and checks the pixels, mostly as sketches: one letter per pixel, top row
 * first, while nodes are placed with y counting up from the lower left. The helpers build a scene
 * out of blocks, sprites and groups, and a capture or sketchOf turns it into an image to compare.
 * Children added later paint over earlier ones, so the order in a group is part of each
 * expectation. Batching is checked by counting draw calls instead of looking at pixels.
 */
#include "engine/CharMapLabel.h"
#include "engine/ClippingNode.h"
#include "engine/ColorLayer.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "support/PixelTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

using Drawing = PixelTest;

template <class T>
T* at(Vec2 lowerLeft, T* node)
{
    node->setAnchor({0, 0});
    node->setPosition(lowerLeft);
    return node;
}

Sprite* spriteOf(const Image& image)
{
    return at({}, Sprite::create(make<Texture>(image)));
}

Node* block(const Rect& area, Color color = kWhite)
{
    return at(area.origin(), ColorLayer::create(color, area.size()));
}

// The default argument is evaluated anew at each call, so groups made without a parent do not
// share one.
Node* group(std::initializer_list<Node*> children, Node* parent = Node::create())
{
    for (Node* child : children)
        parent->addChild(child);
    return parent;
}

class Scissor : public Node {
public:
    explicit Scissor(const Rect& area) : area_(area) {}

    void visit(Renderer& renderer, const Transform& parentToWorld) override
    {
        // The area reaches the renderer as it stands, without parentToWorld, so it is in the
        // renderer's coordinates and not the parent's.
        renderer.pushScissor(area_);
        Node::visit(renderer, parentToWorld);
        renderer.popScissor();
    }

private:
    Rect area_;
};

int drawCallsOf(Node& node)
{
    Renderer renderer({1280, 720});
    node.visit(renderer, {});
    return renderer.drawCalls();
}

} // namespace

TEST_F(Drawing, BlendModesOpacityTintAndGrey)
{
    // Alpha 128 is about 0.502, and the backdrop is 100 in each channel. Plain red is 200 * 0.502
    // + 100 * 0.498 = 150. Opacity 128 halves the alpha again, giving 125. Additive keeps the
    // whole backdrop: 100 + 100 = 200. Multiply gives 100 * 100 / 255 + 50 = 89.
    const std::string halfOrange = writePicture("half.png", Image(2, 2, {200, 100, 0, 128}));
    const struct {
        std::function<void(Sprite&)> style;
        Color expected;
    } cases[] = {
        {[](Sprite&) {}, {150, 100, 50}},
        {[](Sprite& s) { s.setOpacity(128); }, {125, 100, 75}},
        {[](Sprite& s) { s.setColor(kGreen); }, {50, 100, 50}},
        {[](Sprite& s) { s.setGrey(true); }, {109, 109, 109}},
        {[](Sprite& s) { s.setBlend(Blend::Additive); }, {200, 150, 100}},
        {[](Sprite& s) { s.setBlend(Blend::Multiply); }, {89, 70, 50}},
        {[](Sprite& s) { s.setBlend(Blend::Screen); }, {161, 130, 100}},
    };
    for (const auto& [style, expected] : cases) {
        auto* sprite = at({}, Sprite::create(halfOrange));
        style(*sprite);
        const Image drawn = window().capture(*group({block({0, 0, 2, 2}, {100, 100, 100}), sprite}), {2, 2});
        EXPECT_TRUE(isNear(drawn.pixel(0, 0), expected)) << "for red " << +expected.r;
    }
}

TEST_F(Drawing, ARectangleBeyondARepeatingTextureTilesIt)
{
    auto* sprite = spriteOf(sketch({"RG", "BW"}));
    sprite->texture()->setRepeats(true);
    // Rows -1, 0 and 1 of a two-row picture are BW, RG and BW again, and four columns repeat each
    // row twice.
    sprite->setTextureRect({0, -1, 4, 3});
    EXPECT_THAT(sketchOf(*sprite, {4, 3}), ElementsAre("BWBW", "RGRG", "BWBW"));
}

TEST_F(Drawing, ANineSliceStretchesOnlyItsMiddle)
{
    const std::string path = writePicture("nine.png", sketch({"KRGBB", "KGWGG", "KYGRR"}));
    // The last rectangle cuts off the K column, leaving RGBB, GWGG and YGRR. The insets are a
    // rectangle inside that: its one-pixel middle leaves 1 column on the left and 2 on the right.
    // At width 7 the middle therefore grows to 7 - 1 - 2 = 4 columns.
    auto* panel = at({}, NineSlice::create(path, {7, 5}, {1, 1, 1, 1}, {1, 0, 4, 3}));
    EXPECT_THAT(sketchOf(*panel, {8, 5}), ElementsAre("RGGGGBB.", "GWWWWGG.", "GWWWWGG.", "GWWWWGG.", "YGGGGRR."));

    // A middle 5 high reaches past the 3 rows there are; it counts as those 3, with no rows left
    // above or below.
    panel->setCapInsets({1, 0, 1, 5});
    panel->setSize({5, 3});
    EXPECT_THAT(sketchOf(*panel, {5, 3}), ElementsAre("RGGBB", "GWWGG", "YGGRR"));
}

TEST_F(Drawing, ANineSliceSmallerThanItsCornersShrinksThem)
{
    // At 8 pixels a letter, two corners side by side need 16, but the panel has 8. They shrink to
    // 4 each and the white middle disappears.
    const std::string path = writePicture("nine.png", sketch({"RWG", "WWW", "BWY"}, 8));
    EXPECT_THAT(sketchOf(*at({}, NineSlice::create(path, {8, 8})), {12, 8}, 4), ElementsAre("RG.", "BY."));
}

TEST_F(Drawing, AProgressBarRevealsItsPictureFromTheMidpoint)
{
    auto* bar = at({}, ProgressBar::create(writePicture("bar.png", sketch({"RGBY", "WWWW"})), 50));
    EXPECT_THAT(sketchOf(*bar, {4, 2}), ElementsAre("RG..", "WW.."));
    bar->setMidpoint({1, 0});
    EXPECT_THAT(sketchOf(*bar, {4, 2}), ElementsAre("..BY", "..WW"));
    bar->setChangeRate({0, 1});
    EXPECT_THAT(sketchOf(*bar, {4, 2}), ElementsAre("....", "WWWW"));
}

TEST_F(Drawing, ScissorsNestAndEnd)
{
    // The inner area shares only columns 2 and 3 of row 1 with the outer one. The blue block lies
    // outside both and is drawn last, so it would vanish if a scissor were still in force.
    Node* inner = group({block({0, 0, 9, 9}, kRed)}, make<Scissor>(Rect{2, 1, 9, 1}));
    Node* outer = group({block({0, 0, 9, 9}), inner}, make<Scissor>(Rect{1, 0, 3, 2}));
    EXPECT_THAT(sketchOf(*group({outer, block({4, 2, 1, 1}, kBlue)}), {5, 3}), ElementsAre("....B", ".WRR.", ".WWW."));
}

TEST_F(Drawing, StencilsNestInvertAndLeaveNothingBehind)
{
    const auto clipped = [](const Rect& stencil, bool inverted, std::initializer_list<Node*> content) {
        return group(content, ClippingNode::create(block(stencil, kYellow), {.inverted = inverted}));
    };
    const Rect all{0, 0, 6, 3};
    // The inverted inner stencil punches out the centre cell, and the outer one limits the red to
    // 3 by 3.
    Node* ring = clipped({0, 0, 3, 3}, false, {clipped({1, 1, 1, 1}, true, {block(all, kRed)})});
    Node* dot = clipped({4, 2, 1, 1}, false, {block(all, kGreen)});
    EXPECT_THAT(sketchOf(*group({ring, dot, block({5, 0, 1, 1})}), all.size()),
                ElementsAre("RRR.G.", "R.R...", "RRR..W"));
}

TEST_F(Drawing, AnAlphaThresholdBelowOneLeavesOutTheStencilsClearPixels)
{
    // At threshold 1 the clear middle pixel still counts as stencil, so inverting leaves only
    // column 3. At 0.5 it drops out and column 1 shows too.
    auto* clip = ClippingNode::create(spriteOf(sketch({"W.W"})), {.inverted = true, .alphaThreshold = 1});
    clip->addChild(block({0, 0, 4, 1}, kRed));
    EXPECT_THAT(sketchOf(*clip, {4, 1}), ElementsAre("...R"));
    clip->setOptions({.inverted = true, .alphaThreshold = 0.5f});
    EXPECT_THAT(sketchOf(*clip, {4, 1}), ElementsAre(".R.R"));
}

TEST_F(Drawing, AConcavePolygonClipsAndALineCoversOneRow)
{
    auto* shape = DrawNode::create();
    // The outline is a U; filling it as if it were convex would close the notch in columns 1 and
    // 2.
    shape->addPolygon({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 3}, {4, 3}, {4, 0}}, kWhite);
    auto* line = DrawNode::create();
    // A y of 3.5 is the centre of the row from 3 to 4, so the line does not spill into a
    // neighbour.
    line->addLine({1, 3.5}, {3, 3.5}, kRed);
    Node* clip = group({block({0, 0, 9, 9}, kBlue)}, ClippingNode::create(shape));
    EXPECT_THAT(sketchOf(*group({clip, line}), {4, 4}), ElementsAre(".RR.", "B..B", "B..B", "BBBB"));
}

TEST_F(Drawing, ARenderTextureKeepsTheMomentUprightEvenBeforeThereIsAWindow)
{
    auto* source = at({1, 0}, spriteOf(sketch({"RG", "B."})));
    auto* copy = at({}, Sprite::create(Texture::renderedFrom(*source, {3, 2})));
    // Moving the source after the copy was made must not change the copy.
    source->setPosition({});
    EXPECT_THAT(sketchOf(*group({block({0, 0, 3, 2}), copy}), {3, 2}), ElementsAre("WRG", "WBW"));
}

TEST_F(Drawing, ACharacterMapLabelPicksCells)
{
    // The cells count from the digit 0, row by row: R, G, B, Y. The x has no cell, yet keeps its
    // place in the width.
    auto* label = CharMapLabel::create("20x3", writePicture("digits.png", sketch({"RG", "BY"})), {1, 1});
    EXPECT_EQ(label->size(), Size(4, 1));
    EXPECT_THAT(sketchOf(*label, {4, 1}), ElementsAre("BR.Y"));
}

TEST_F(Drawing, TextIsUprightInItsColourAndInsideItsBox)
{
    auto* label = at({10, 10}, Label::create("T", 60, kGreen));
    const Image drawn = window().capture(*label, {100, 100});
    std::vector<int> inkPerRow;
    for (int y = 0; y < 100; ++y) {
        int ink = 0;
        for (int x = 0; x < 100; ++x) {
            ink += drawn.pixel(x, y) == kGreen;
            // Image rows count down and node coordinates up, so the centre of image row y lies at
            // 99.5 - y.
            ASSERT_TRUE(drawn.pixel(x, y) == kBlack || label->box().contains({x + 0.5, 99.5 - y}));
        }
        if (ink > 0)
            inkPerRow.push_back(ink);
    }
    // Stops the test before front() and back() could be called on an empty list.
    ASSERT_NEAR(inkPerRow.size(), 43, 3);
    EXPECT_GT(inkPerRow.front(), 25) << "the bar";
    EXPECT_LT(inkPerRow.back(), 8) << "the stem";
}

TEST_F(Drawing, OnlyNewGlyphsAreUploaded)
{
    auto* label = at({}, Label::create("0123456789", 20));
    window().capture(*label, {200, 30});
    const int uploads = window().textureUploads();

    label->setText("9876");
    window().capture(*label, {200, 30});
    EXPECT_EQ(window().textureUploads(), uploads);

    label->setText("■");
    EXPECT_EQ(window().capture(*label, {200, 24}).pixel(static_cast<int>(label->width() / 2), 12), kWhite);
    EXPECT_EQ(window().textureUploads(), uploads + 1);
}

TEST_F(Drawing, NeighboursOfOneTextureAreOneDrawCall)
{
    const std::string sheet = writePicture("sheet.png", Image(100, 10, kRed));
    Node* sprites = Node::create();
    for (int i = 0; i < 1000; ++i) {
        // The opacity runs from 1 to 255 and is never 0, so no sprite is left out of the count for
        // being invisible.
        auto* sprite = sprites->add(at({i, i % 700}, Sprite::create(sheet, Rect{i % 10 * 10, 0, 10, 10})));
        sprite->setOpacity(i % 255 + 1);
        // What is off screen does not part them.
        sprites->addChild(block({1280, 0, 10, 10}));
    }
    EXPECT_EQ(drawCallsOf(*sprites), 1);

    Node* labels = Node::create();
    for (int i = 0; i < 200; ++i)
        labels->addChild(at({i, 3 * i}, Label::create(fmt::format("第{}行 line", i), 22, {i, 0, 0})));
    EXPECT_EQ(drawCallsOf(*labels), 1);
}

TEST_F(Drawing, TheRunningSceneIsSavedAtTheDesignSize)
{
    stage().addChild(block({0, 0, 10, 10}, kRed));
    window().drawFrame();
    EXPECT_EQ(window().drawCalls(), 1);

    // The block sits at the bottom of the scene; a screenshot saved upside down would put it far
    // above the 20 by 20 pixels looked at.
    auto* saved = at({}, Sprite::create(writePicture("shot.png", window().screenshot())));
    EXPECT_EQ(saved->size(), Size(1280, 720));
    EXPECT_THAT(sketchOf(*saved, {20, 20}, 10), ElementsAre("..", "R."));
}
