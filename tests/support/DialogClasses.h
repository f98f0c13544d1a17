#pragma once

// Every dialog class of the game: each class that derives from `ui::Modal` or `DialogByLua`. The build finds them in
// the sources (tests/support/dialog_classes.py), so a new screen is listed as soon as it is written.

#include <string_view>
#include <vector>

struct DialogClass {
    std::string_view name;
    // The file that declares it.
    std::string_view source;
    // It declares a static `open`.
    bool hasOpener = false;
};

const std::vector<DialogClass>& dialogClasses();
