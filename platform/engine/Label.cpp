/*
 * Lays text out at once but looks its glyphs up late, when a visible label is drawn. Every change
 * of text, font, size or box goes through the same layout step, which also marks the glyphs as
 * stale. Drawing rebuilds them when the renderer's pixel scale differs from the one they were made
 * for, and otherwise reuses them.
 */
#include "engine/Label.h"

#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMaxFontSize = 1000;

// 10.3 points at 2 pixels a point are 20.6 pixels, which round to 21 and give 10.5 points.
float roundToPixel(float points, float pixelsPerPoint)
{
    return std::round(points * pixelsPerPoint) / pixelsPerPoint;
}

// Text that is neither scaled nor turned is sharp only when it starts on a whole pixel.
Transform snapped(Transform toWorld, float pixelsPerPoint)
{
    if (toWorld.a == 1 && toWorld.d == 1 && toWorld.b == 0 && toWorld.c == 0) {
        toWorld.tx = roundToPixel(toWorld.tx, pixelsPerPoint);
        toWorld.ty = roundToPixel(toWorld.ty, pixelsPerPoint);
    }
    return toWorld;
}

} // namespace

Label::Label(std::string_view text, float fontSize, Color color, const TextBox& box)
    : text_(text), font_(&Font::named()), box_(box)
{
    setAnchor(kAnchorCenter);
    setColor(color);
    // Last, because it runs the first layout, which reads the text, font and box.
    setFontSize(fontSize);
}

Label* Label::create(std::string_view text, float fontSize, Color color, const TextBox& box)
{
    return make<Label>(text, fontSize, color, box);
}

void Label::setText(std::string_view text)
{
    if (text == text_)
        return;
    text_ = text;
    layOut();
}

void Label::setFontSize(float size)
{
    // Written so that NaN, like a negative size, ends up as 0.
    fontSize_ = size > 0 ? std::min(size, kMaxFontSize) : 0;
    layOut();
}

void Label::setFont(std::string_view name)
{
    font_ = &Font::named(name);
    layOut();
}

void Label::setTextBox(const TextBox& box)
{
    box_ = box;
    layOut();
}

void Label::layOut()
{
    layout_ = layOutText(text_, *font_, fontSize_, box_);
    // Matches no real scale, so the next visible draw places the glyphs again.
    glyphScale_ = 0;
    setSize(layout_.size);
}

void Label::placeGlyphs(float pixelsPerPoint)
{
    glyphs_.clear();
    glyphScale_ = pixelsPerPoint;
    const int wanted = static_cast<int>(std::lround(fontSize_ * pixelsPerPoint));
    if (wanted < 1)
        return;
    const int pixelSize = std::min(wanted, GlyphAtlas::kMaxPixelSize);
    // Makes up for the size limit. 150 points at 2 pixels a point want 300 pixels; the glyph is
    // rendered at 192, and each of its pixels covers 300 / 192 / 2 = 0.78 points.
    const float pointsPerTexel = static_cast<float>(wanted) / pixelSize / pixelsPerPoint;

    for (const auto& [character, pen] : layout_.characters) {
        Glyph glyph = glyphAtlas().glyph(*font_, pixelSize, character);
        if (!glyph.page)
            continue;
        // Each pen position is rounded by itself, so that every glyph starts on a whole pixel of
        // an unscaled label.
        const Vec2 origin{roundToPixel(pen.x, pixelsPerPoint), roundToPixel(pen.y, pixelsPerPoint)};
        glyph.area = {origin + glyph.area.origin() * pointsPerTexel, glyph.area.size() * pointsPerTexel};
        glyphs_.push_back(std::move(glyph));
    }
}

void Label::draw(Renderer& renderer, const Transform& toWorld)
{
    if (!renderer.isVisible({{}, layout_.size}, toWorld))
        return;
    if (glyphScale_ != renderer.pixelsPerPoint())
        placeGlyphs(renderer.pixelsPerPoint());

    const Transform placement = snapped(toWorld, glyphScale_);
    const Color color = shownColor();
    for (const Glyph& glyph : glyphs_)
        renderer.drawQuad({glyph.page}, makeQuad(glyph.area, color, glyph.uv), placement);
}

} // namespace engine
