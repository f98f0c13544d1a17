/*
 * Opens typefaces from memory through FreeType, measures text and renders single glyphs. A name
 * leads through a process-wide table to one font, opened on first request, with a shared default
 * for names that yield none. Measuring works in fractions of the font size and caches one value
 * per character, so it does not depend on the pixel size that rendering sets on the face. Without
 * a face, measuring falls back to estimates and rendering returns empty bitmaps.
 */
#include "engine/Font.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <map>

namespace engine {
namespace {

constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr char32_t kFirstWideCharacter = 0x1100;

struct Library {
    Library() { FT_Init_FreeType(&handle); }
    ~Library()
    {
        // FT_Done_FreeType destroys the faces still open, so the fonts must close theirs first;
        // the other order would free them twice.
        byName.clear();
        fallback.reset();
        FT_Done_FreeType(handle);
    }

    FT_Library handle = nullptr;
    std::unique_ptr<Font> fallback;
    // Null for a name that stands for the default font.
    std::map<std::string, std::unique_ptr<Font>, std::less<>> byName;
};

Library& library()
{
    static Library instance;
    return instance;
}

std::string readResource(std::string_view name)
{
    // Asking first keeps an absent font out of the record of missing resources.
    return files::exists(name) ? files::read(name).value_or("") : "";
}

bool isControl(char32_t character)
{
    return character < U' ' || character == 0x7f;
}

} // namespace

Font& Font::named(std::string_view name)
{
    Library& fonts = library();
    if (!name.empty() && name != kDefaultFile) {
        auto found = fonts.byName.find(name);
        // A failed open is stored as null, so the file is tried only once and later calls go
        // straight to the default.
        if (found == fonts.byName.end())
            found = fonts.byName.emplace(name, open(readResource(name))).first;
        if (found->second)
            return *found->second;
    }
    if (!fonts.fallback)
        fonts.fallback = openDefault();
    return *fonts.fallback;
}

std::unique_ptr<Font> Font::open(std::string file)
{
    std::unique_ptr<Font> font(new Font(std::move(file)));
    return font->face_ ? std::move(font) : nullptr;
}

std::unique_ptr<Font> Font::openDefault()
{
    if (auto packaged = open(readResource(kDefaultFile)))
        return packaged;
    if (auto installed = open(files::readPath(kSystemFontFile).value_or("")))
        return installed;
    log("no usable font in {}: text will be invisible", kDefaultFile);
    return std::unique_ptr<Font>(new Font({}));
}

Font::Font(std::string file) : file_(std::move(file))
{
    FT_Face face = nullptr;
    // FreeType reads from this buffer without copying it, so `file_` must stay unchanged until the
    // face is closed.
    if (file_.empty() || FT_New_Memory_Face(library().handle, reinterpret_cast<const FT_Byte*>(file_.data()),
                                            static_cast<FT_Long>(file_.size()), 0, &face) != 0)
        return;
    // The fractions below need outline metrics and a nonzero em. The face is closed here because
    // the destructor sees only `face_`, which stays null.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return;
    }
    face_ = face;
    ascent_ = static_cast<float>(face->ascender) / face->units_per_EM;
    descent_ = static_cast<float>(-face->descender) / face->units_per_EM;
}

Font::~Font()
{
    if (face_)
        FT_Done_Face(face_);
}

float Font::measure(char32_t character) const
{
    if (character == U'\t')
        return 1;
    if (isControl(character))
        return 0;
    if (!face_)
        return character < kFirstWideCharacter ? 0.5f : 1;
    FT_Fixed units = 0;
    // Unscaled advances come in font units: 500 units at 1000 per em give 0.5, which `advance`
    // turns into 10 at size 20.
    FT_Get_Advance(face_, FT_Get_Char_Index(face_, character), FT_LOAD_NO_SCALE, &units);
    return static_cast<float>(units) / face_->units_per_EM;
}

float Font::advance(char32_t character, float size)
{
    const auto [entry, isNew] = advances_.try_emplace(character);
    if (isNew)
        entry->second = measure(character);
    return entry->second * size;
}

float Font::width(std::string_view text, float size)
{
    float total = 0;
    while (!text.empty())
        total += advance(takeCharacter(text), size);
    return std::ceil(total);
}

float Font::lineHeight(float size) const
{
    return std::ceil((ascent_ + descent_) * size);
}

float Font::ascent(float size) const
{
    return std::round(ascent_ * size);
}

GlyphBitmap Font::render(char32_t character, int pixelSize)
{
    // Light hinting sharpens rows only, so that glyphs keep the widths they were measured at.
    constexpr FT_Int32 kFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
    if (!face_ || isControl(character) || FT_Set_Pixel_Sizes(face_, 0, pixelSize) != 0 ||
        FT_Load_Char(face_, character, kFlags) != 0)
        return {};

    // The slot belongs to the face and the next load overwrites it, so the pixels are copied out.
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmap glyph{slot->bitmap_left, slot->bitmap_top, static_cast<int>(bitmap.width),
                      static_cast<int>(bitmap.rows)};
    for (int row = 0; row < glyph.height; ++row) {
        // `pitch` may exceed the width; copying `width` bytes a row drops the padding.
        const std::uint8_t* first = bitmap.buffer + row * bitmap.pitch;
        glyph.coverage.insert(glyph.coverage.end(), first, first + glyph.width);
    }
    return glyph;
}

} // namespace engine
