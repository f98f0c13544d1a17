/*
 * Walks the structure of PNG and JPEG bytes before any codec sees them, then decodes them into
 * premultiplied RGBA. Decoding starts with the same inspection that callers can run alone, and the
 * library's result is accepted only when its size agrees with the header. Colours are straight at
 * the interface and premultiplied in storage, so reading a pixel divides by alpha and writing one
 * multiplies. Saving undoes the multiplication on a copy. Decoding and saving both start the
 * codecs first, through one shared flag.
 */
#include "engine/Image.h"

#include "engine/Log.h"

#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8";
constexpr std::string_view kJpegEnd = "\xff\xd9";

std::uint32_t bigEndian(std::string_view bytes)
{
    std::uint32_t value = 0;
    // Unsigned, so that a byte of 0x80 or more does not spread its sign over the higher bits. The
    // bytes 01 02 give 258.
    for (const unsigned char byte : bytes)
        value = value << 8 | byte;
    return value;
}

// The limits are tested while the values are unsigned, so a width of 0x80000000 is rejected here
// and never becomes a negative int.
std::optional<ImageInfo> checkedInfo(std::uint32_t width, std::uint32_t height, bool opaque)
{
    if (width == 0 || height == 0 || width > Image::kMaxSide || height > Image::kMaxSide)
        return std::nullopt;
    return ImageInfo{static_cast<int>(width), static_cast<int>(height), opaque};
}

// A chunk is its length, its type, its data, and a checksum of the last two.
std::optional<ImageInfo> inspectPng(std::string_view chunks)
{
    // Four bytes each for the length, the type and the checksum.
    constexpr std::size_t kChunkOverhead = 12;
    constexpr std::size_t kHeaderLength = 13;
    constexpr int kHasAlphaBit = 4;

    std::optional<ImageInfo> info;
    bool hasPixels = false;
    while (chunks.size() >= kChunkOverhead) {
        const std::size_t length = bigEndian(chunks.substr(0, 4));
        // The subtraction cannot wrap, because the loop runs only with at least 12 bytes left. A
        // length of 13 needs 25 bytes in all.
        if (length > chunks.size() - kChunkOverhead)
            break;
        // For a length of 13 this is bytes 4 to 20, and the stored checksum starts at byte 21.
        const auto summed = chunks.substr(4, 4 + length);
        if (crc32_z(0, reinterpret_cast<const Bytef*>(summed.data()), summed.size()) !=
            bigEndian(chunks.substr(8 + length, 4)))
            break;

        const auto type = summed.substr(0, 4);
        const auto data = summed.substr(4);
        // Byte 9 is the colour type: 2 (RGB) lacks the alpha bit, 6 (RGBA) has it.
        if (type == "IHDR" && length == kHeaderLength)
            info = checkedInfo(bigEndian(data.substr(0, 4)), bigEndian(data.substr(4, 4)), !(data[9] & kHasAlphaBit));
        // Ends the walk at once when the first chunk is not a header of acceptable size, so the
        // chunks below can rely on `info`.
        if (!info)
            break;
        // Gives transparency to pictures whose colour type has no alpha, such as those with a
        // palette.
        if (type == "tRNS")
            info->opaque = false;
        hasPixels |= type == "IDAT";
        // Success takes an intact end chunk after at least one data chunk. A file cut short leaves
        // the loop without reaching this.
        if (type == "IEND" && hasPixels)
            return info;
        chunks.remove_prefix(kChunkOverhead + length);
    }
    return std::nullopt;
}

// A segment is 0xff, its marker, and a length that counts itself. The pixels follow the scan segment.
std::optional<ImageInfo> inspectJpeg(std::string_view segments)
{
    constexpr unsigned char kFirstFrame = 0xc0;
    constexpr unsigned char kLastFrame = 0xc2;
    constexpr unsigned char kScan = 0xda;
    constexpr unsigned char kFill = 0xff;
    // The length itself (2), precision (1), height (2), width (2) and component count (1).
    constexpr std::size_t kFrameLength = 8;

    std::optional<ImageInfo> info;
    while (segments.size() >= 4 && segments[0] == '\xff') {
        const unsigned char marker = segments[1];
        // Extra 0xff bytes may stand before a marker. Dropping one lets the next serve as the
        // prefix.
        if (marker == kFill) {
            segments.remove_prefix(1);
            continue;
        }
        const std::size_t length = bigEndian(segments.substr(2, 2));
        if (length + 2 > segments.size())
            break;
        // Height comes before width: after marker, length and precision they start at bytes 5 and
        // 7. JPEG has no alpha, hence always opaque.
        if (marker >= kFirstFrame && marker <= kLastFrame && length >= kFrameLength)
            info = checkedInfo(bigEndian(segments.substr(7, 2)), bigEndian(segments.substr(5, 2)), true);
        segments.remove_prefix(length + 2);
        // The compressed pixels are not walked; an end marker anywhere after the scan header will
        // do, even with other bytes behind it. Without an earlier frame segment `info` is still
        // empty, and so is the result.
        if (marker == kScan)
            return segments.rfind(kJpegEnd) != std::string_view::npos ? info : std::nullopt;
    }
    return std::nullopt;
}

// The library would otherwise start its codecs on first use, which is not safe from two threads.
void startCodecs()
{
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Undoes the multiplication by alpha, rounding to the nearest: 64 at alpha 128 gives (16320 + 64)
// / 128 = 128. The cap covers a channel larger than its alpha, and alpha 0 must not reach the
// division.
std::uint8_t straightened(int channel, int alpha)
{
    return static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min(255, (channel * 255 + alpha / 2) / alpha));
}

} // namespace

// The buffer size is computed from `width_` and `height_`, so both must stay declared ahead of
// `bytes_`. A negative side counts as 0.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bytes_(offsetOf(0, height_))
{
    // The vector starts zeroed, which is already fully transparent.
    if (fill.a == 0)
        return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            setPixel(x, y, fill);
}

std::optional<ImageInfo> Image::inspect(std::string_view file)
{
    if (file.starts_with(kPngSignature))
        return inspectPng(file.substr(kPngSignature.size()));
    if (file.starts_with(kJpegStart))
        return inspectJpeg(file.substr(kJpegStart.size()));
    return std::nullopt;
}

std::optional<Image> Image::decode(std::string_view file)
{
    const auto info = inspect(file);
    if (!info)
        return std::nullopt;

    startCodecs();
    // The stream reads straight from `file` without a copy, and SDL_TRUE has the loader close it,
    // also on failure.
    const Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_TRUE),
                          SDL_FreeSurface);
    // Holding the decoded size to the inspected one also keeps it within `kMaxSide`.
    if (!decoded || decoded->w != info->width || decoded->h != info->height)
        return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba)
        return std::nullopt;

    Image image(rgba->w, rgba->h);
    // Rows are packed without padding here, while a surface may pad its own, so each side is given
    // its own pitch.
    const int pitch = image.width_ * kBytesPerPixel;
    // With alpha 255 everywhere multiplying would change nothing, so a plain copy is enough.
    if (info->opaque) {
        SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                          image.bytes_.data(), pitch);
        return image;
    }
    // The call takes alpha to be the top byte of a word and treats the other three alike, so it fits RGBA bytes too.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);
    SDL_PremultiplyAlpha(rgba->w, rgba->h, SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch,
                         SDL_PIXELFORMAT_ARGB8888, image.bytes_.data(), pitch);
    return image;
}

std::size_t Image::offsetOf(int x, int y) const
{
    // The cast comes first so that the product is not computed in int. In a picture 10 wide, (3,
    // 2) is at (20 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * width_ + x) * kBytesPerPixel;
}

Color Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kTransparent;
    const std::uint8_t* at = &bytes_[offsetOf(x, y)];
    return {straightened(at[0], at[3]), straightened(at[1], at[3]), straightened(at[2], at[3]), at[3]};
}

// Points outside are ignored. The division rounds down, so a colour may read back slightly darker:
// red 200 at alpha 100 is stored as 78 and read as 199.
void Image::setPixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* at = &bytes_[offsetOf(x, y)];
    at[0] = color.r * color.a / 255;
    at[1] = color.g * color.a / 255;
    at[2] = color.b * color.a / 255;
    at[3] = color.a;
}

bool Image::savePng(const std::string& path) const
{
    std::vector<std::uint8_t> straight = bytes_;
    // Opaque pixels are skipped because their straight and premultiplied values are the same.
    for (std::uint8_t *at = straight.data(), *end = at + straight.size(); at != end; at += kBytesPerPixel)
        if (at[3] != 255)
            std::transform(at, at + 3, at, [alpha = at[3]](int channel) { return straightened(channel, alpha); });

    startCodecs();
    // The surface borrows the buffer instead of copying it, so `straight` has to outlive it.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width_, height_, 32,
                                                             width_ * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (surface && IMG_SavePNG(surface.get(), path.c_str()) == 0)
        return true;
    log("cannot write picture {}: {}", path, SDL_GetError());
    return false;
}

} // namespace engine
