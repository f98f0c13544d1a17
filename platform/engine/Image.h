#pragma once

// Pixels in memory, and the PNG and JPEG files they come from. Needs no GL context and works on any thread.

#include "engine/Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a picture file says about itself ahead of its pixels.
struct ImageInfo {
    int width = 0;
    int height = 0;
    bool opaque = false;
};

// Four bytes a pixel, red to alpha, with the colours already multiplied by alpha. Row 0 is the top.
class Image {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr int kBytesPerPixel = 4;

    Image() = default;
    Image(int width, int height, Color fill = kTransparent);

    // Checks that a file is whole without decoding it; nothing for a truncated or garbled one.
    static std::optional<ImageInfo> inspect(std::string_view file);
    static std::optional<Image> decode(std::string_view file);

    int width() const { return width_; }
    int height() const { return height_; }
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    std::span<std::uint8_t> bytes() { return bytes_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    bool savePng(const std::string& path) const;

private:
    std::size_t offsetOf(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace engine
