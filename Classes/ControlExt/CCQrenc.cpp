/*
 * Turns a text into a QR code, paints its modules as grey pixels and writes them as a PNG file.
 * The picture is finished in memory before any PNG call, and the code and the file are released by
 * their owners on every return.
 */
#include "ControlExt/CCQrenc.h"

#include <fmt/format.h>
#include <png.h>
#include <qrencode.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kSmallestVersion = 0;
constexpr int kCaseSensitive = 1;
constexpr int kModulePixels = 3;
constexpr int kMarginModules = 2;
constexpr int kDotsPerInch = 72;
// PNG wants dots per metre, and an inch is 0.0254 m: 720000 / 254 gives 2834, rounded down.
constexpr png_uint_32 kDotsPerMetre = kDotsPerInch * 10000 / 254;
constexpr png_byte kDark = 0;
constexpr png_byte kLight = 255;

// Square, one grey byte a pixel.
struct Picture {
    int side;
    std::vector<png_byte> pixels;
};

Picture paint(const QRcode& code)
{
    // The light margin counts on both sides: a code of 21 modules gives (21 + 4) * 3 = 75 pixels.
    const int side = (code.width + 2 * kMarginModules) * kModulePixels;
    Picture picture{side, std::vector<png_byte>(side * side, kLight)};
    constexpr int kMargin = kMarginModules * kModulePixels;
    // Runs over pixels, and the division finds the module: pixels 3 to 5 all belong to module 1.
    for (int y = 0; y < code.width * kModulePixels; ++y) {
        for (int x = 0; x < code.width * kModulePixels; ++x) {
            // The lowest bit of a module says that it is dark.
            if (code.data[y / kModulePixels * code.width + x / kModulePixels] & 1)
                picture.pixels[(y + kMargin) * side + x + kMargin] = kDark;
        }
    }
    return picture;
}

// libpng reports a failure by a long jump, so nothing in here has a destructor.
bool writePng(const Picture& picture, std::FILE* file)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures, since info is null as well when png is.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must stand before the calls that can fail: libpng jumps back here, and both structures are
    // freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.side, picture.side, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, kDotsPerMetre, kDotsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < picture.side; ++y)
        png_write_row(png, &picture.pixels[y * picture.side]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Flushing brings out a write error, such as a full disk, while it can still be reported; the
    // result of the later fclose is not looked at.
    return std::fflush(file) == 0;
}

bool fail(std::string_view reason)
{
    fmt::print(stderr, "{}\n", reason);
    return false;
}

} // namespace

bool CCQrenc::VXQrencMain(const std::string& text, const std::string& pngPath) const
{
    // Version 0 lets the library choose the smallest code that holds the text. The text is read up
    // to its first null byte.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.c_str(), kSmallestVersion, QR_ECLEVEL_L, QR_MODE_8, kCaseSensitive), &QRcode_free);
    if (!code)
        return fail("Failed to encode the input data");
    // Opened only after encoding has worked, because "wb" empties an existing file.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(pngPath.c_str(), "wb"), &std::fclose);
    if (!file)
        return fail("Failed to create file: " + pngPath);
    return writePng(paint(*code), file.get()) || fail("Failed to write PNG image.");
}
