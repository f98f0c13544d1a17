/*
 * Keeps rendered glyphs in shared texture pages, so that each combination of font, size and
 * character is rendered once until the atlas is emptied. A new glyph goes on a shelf, a horizontal
 * strip of fixed height filled from left to right. Shelves stack up the current page, and a full
 * page gives way to a new one.
 */
#include "engine/GlyphAtlas.h"

#include "engine/Font.h"
#include "engine/Texture.h"

namespace engine {
namespace {

constexpr int kPageSide = 1024;
// Beyond this many pages the atlas starts afresh, and the old ones go as their labels do.
constexpr int kMaxPages = 4;
// Empty pixels around each glyph, which filtering reads.
constexpr int kMargin = 1;
constexpr int kShelfStep = 8;

} // namespace

Glyph GlyphAtlas::glyph(Font& font, int pixelSize, char32_t character)
{
    const std::tuple<const Font*, int, char32_t> key{&font, pixelSize, character};
    if (const auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;
    // Storing may empty `glyphs_` when the pages run out, so the new entry is added only
    // afterwards. Empty results are kept too.
    const Glyph stored = store(font.render(character, pixelSize));
    glyphs_.emplace(key, stored);
    return stored;
}

Glyph GlyphAtlas::store(const GlyphBitmap& bitmap)
{
    const int width = bitmap.width + 2 * kMargin;
    const int height = bitmap.height + 2 * kMargin;
    // A glyph without pixels, such as a space, or one too large for a page gets an empty result
    // and takes no room.
    if (bitmap.coverage.empty() || width > kPageSide || height > kPageSide)
        return {};

    // This call may replace `page_`, so the page is used only after it.
    Shelf& shelf = shelfWithRoom(width, height);
    const int left = shelf.used;
    shelf.used += width;

    Image& pixels = page_->editRows(shelf.top, height);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            pixels.setPixel(left + kMargin + x, shelf.top + kMargin + y,
                            kWhite.withAlpha(bitmap.coverage[y * bitmap.width + x]));

    constexpr float kTexel = 1.0f / kPageSide;
    // The box is relative to the pen with y up: top 10 and height 12 put its bottom at 10 - 12 - 1
    // = -3.
    return {page_,
            {bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin, width, height},
            {left * kTexel, shelf.top * kTexel, width * kTexel, height * kTexel}};
}

GlyphAtlas::Shelf& GlyphAtlas::shelfWithRoom(int width, int height)
{
    // Rounding up lets glyphs of similar height share a shelf: 17 becomes 24, as does 20.
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves_)
        if (shelf.height == shelfHeight && shelf.used + width <= kPageSide)
            return shelf;

    const auto firstFreeRow = [this] { return shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height; };
    if (!page_ || firstFreeRow() + shelfHeight > kPageSide)
        startPage();
    return shelves_.emplace_back(Shelf{firstFreeRow(), shelfHeight});
}

void GlyphAtlas::startPage()
{
    if (pageCount_ == kMaxPages)
        clear();
    page_ = make<Texture>(Image(kPageSide, kPageSide));
    ++pageCount_;
    shelves_.clear();
}

void GlyphAtlas::clear()
{
    glyphs_.clear();
    page_.reset();
    pageCount_ = 0;
    shelves_.clear();
}

GlyphAtlas& glyphAtlas()
{
    // Never destroyed, like the other holders of textures.
    static auto* instance = new GlyphAtlas;
    return *instance;
}

} // namespace engine
