/*
 * Assembles small decorative nodes from a few pictures: star rows, layered sprites, lines, frames,
 * backgrounds, bars and a window title. Each create makes the node and has it build its children
 * once; CCStar alone can be rebuilt later, through setCount. Sizes mostly come from the pictures,
 * so a step that sets the node's size comes before the steps that place children by it.
 */
#include "ControlExt/Decorations.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "engine/TextureCache.h"

#include <algorithm>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Counts come from the server.
constexpr int kMostStarsDrawn = 100;

constexpr std::string_view kFrameCorner = "team/bk.png";
constexpr float kFrameEdge = 5;

constexpr Size kInfoSource{221, 341};
constexpr float kInfoFoot = 50;
constexpr float kInfoMaxHeight = 470;

constexpr float kIconScale = 0.681f;

} // namespace

CCStar::~CCStar()
{
    engine::textureCache().remove(picture_);
}

CCStar* CCStar::create(int count, std::string_view picture)
{
    auto* row = engine::make<CCStar>();
    // Needed before setCount, which measures and draws with it; the destructor uses it again to
    // drop the texture from the cache.
    row->picture_ = picture;
    row->setCount(count);
    return row;
}

bool CCStar::setCount(int count)
{
    // An unchanged count skips the rebuild, and the result tells the caller whether the row, and
    // with it perhaps its size, has changed.
    if (count == count_)
        return false;
    count_ = count;
    removeAllChildren();

    // count_ keeps the number as given and only the drawing is limited: 150 draws 100 stars, and a
    // negative count draws none and gives a width of 0.
    const int drawn = std::clamp(count, 0, kMostStarsDrawn);
    const Size star = ui::pictureSize(picture_);
    setSize({star.width * static_cast<float>(drawn), star.height});
    // Without a batch the row still has its size, just no stars.
    if (auto* batch = add(engine::SpriteBatch::create(picture_))) {
        batch->setSize(size());
        for (int i = 0; i < drawn; ++i)
            ui::sprite(batch, picture_, {.at = {star.width * static_cast<float>(i), 0}, .anchor = ui::kBottomLeft});
    }
    return true;
}

CCCombinationSprite* CCCombinationSprite::create(std::string_view background, std::string_view picture)
{
    auto* sprite = engine::make<CCCombinationSprite>();
    sprite->setPicture(background);
    ui::sprite(sprite, picture, {.at = ui::kCentered});
    return sprite;
}

CCCombinationSprite* CCCombinationSprite::create(std::string_view background, std::string_view picture, Size size)
{
    auto* sprite = engine::make<CCCombinationSprite>();
    // Here the caller sets the size and the background is fitted to it; in the other two overloads
    // the node takes the background picture's size.
    sprite->setSize(size);
    ui::cover(*sprite, background, {40, 0, 6, size.height});
    ui::sprite(sprite, picture, {.at = ui::kCentered});
    return sprite;
}

CCCombinationSprite* CCCombinationSprite::create(std::string_view background, std::string_view text,
                                                 engine::Color color, float fontSize)
{
    auto* sprite = engine::make<CCCombinationSprite>();
    sprite->setPicture(background);
    ui::label(sprite, text, {.size = fontSize, .color = color, .at = ui::kCentered});
    return sprite;
}

CCCombExtSprite* CCCombExtSprite::create(std::string_view background, std::string_view icon)
{
    auto* cell = engine::make<CCCombExtSprite>();
    cell->initSprite(background, icon);
    return cell;
}

void CCCombExtSprite::initSprite(std::string_view background, std::string_view icon)
{
    setSize({50, 50});
    ui::panel(this, background, {.size = size(), .source = {0, 0, 45, 45}, .at = ui::kCentered});
    // The icon keeps its shape: a cell-sized box scaled from the cell's lower-left corner, the picture at the box's
    // lower-left corner.
    auto* picture = ui::sprite(this, icon, {.scale = kIconScale});
    picture->setSize(size());
    // The scaled box is 50 * 0.681 = 34.05 wide, so its centre lies at 17.025.
    picture->setPosition({width() * kIconScale / 2, height() * kIconScale / 2});
}

CCLine* CCLine::create(std::string_view picture, float length, bool vertical)
{
    auto* line = engine::make<CCLine>();
    line->initLine(picture, length, vertical);
    return line;
}

void CCLine::initLine(std::string_view picture, float length, bool vertical)
{
    // Without a picture there is no size to divide by below, so the line stays empty.
    if (!setPicture(picture))
        return;
    setCapInsets(vertical ? Rect{0, 0, width(), 3} : Rect{0, 0, 3, height()});
    // A line at least as long as its picture is stretched between caps of 3. A shorter one is
    // scaled instead, so its size stays that of the picture: 20 from a picture of 80 is a scale of
    // 0.25.
    if (length >= (vertical ? height() : width()))
        setSize(vertical ? Size{width(), length} : Size{length, height()});
    else if (vertical)
        setScaleY(length / height());
    else
        setScaleX(length / width());
}

CommFrameItem* CommFrameItem::create(Size size)
{
    auto* frame = engine::make<CommFrameItem>();
    frame->initItem(size);
    return frame;
}

void CommFrameItem::initItem(Size size)
{
    setSize(size);
    // The picture is the lower right corner.
    for (const Vec2 corner : {ui::kBottomLeft, ui::kBottomRight, ui::kTopLeft, ui::kTopRight}) {
        // Corners have coordinates 0 or 1, which serve as position factor, anchor and flip test at
        // once. The top left one, 0 and 1, is mirrored both ways, and the equal anchor keeps each
        // picture inside the frame.
        ui::sprite(this, kFrameCorner,
                   {.flipX = corner.x == 0,
                    .flipY = corner.y == 1,
                    .at = {corner.x * width(), corner.y * height()},
                    .anchor = corner});
    }

    // What the corner pictures leave free: a frame 400 wide with corners of 90 has strips of 220.
    const Size between = size - ui::pictureSize(kFrameCorner) * 2;
    // Strips are placed by their middle, so half their thickness from the border puts them flush
    // with it.
    for (const float x : {kFrameEdge / 2, width() - kFrameEdge / 2}) {
        ui::panel(this, kFrameCorner,
                  {.size = {kFrameEdge, between.height}, .source = {85, 0, kFrameEdge, 30}, .at = {x, height() / 2}});
    }
    for (const float y : {kFrameEdge / 2, height() - kFrameEdge / 2}) {
        ui::panel(this, kFrameCorner,
                  {.size = {between.width, kFrameEdge}, .source = {0, 85, 30, kFrameEdge}, .at = {width() / 2, y}});
    }
}

CCInfoBg* CCInfoBg::create(std::string_view picture, float width, float height)
{
    auto* background = engine::make<CCInfoBg>();
    background->init(picture, width, height);
    return background;
}

void CCInfoBg::init(std::string_view picture, float width, float height)
{
    // 341 - 50 = 291 is where the foot begins in the source, and 341 + 50 = 391 is the height
    // limit for building with that foot.
    constexpr float kFootTop = kInfoSource.height - kInfoFoot;
    constexpr float kTallestWithFoot = kInfoSource.height + kInfoFoot;

    setSize({width, height});
    if (width >= kInfoSource.width) {
        // The upper part is cut to length and the foot kept whole: a height of 200 takes source
        // rows 0 to 150, placed at y 50, and rows 291 to 341, placed at 0.
        addPiece(picture, {0, 0, kInfoSource.width, height - kInfoFoot}, {0, kInfoFoot});
        addPiece(picture, {0, kFootTop, kInfoSource.width, kInfoFoot}, {});
    } else if (height < kTallestWithFoot) {
        // Narrower backgrounds go through addHalves, which draws from its own fixed picture and
        // not from the one passed in.
        addHalves(0, height - kInfoFoot, kInfoFoot);
        addHalves(kFootTop, kInfoFoot, 0);
    } else if (height > kTallestWithFoot) {
        // The height is capped before center() is read. At 470 each half is 235 high: the upper
        // shows source rows 0 to 235, the lower 106 to 341, so the rows between 106 and 235 appear
        // twice.
        setSize({width, std::min(height, kInfoMaxHeight)});
        const float half = center().y;
        addHalves(0, half, half);
        addHalves(kInfoSource.height - half, half, 0);
    }
}

void CCInfoBg::addPiece(std::string_view picture, Rect source, Vec2 corner)
{
    ui::sprite(this, picture, {.rect = source, .at = corner, .anchor = ui::kBottomLeft});
}

void CCInfoBg::addHalves(float sourceTop, float height, float y)
{
    constexpr std::string_view kPicture = "comm/infobg.png";
    const float half = width() / 2;
    addPiece(kPicture, {0, sourceTop, half, height}, {0, y});
    // Leaves out the middle of the source, so both side borders survive. At a width of 180 the
    // halves take columns 0 to 90 and 131 to 221.
    addPiece(kPicture, {kInfoSource.width - half, sourceTop, half, height}, {half, y});
}

CCObjectHorStretch* CCObjectHorStretch::create(std::string_view endCap, std::string_view middle, float width)
{
    auto* bar = engine::make<CCObjectHorStretch>();
    bar->initImage(endCap, middle, width);
    return bar;
}

void CCObjectHorStretch::initImage(std::string_view endCap, std::string_view middle, float width)
{
    setPicture(endCap);
    // Must be read now: size() is the cap picture's only until the next line widens the node.
    capSize_ = size();
    setSize({width, capSize_.height});

    ui::sprite(this, endCap, {.anchor = ui::kBottomLeft});
    ui::sprite(this, endCap, {.flipX = true, .at = {width, 0}, .anchor = ui::kBottomRight});
    // Fills the space between the caps: a width of 200 with caps of 15 gets a middle of 170
    // starting at 15.
    ui::panel(this, middle,
              {.size = {width - 2 * capSize_.width, ui::pictureSize(middle).height},
               .at = {capSize_.width, height() / 2},
               .anchor = ui::kLeft});
    // Stays last, since the pieces above still look these pictures up.
    engine::textureCache().remove(endCap);
    engine::textureCache().remove(middle);
}

CCWinTitleNode* CCWinTitleNode::create(std::string_view title, engine::MenuCallback onClose, int menuPriority)
{
    auto* bar = engine::make<CCWinTitleNode>();
    bar->initItem(title, std::move(onClose), menuPriority);
    return bar;
}

void CCWinTitleNode::initItem(std::string_view title, engine::MenuCallback onClose, int menuPriority)
{
    // The bar takes its size from this picture, and the title and the close button are placed by
    // that size.
    setSize(ui::sprite(this, "commFrame/main_bg_title.png", {.anchor = ui::kBottomLeft})->size());
    ui::sprite(this, title, {.at = {width() / 2, height() - 16}});

    // Gives both button states the same 50 by 50 area, whatever the size of their pictures. It
    // builds a new layer per call because a node can have only one parent.
    const auto face = [](std::string_view picture) {
        auto* area = ui::layer(nullptr, {.size = Size{50, 50}});
        ui::sprite(area, picture, {.at = ui::kCentered});
        return area;
    };
    ui::menu(this, {.at = {width() - 15, 35}, .priority = menuPriority})
        ->add(engine::MenuItemSprite::create(face(ui::kCloseBtn.normal), face(ui::kCloseBtn.selected),
                                             std::move(onClose)));
}
