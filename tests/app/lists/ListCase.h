#pragma once

// One screen that shows a list from the server, as the list-states test drives it: how the server makes the list
// hold some rows, how the screen is opened, and how to read what it shows.

#include "support/ScreenTest.h"

#include <functional>
#include <string>
#include <vector>

namespace listcases {

// A row of the server's list. The name is what the screen shows of it; each is a word of its own.
struct Row {
    int id;
    std::string name;
};
using Rows = std::vector<Row>;

// The id that `chosen` gives when the screen has chosen nothing.
constexpr int kNone = -1;

enum class Choice {
    // Chooses a row whenever the list holds any.
    ARowWhenThereIsOne,
    // May leave every row unchosen.
    NothingOrAny,
};

struct ListCase {
    friend void PrintTo(const ListCase& each, std::ostream* out) { *out << each.name; }

    std::string name;
    // Before the setting is entered: for a list that the game asks for as it loads.
    std::function<void(ScreenTest&)> prepare{};
    Setting setting = Setting::MainScene;
    // The class that stays open.
    std::string screen;
    // Sends what turns the server's list from the rows before into the rows after: its answer or its pushes. Called
    // with two empty lists before the screen opens.
    std::function<void(ScreenTest&, const Rows& before, const Rows& after)> serve;
    std::function<void(ScreenTest&)> open;
    // What the player does to see the list anew, for a screen that is not told of changes.
    std::function<void(ScreenTest&)> refresh{};
    // How many rows the screen shows.
    std::function<int(ScreenTest&)> count;
    // For a screen that chooses a row: the id of the chosen row, kNone, or what it holds outside the list.
    std::function<int(ScreenTest&)> chosen{};
    Choice choice = Choice::NothingOrAny;
    // The player chooses a row, for a screen that chooses none itself.
    std::function<void(ScreenTest&)> choose{};
    // The text that the screen shows of a row; its name unless given.
    std::function<std::string(const Row&)> shownAs{};
    // False where the rows all read alike.
    bool toldApartByText = true;
    // The screen shows at most this many of the rows, the first ones.
    int mostShown = 1000;
    // How many rows the screen shows for the list, where that is not one for each.
    std::function<int(const Rows&)> shownCount{};
    // A changed row is shown anew; false where the screen redraws only when rows come or go.
    bool showsChanges = true;
    // The server's list only grows and changes, as a table of the game's that rows join and are never taken from.
    bool growsOnly = false;
    // An empty answer leaves the rows as they were, as for the arena records, whose list never shrinks.
    bool emptyKeepsRows = false;
    // The name that the screen shows for its chosen row, where it shows it apart from the list.
    std::function<std::string(ScreenTest&)> chosenShown{};
};

// The table, by feature.
std::vector<ListCase> socialCases();
std::vector<ListCase> competitionCases();
std::vector<ListCase> tradeCases();
std::vector<ListCase> achievementCases();

inline std::vector<ListCase> all()
{
    std::vector<ListCase> cases;
    for (auto feature : {socialCases, tradeCases, achievementCases, competitionCases}) {
        for (ListCase& each : feature())
            cases.push_back(std::move(each));
    }
    return cases;
}

// The number of cells of the first table view inside the node, or -1 when it holds none.
int tableCells(const engine::Node* node);

// Ids of rows, apart from those of the stand-in's residents.
constexpr int kFirstUserId = 7000;
constexpr int kFirstPlayerId = 17000;

// The number of cells of the table view that holds a node matching the selector, or 0 when none does.
int cellsOfTableHolding(ScreenTest& test, std::string_view selector);

// How many of the visible nodes inside the node match the selector; -1 when there is no node.
int countWithin(ScreenTest& test, const engine::Node* node, std::string_view selector);
// The first node inside it, at any depth, with the tag.
engine::Node* descendantByTag(engine::Node* node, int tag);

// The rows whose ids are in after but not in before, and so on.
Rows added(const Rows& before, const Rows& after);
Rows removed(const Rows& before, const Rows& after);
Rows changed(const Rows& before, const Rows& after);

} // namespace listcases
