#pragma once

// The catalogue of screens. Each feature lists its own in its test file, and each row becomes the test
// "Screen.FEATURE_NAME" and a picture of the gallery.
//
//     const Catalogue screens("mail", {
//         {"inbox", "Main menu > Mail", Setting::LoggedIn, [](ScreenTest& test) { test.show(DialogMail::create(1)); }},
//     });

#include "support/ScreenTest.h"

#include <functional>
#include <initializer_list>

struct ScreenRow {
    std::string name;
    // How a player gets there.
    std::string reachedBy;
    Setting setting = Setting::Bare;
    // Leaves the screen open. It is called again whenever a tap has closed it.
    std::function<void(ScreenTest&)> open;
    // Selectors. A button that matches one, holds a match or lies inside one is not tapped.
    std::vector<std::string> untapped{};
};

class Catalogue {
public:
    Catalogue(const std::string& feature, std::initializer_list<ScreenRow> rows);

    // Every row of every feature, named "FEATURE_NAME".
    static const std::vector<ScreenRow>& rows();
};
