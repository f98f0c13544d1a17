#pragma once

// The glyphs drawn so far, of every font and size, packed into a few shared textures.

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <map>
#include <tuple>
#include <vector>

namespace engine {

class Font;
class Texture;
struct GlyphBitmap;

struct Glyph {
    // Null for a glyph that covers nothing.
    Ref<Texture> page;
    // In pixels from the pen, y up.
    Rect area;
    Rect uv;
};

class GlyphAtlas {
public:
    // Larger text is drawn by enlarging glyphs of this size.
    static constexpr int kMaxPixelSize = 192;

    // Renders the glyph when it is new. A page stays as it is for as long as a Glyph holds it.
    Glyph glyph(Font& font, int pixelSize, char32_t character);
    void clear();

private:
    // A row of glyphs of about one height.
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    Glyph store(const GlyphBitmap& bitmap);
    Shelf& shelfWithRoom(int width, int height);
    void startPage();

    std::map<std::tuple<const Font*, int, char32_t>, Glyph> glyphs_;
    Ref<Texture> page_;
    int pageCount_ = 0;
    std::vector<Shelf> shelves_;
};

GlyphAtlas& glyphAtlas();

} // namespace engine
