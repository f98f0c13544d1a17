#pragma once

// A typeface: measures text at any size without drawing it, and renders single glyphs. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// How much of each pixel a glyph covers, top row first. `left` and `top` place it against the pen on the baseline.
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    static constexpr std::string_view kDefaultFile = "fonts/FZY3JW.TTF";

    // The font in the resource of that name; the default font for any name that is not one. Fonts are never freed.
    static Font& named(std::string_view name = {});

    ~Font();

    float advance(char32_t character, float size);
    // Of one line of UTF-8 text.
    float width(std::string_view text, float size);
    float lineHeight(float size) const;
    // From the top of a line down to its baseline.
    float ascent(float size) const;

    GlyphBitmap render(char32_t character, int pixelSize);

private:
    explicit Font(std::string file);
    static std::unique_ptr<Font> open(std::string file);
    static std::unique_ptr<Font> openDefault();
    float measure(char32_t character) const;

    std::string file_;
    FT_FaceRec_* face_ = nullptr;
    // As fractions of the font size. Without a face these estimates still give text its room.
    float ascent_ = 0.9f;
    float descent_ = 0.25f;
    std::unordered_map<char32_t, float> advances_;
};

} // namespace engine
