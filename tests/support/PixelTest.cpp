/*
 * Turns rows of letters into pictures and drawn nodes back into rows of letters, so that a test
 * can compare drawings as text. Both ways share one table of letters and colours, and reading back
 * allows each channel a small difference.
 */
#include "support/PixelTest.h"

#include "engine/Files.h"

using namespace engine;

namespace {

constexpr int kTolerance = 3;
constexpr std::pair<char, Color> kLetters[] = {{'R', kRed},    {'G', kGreen}, {'B', kBlue},
                                               {'Y', kYellow}, {'W', kWhite}, {'K', kBlack}};

Color colorOf(char letter)
{
    for (const auto& [each, color] : kLetters)
        if (each == letter)
            return color;
    // The dot ends here, as does any letter that is not in the table.
    return kTransparent;
}

char letterOf(Color pixel)
{
    for (const auto& [letter, color] : kLetters)
        if (PixelTest::isNear(pixel, color))
            return color == kBlack ? '.' : letter;
    return '?';
}

} // namespace

std::string PixelTest::writePicture(const std::string& name, const Image& image)
{
    // The inner call runs first: it makes the folder a search path and writes an empty file, which
    // the PNG then replaces.
    EXPECT_TRUE(image.savePng(files::writablePath() + writeResource(name, "")));
    return name;
}

std::string PixelTest::writeResource(const std::string& name, std::string_view bytes)
{
    files::prependSearchPath(files::writablePath());
    EXPECT_TRUE(files::writePath(files::writablePath() + name, bytes));
    return name;
}

Image PixelTest::sketch(const std::vector<std::string>& rows, int cell)
{
    // The first row sets the width, so there must be one, and no other may be shorter.
    Image image(static_cast<int>(rows[0].size()) * cell, static_cast<int>(rows.size()) * cell);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colorOf(rows[y / cell][x / cell]));
    return image;
}

std::vector<std::string> PixelTest::sketchOf(Node& node, Size size, int cell)
{
    const Image image = window().capture(node, size);
    std::vector<std::string> rows;
    // With cells of 4 pixels the samples lie at 2, 6, 10 and so on, away from the edges, where
    // neighbouring colours may blend.
    for (int y = cell / 2; y < image.height(); y += cell) {
        std::string& row = rows.emplace_back();
        for (int x = cell / 2; x < image.width(); x += cell)
            row += letterOf(image.pixel(x, y));
    }
    return rows;
}

testing::AssertionResult PixelTest::isNear(Color actual, Color expected)
{
    // Against 255, a channel of 252 passes and 251 does not. Alpha is not compared.
    const auto near = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the colour is " << +actual.r << ", " << +actual.g << ", " << +actual.b;
}
