#pragma once

// The fixture of tests that make tiny pictures of their own and look at how they are drawn.

#include "engine/Image.h"
#include "engine/Window.h"
#include "support/EngineTest.h"

class PixelTest : public EngineTest {
public:
    // Writes a picture into the data folder, which becomes a search path, and gives back its name.
    std::string writePicture(const std::string& name, const engine::Image& image);
    std::string writeResource(const std::string& name, std::string_view bytes);

    // A picture from rows of letters, top row first, each letter a square of `cell` pixels:
    // R, G, B, Y(ellow), W(hite), K for black, and a dot for nothing.
    static engine::Image sketch(const std::vector<std::string>& rows, int cell = 1);
    // What a node draws in the same letters, read at the centre of each square. Black reads as a dot and
    // any other colour as a question mark.
    std::vector<std::string> sketchOf(engine::Node& node, engine::Size size, int cell = 1);

    static testing::AssertionResult isNear(engine::Color actual, engine::Color expected);
};
