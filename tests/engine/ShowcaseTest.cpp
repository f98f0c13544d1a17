// One scene with every kind of node. It leaves "showcase.png" beside the test executable, to be looked at.

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/CharMapLabel.h"
#include "engine/ClippingNode.h"
#include "engine/ColorLayer.h"
#include "engine/DrawNode.h"
#include "engine/EditBox.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/Texture.h"
#include "particles/ParticleEffect.h"
#include "skeleton/Skeleton.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

// Cells are laid out 252 by 176 apart, which leaves 12 points between neighbours.
constexpr Size kCell{240, 164};
constexpr int kColumns = 5;
constexpr const char* kFigure = "npc/npc_1003/npc_1003.plist";
constexpr const char* kCoin = "comm/coin.png";
constexpr const char* kButton = "commBtn/btn3_n.png";
constexpr const char* kPressedButton = "commBtn/btn3_s.png";

// Puts a node that many points from the middle of its cell.
template <class T>
T* put(Node& cell, T* node, Vec2 offset = {})
{
    // Nodes placed by their corner, such as the scroll view and the table, need an offset of minus
    // half their size to sit in the middle.
    cell.add(node)->setPosition(cell.center() + offset);
    return node;
}

Sprite* portrait()
{
    auto* sprite = Sprite::create("npc/npc_1003/head.png");
    sprite->setScale(0.6f);
    return sprite;
}

void sprites(Node& cell)
{
    put(cell, portrait(), {-75, 0})->setRotation(20);
    put(cell, portrait())->setGrey(true);
    put(cell, portrait(), {75, 0})->setFlippedY(true);
}

void blending(Node& cell)
{
    // The strip reaches from 50 below the middle up to the middle, so its top edge runs behind the
    // portraits and each blend shows on two backgrounds.
    put(cell, ColorLayer::create({40, 90, 200}, {220, 50}), {-110, -50});
    put(cell, portrait(), {-75, 0})->setOpacity(128);
    put(cell, portrait())->setBlend(Blend::Additive);
    put(cell, portrait(), {75, 0})->setBlend(Blend::Multiply);
}

void animation(Node& cell)
{
    // The sheet has to be loaded before its frames can be asked for.
    frameCache().loadSheet(kFigure);
    put(cell, Sprite::create())->runAction(act::repeatForever(act::animate(frameCache().framesOfSheet(kFigure), 0.1f)));
}

void batch(Node& cell)
{
    // The coins share the batch's own texture. Their places follow a parabola, from (-90, 36)
    // through (0, 0) to (90, 36).
    auto* coins = put(cell, SpriteBatch::create(kCoin));
    for (int i = -3; i <= 3; ++i)
        coins->add(Sprite::create(coins->texture()))->setPosition({i * 30, i * i * 4});
}

void repeating(Node& cell)
{
    put(cell, Sprite::create("comm/red.png", Rect{0, 0, 198, 108}))->texture()->setRepeats(true);
}

void labels(Node& cell)
{
    put(cell, Label::create("Sphinx 汉字 123", 28, kYellow), {0, 40});
    put(cell, Label::create("Quick brown fox, 十四号字", 14));
    put(cell, Label::create("Turned", 20, kOrange), {0, -40})->setRotation(-12);
}

void wrapping(Node& cell)
{
    // The text holds no line breaks, so any second line comes from wrapping at the width of 210.
    put(cell, Label::create("Words wrap at blanks and sit in the middle. 中文在任何两个字之间都可以换行。", 18, kWhite,
                            {.size = {210, 0}, .align = Align::Center}));
}

void digits(Node& cell)
{
    put(cell, CharMapLabel::create("9876543210", "shop/goldn.png", {14, 25}))->setAnchor(kAnchorCenter);
}

void nineSlices(Node& cell)
{
    put(cell, NineSlice::create("commFrame/bg_info.png", {210, 116}, {16, 16, 16, 16}));
    put(cell, NineSlice::create(kButton, {170, 60}));
}

void bars(Node& cell)
{
    // Takes 0.2 seconds, so the bar has reached 70 when the picture is taken after 0.4.
    put(cell, ProgressBar::create(kButton), {0, 25})->runAction(act::progressTo(0.2f, 70));
    put(cell, ProgressBar::create(kButton, 40), {0, -25})->setMidpoint({1, 0});
}

// Ten corners, 36 degrees apart, with sine for x and cosine for y, so they start at the top, (0,
// 60), and go clockwise. Radii alternate between 60 and 26, which makes the polygon concave.
DrawNode* star(Color color)
{
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i)
        corners.push_back(Vec2{std::sin(i * kPi / 5), std::cos(i * kPi / 5)} * (i % 2 ? 26 : 60));
    auto* shape = DrawNode::create();
    shape->addPolygon(corners, color);
    return shape;
}

void shapes(Node& cell)
{
    // The star's lowest points are at about -48.5, so the line at -55 passes just beneath it.
    put(cell, star(kOrange))->addLine({-100, -55}, {100, -55}, kWhite, 2);
}

void stencils(Node& cell)
{
    // The portrait is drawn inside the star, at full size in place of portrait()'s 0.6. Below, the
    // inverted stencil leaves out the coin's shape instead.
    put(cell, ClippingNode::create(star(kWhite)), {-55, 0})->add(portrait())->setScale(1);
    put(cell, ClippingNode::create(Sprite::create(kCoin), {.inverted = true, .alphaThreshold = 0.5f}), {60, 0})
        ->add(portrait());
}

void renderTexture(Node& cell)
{
    auto* source = Node::create();
    // The size must be set before the puts, which take the centre from it. The source never joins
    // the scene and serves only to be drawn into the texture.
    source->setSize({150, 100});
    put(*source, NineSlice::create(kButton, source->size()));
    put(*source, Label::create("Upright", 30, kBlack));
    put(cell, Sprite::create(Texture::renderedFrom(*source, source->size())))->setSkew({15, 0});
}

void menu(Node& cell)
{
    auto* picture = MenuItemImage::create(kButton, kPressedButton);
    auto* toggle = MenuItemToggle::create({MenuItemLabel::create("On"), MenuItemLabel::create("Off")});
    // Items are placed from the menu's own origin, which put moves to the middle of the cell.
    picture->setY(25);
    toggle->setY(-25);
    put(cell, Menu::create({picture, toggle}));
}

void controls(Node& cell)
{
    put(cell, ControlButton::create(NineSlice::create(kButton), Label::create("Button", 20, kBlack)), {0, 28})
        ->setPreferredSize({160, 46});
    put(cell, EditBox::create({200, 36}, NineSlice::create("commFrame/input.png")), {0, -28})->setText("Edit box");
}

void scrolling(Node& cell)
{
    auto* view = put(cell, ScrollView::create({180, 100}), {-90, -50});
    view->addChild(Sprite::create("comm/bg.jpg"));
    view->setContentOffset({-800, -420});
}

// Being a node as well as a data source, it can be added to the cell, so the tree keeps it alive
// for the table that asks it for rows.
class Rows : public Node, public TableViewDataSource {
    int numberOfCellsInTableView(TableView&) override { return 20; }
    Size tableCellSizeForIndex(TableView&, int) override { return {180, 30}; }

    TableViewCell* tableCellAtIndex(TableView&, int index) override
    {
        auto* row = TableViewCell::create();
        // The middle of a row of 180 by 30.
        row->add(Label::create(fmt::format("Row {}", index), 22))->setPosition({90, 15});
        return row;
    }
};

void table(Node& cell)
{
    // The window is 106 high and the rows are 30, so three whole rows and part of a fourth fit.
    put(cell, TableView::create(cell.add(make<Rows>()), {180, 106}), {-90, -53})->reloadData();
}

void emitter(Node& cell)
{
    put(cell, ParticleEmitter::create("Particles/roleLight.plist"));
}

void effect(Node& cell)
{
    put(cell, ParticleEffect::create("NewParticles/ride_trail.p"));
}

void skeleton(Node& cell)
{
    put(cell, Skeleton::create("ride/jinyu/right.json", "ride/jinyu/right.atlas"), {0, -30})->play("animation", true);
}

// The order here is the order of the cells, from the top left, row by row. Twenty entries fill
// four rows of five; a twenty-first would get y = 542 - 4 * 176 = -162, below the picture.
constexpr std::pair<const char*, void (*)(Node&)> kExhibits[] = {
    {"sprites", sprites},   {"blending", blending},   {"animation", animation},
    {"batch", batch},       {"repeating", repeating}, {"labels", labels},
    {"wrapping", wrapping}, {"digits", digits},       {"nine-slices", nineSlices},
    {"bars", bars},         {"shapes", shapes},       {"stencils", stencils},
    {"menu", menu},         {"controls", controls},   {"render texture", renderTexture},
    {"scroll", scrolling},  {"table", table},         {"emitter", emitter},
    {"effect", effect},     {"skeleton", skeleton},
};

// Both the fill of a cell and the colour that inkIn takes for empty, so the two must stay the
// same.
constexpr Color kCellColor{30, 34, 44};

// Places a cell and its caption. Index 7 is column 2 of row 1, at (520, 366). The caption belongs
// to the scene, not the cell, and hangs by its top left corner just under the cell's upper edge.
Node& addCell(Node& scene, int index, const char* caption)
{
    auto* cell = scene.add(ColorLayer::create(kCellColor, kCell));
    cell->setPosition({16 + index % kColumns * 252, 542 - index / kColumns * 176});
    auto* label = scene.add(Label::create(caption, 13, kGray));
    label->setAnchor({0, 1});
    label->setPosition(cell->position() + Vec2{5, kCell.height - 2});
    return *cell;
}

// The pixels of a cell, below its caption, that are not its background.
int inkIn(const Image& shot, const Rect& cell)
{
    int ink = 0;
    // Looks at every second pixel both ways and stops 20 short of the top, so the caption does not
    // count as ink. Image rows run down while y runs up, so in a picture 720 high y = 14 is row
    // 705.
    for (int y = cell.y; y < cell.top() - 20; y += 2)
        for (int x = cell.x; x < cell.right(); x += 2)
            ink += shot.pixel(x, shot.height() - 1 - y) != kCellColor;
    return ink;
}

using Showcase = EngineTest;

} // namespace

TEST_F(Showcase, EveryKindOfNodeDraws)
{
    Node& scene = stage();
    // Added first, so it lies behind the cells.
    scene.add(Sprite::create("comm/bg.jpg"))->setPosition(scene.center());
    std::vector<std::pair<const char*, Rect>> cells;
    for (const auto& [caption, build] : kExhibits) {
        Node& cell = addCell(scene, static_cast<int>(cells.size()), caption);
        build(cell);
        cells.emplace_back(caption, cell.box());
    }
    // Gives particles time to appear and the timed actions time to run.
    seconds(0.4f);

    const Image shot = screenshot();
    // Saved before the cells are checked, so there is a picture to look at when one of them fails.
    EXPECT_TRUE(shot.savePng(executableFolder() + "showcase.png"));
    // More than 40 of the 8640 sampled points must differ from the background, and the caption
    // names a cell that stays empty.
    for (const auto& [caption, box] : cells)
        EXPECT_GT(inkIn(shot, box), 40) << caption;
    // Asked last, when all the exhibits have been built and drawn.
    EXPECT_THAT(files::missing(), testing::IsEmpty());
}
