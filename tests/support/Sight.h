#pragma once

// Looks at a frame as a player does, and says what reads wrong in it: text that runs outside its box, its panel, its
// clip or the screen; text over other text; text whose colour does not stand out from what lies behind it; a button
// that something drawn later covers for the most part; a word that a line break cuts in two; text drawn too small to
// read. What lies under the cover of an opened dialog, what a dialog opened over it covers, what is hidden and what a
// clip leaves out are not looked at.

#include "engine/Image.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Window;
} // namespace engine

struct SightFinding {
    enum class Kind { Outside, Overlap, Contrast, Covered, WordCut, Small };
    Kind kind;
    // What the finding is about, the same in every run: "outside its panel: \"Coins\"".
    std::string what;
    // Measures and places, in pixels from the picture's top-left corner.
    std::string detail;

    std::string line() const { return what + " (" + detail + ")"; }
};

struct Sight {
    // The frame as it is shown.
    engine::Image picture;
    std::vector<SightFinding> findings;
};

// Draws the scene (twice: as it is, and without its text) and looks at it.
Sight lookAt(engine::Window& window, engine::Node& scene);

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(engine::Color first, engine::Color second);
