/*
 * Draws a picture as a grid of three columns and three rows. The factories find a frame, and
 * `setFrame` stores it with its cap insets and takes on its size, so a wanted size is set
 * afterwards. `draw` reads that state anew each time: it cuts each axis with `slicesOf` and pairs
 * every row with every column, giving at most nine quads. Changed insets or sizes therefore need
 * no rebuilding.
 */
#include "engine/NineSlice.h"

#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {
namespace {

// One of the three slices along an axis: where it lies in the picture and where in the node.
struct Slice {
    float sourceStart;
    float sourceLength;
    float start;
    float length;
};

std::array<Slice, 3> slicesOf(float sourceLength, float middleStart, float middleLength, float length)
{
    // Insets that reach beyond the picture are cut back to it, leaving at least a pixel to stretch.
    const float pixel = std::min(1.0f, sourceLength);
    // A 30 pixel picture with `middleStart` 20 and `middleLength` -10, as a border of 20 gives, is
    // cut into head 20, middle 1 and tail 9.
    const float head = std::clamp(middleStart, 0.0f, sourceLength - pixel);
    const float middle = std::min(std::max(middleLength, pixel), sourceLength - head);
    const float tail = sourceLength - head - middle;

    // With no room for both ends, they shrink alike.
    const float fit = head + tail > length ? length / (head + tail) : 1;
    const float stretched = length - (head + tail) * fit;
    // Filtering would smear the neighbouring pixels far into a stretched middle.
    const float margin = stretched > middle ? pixel / 2 : 0;
    // With 30 source pixels cut 10, 10, 10 and a length of 100, the ends keep 10 each and source
    // 10.5 to 19.5 fills the 80 between. At length 10, `fit` is 0.5: the ends get 5 each and the
    // middle 0.
    return {{{0, head, 0, head * fit},
             {head + margin, middle - 2 * margin, head * fit, stretched},
             {head + middle, tail, length - tail * fit, tail * fit}}};
}

SpriteFrame* frameOf(std::string_view path, const Rect& source)
{
    Texture* texture = textureCache().load(path);
    if (!texture)
        return nullptr;
    // An empty source, or one wholly outside the picture, selects the whole picture.
    const Rect within = source.intersection(texture->bounds());
    return SpriteFrame::create(texture, within.isEmpty() ? texture->bounds() : within);
}

} // namespace

NineSlice::NineSlice(SpriteFrame* frame, const Rect& capInsets)
{
    setAnchor(kAnchorCenter);
    setFrame(frame, capInsets);
}

NineSlice* NineSlice::create(std::string_view path)
{
    SpriteFrame* frame = SpriteFrame::create(path);
    return frame ? make<NineSlice>(frame) : nullptr;
}

NineSlice* NineSlice::create(std::string_view path, Size size, const Rect& capInsets, const Rect& source)
{
    return create(frameOf(path, source), size, capInsets);
}

NineSlice* NineSlice::createFromSheet(std::string_view frameName, Size size, const Rect& capInsets)
{
    return create(frameCache().frame(frameName), size, capInsets);
}

NineSlice* NineSlice::create(SpriteFrame* frame, Size size, const Rect& capInsets)
{
    if (!frame)
        return nullptr;
    auto* slices = make<NineSlice>(frame, capInsets);
    // Comes after construction, because `setFrame` has set the picture's own size there.
    slices->setSize(size);
    return slices;
}

bool NineSlice::setPicture(std::string_view path, const Rect& capInsets, const Rect& source)
{
    return setFrame(frameOf(path, source), capInsets);
}

bool NineSlice::setFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame)
        return false;
    frame_ = frame;
    capInsets_ = capInsets;
    // Replaces any size set before, so callers that want another must set it after this.
    setSize(pictureSize());
    return true;
}

void NineSlice::setBorder(float pixels)
{
    // A border of 8 on a 32 by 32 picture gives a middle of {8, 8, 16, 16}. It is worked out from
    // the present frame, and a later `setFrame` replaces it.
    capInsets_ = {{pixels, pixels}, pictureSize() - Size{2 * pixels, 2 * pixels}};
}

void NineSlice::draw(Renderer& renderer, const Transform& toWorld)
{
    const Rect whole{{}, size()};
    if (!frame_ || whole.isEmpty() || frame_->rect().isEmpty() || !renderer.isVisible(whole, toWorld))
        return;

    const auto [sourceWidth, sourceHeight] = pictureSize();
    const Rect thirds{sourceWidth / 3, sourceHeight / 3, sourceWidth / 3, sourceHeight / 3};
    const Rect middle = capInsets_ == Rect{} ? thirds : capInsets_;
    const auto columns = slicesOf(sourceWidth, middle.x, middle.width, width());
    const auto rowsFromTop = slicesOf(sourceHeight, middle.y, middle.height, height());
    const Material material{.texture = frame_->texture(), .grey = grey_};
    const Color color = shownColor();

    for (const Slice& row : rowsFromTop) {
        for (const Slice& column : columns) {
            const Rect part{column.sourceStart, row.sourceStart, column.sourceLength, row.sourceLength};
            // Rows are counted from the top but y points up, so they are flipped: in a height of
            // 100, a top row 10 high starts at y 90.
            const Rect area{column.start, height() - row.start - row.length, column.length, row.length};
            if (!area.isEmpty())
                renderer.drawQuad(material, frame_->quad(part, area, color), toWorld);
        }
    }
}

} // namespace engine
