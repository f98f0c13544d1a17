#pragma once

// The catalogue of screens. Each feature lists its own in its test file, and each row becomes the test
// "Screen.FEATURE_NAME" and a picture of the gallery.
//
// A row opens a dialog through the dialog's opener, the one function that the game calls to open it too, so that the
// row shows what a player sees. `opens<T>(...)` calls `T::open(...)` with the game's arguments; `opens<T>(steps)`
// names the class for a row that has to do more, such as tapping its way there. A row that opens no dialog (a map,
// the HUD, a widget) gives its steps alone.
//
//     const Catalogue screens("mail", {
//         {"inbox", "Main menu > Mail", Setting::LoggedIn, opens<DialogMail>(1, 0)},
//         {"sent", "Main menu > Mail > Sent", Setting::LoggedIn, opens<DialogMail>([](ScreenTest& test) {
//              DialogMail::open(1, 0);
//              test.tap("tag:2");
//          })},
//     });
//
// Every class that tests/support/DialogClasses.h lists needs a row that opens it, or the test
// "Catalogue.EveryDialogClassHasARow" fails.

#include "support/ScreenTest.h"

#include <concepts>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <typeinfo>

using ScreenSteps = std::function<void(ScreenTest&)>;

// How a row opens its screen, and which dialog classes that shows.
struct Opening {
    template <std::invocable<ScreenTest&> Steps>
    Opening(Steps steps) : steps(std::move(steps))
    {
    }
    Opening(ScreenSteps steps, std::vector<std::string> screens) : steps(std::move(steps)), screens(std::move(screens))
    {
    }

    ScreenSteps steps;
    // Each is on the screen once the steps have run.
    std::vector<std::string> screens{};
};

// The name of a class as `engine::classOf` gives it.
std::string screenName(const std::type_info& type);

// Calls the opener `Screen::open(args...)`, which must not fail, and lets its requests be answered.
template <class Screen, class... Args>
requires requires(Args... args)
{
    Screen::open(args...);
}
Opening opens(Args... args)
{
    return {[=](ScreenTest& test) {
                ASSERT_NE(Screen::open(args...), nullptr) << "the screen could not be opened";
                test.settle();
            },
            {screenName(typeid(Screen))}};
}

// Where a row opens a screen whose opener takes a host: the setting's dialog layer.
engine::Node* catalogueHost();

// For a screen that the game opens on a host of its own (a page on the settings dialog, an NPC's screen on the map's
// parent): calls the opener `Screen::open(catalogueHost(), args...)`.
template <class Screen, class... Args>
requires requires(Args... args)
{
    Screen::open(catalogueHost(), args...);
}
Opening opensOn(Args... args)
{
    return {[=](ScreenTest& test) {
                ASSERT_NE(Screen::open(catalogueHost(), args...), nullptr) << "the screen could not be opened";
                test.settle();
            },
            {screenName(typeid(Screen))}};
}

// Runs the steps, which leave a `Screen` open.
template <class Screen, std::invocable<ScreenTest&> Steps>
Opening opens(Steps steps)
{
    return {ScreenSteps(std::move(steps)), {screenName(typeid(Screen))}};
}

struct ScreenRow {
    std::string name;
    // How a player gets there.
    std::string reachedBy;
    Setting setting = Setting::Bare;
    // Leaves the screen open. It is called again whenever a tap has closed it.
    Opening open;
    // Selectors. A button that matches one, holds a match or lies inside one is not tapped.
    std::vector<std::string> untapped{};
};

// The rows whose steps need what the stand-in's other world does not have, each with what that is. A row that does
// not reach its screen there fails unless it stands here, and one that stands here fails once it reaches it.
const std::map<std::string, std::string, std::less<>>& lackedElsewhere();

class Catalogue {
public:
    Catalogue(const std::string& feature, std::initializer_list<ScreenRow> rows);

    // Every row of every feature, named "FEATURE_NAME".
    static const std::vector<ScreenRow>& rows();
};
