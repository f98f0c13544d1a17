/*
 * A small colour value, usable in constant expressions, with a set of ready-made colours.
 */
#pragma once

#include <cstdint>

namespace engine {

// Eight bits a channel, not premultiplied.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color() = default;
    // Channels are cut to eight bits, so 256 would become 0; callers keep them within 0 to 255.
    constexpr Color(int r, int g, int b, int a = 255) : r(r), g(g), b(b), a(a) {}

    // From 0xRRGGBB.
    static constexpr Color fromRgb(std::uint32_t rgb) { return Color(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

    constexpr Color withAlpha(int alpha) const { return {r, g, b, alpha}; }
    // Multiplies as if 255 were 1, rounding down: 128 by 128 gives 64. White leaves the other
    // colour as it is.
    constexpr Color operator*(Color o) const { return {r * o.r / 255, g * o.g / 255, b * o.b / 255, a * o.a / 255}; }
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};
constexpr Color kGray{166, 166, 166};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kYellow{255, 255, 0};
constexpr Color kOrange{255, 127, 0};
constexpr Color kMagenta{255, 0, 255};
constexpr Color kTransparent{0, 0, 0, 0};

} // namespace engine
