// Every screen that shows a list from the server lives through the list's every state: opened on an empty list, then
// one row, many, the chosen row changed, the chosen row removed, every row removed, and one row again, each through
// the server's own answers and pushes. After each, the screen is still open, shows as many rows as the list holds,
// none that it no longer holds, and has chosen nothing or a row of the list. The cases, one for each screen, are in
// tests/app/lists/. LIST_SHOTS=FOLDER writes a picture of the screen after each step:
//
//     LIST_SHOTS=/tmp/shots build/check/vxtests --gtest_filter='*ListStates*mail'

#include "app/lists/ListCase.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

using listcases::Choice;
using listcases::ListCase;
using listcases::Row;
using listcases::Rows;

bool holdsId(const Rows& rows, int id)
{
    return std::ranges::any_of(rows, [id](const Row& row) { return row.id == id; });
}

class ListStatesTest : public ScreenTest, public testing::WithParamInterface<ListCase> {
protected:
    // The states that the list goes through, with the name of each for the failures.
    void playStates()
    {
        const ListCase& list = GetParam();
        if (list.prepare)
            list.prepare(*this);
        enter(list.setting);
        if (HasFatalFailure())
            return;
        list.serve(*this, {}, {});
        list.open(*this);
        settle();
        if (HasFatalFailure())
            return;
        check("opened on an empty list", {}, {});

        const Rows one{{1, "Ashwood"}};
        const Rows many{{1, "Ashwood"}, {2, "Birchley"}, {3, "Cobbleton"},
                        {4, "Dunmore"}, {5, "Elmstead"}, {6, "Fernhill"}};
        move("one row", {}, one);
        move("many rows", one, many);
        if (list.choose) {
            list.choose(*this);
            settle();
            check("a row chosen", many, many);
        }

        Rows changed = many;
        const int chosen = chosenOr(many, many.front().id);
        std::ranges::find(changed, chosen, &Row::id)->name = "Greystone";
        move("the chosen row changed", many, changed);
        if (list.growsOnly)
            return;

        Rows fewer = changed;
        const int removed = chosenOr(changed, chosen);
        std::erase_if(fewer, [removed](const Row& row) { return row.id == removed; });
        move("the chosen row removed", changed, fewer);
        move("every row removed", fewer, {});
        move("one row again", list.emptyKeepsRows ? fewer : Rows{}, {{9, "Juniper"}});
    }

private:
    void move(const char* step, const Rows& before, const Rows& after)
    {
        if (HasFatalFailure())
            return;
        GetParam().serve(*this, before, after);
        settle();
        if (GetParam().refresh) {
            GetParam().refresh(*this);
            settle();
        }
        seconds(1);
        check(step, before, after.empty() && GetParam().emptyKeepsRows ? before : after);
        if (const char* folder = std::getenv("LIST_SHOTS"))
            screenshot(std::string(folder) + "/" + GetParam().name + "_" + std::to_string(++shot_) + ".png");
    }
    int shot_ = 0;

    // The id of the row that the screen has chosen, or the fallback when it has chosen none.
    int chosenOr(const Rows& rows, int fallback)
    {
        const ListCase& list = GetParam();
        if (!list.chosen)
            return fallback;
        const int chosen = list.chosen(*this);
        return holdsId(rows, chosen) ? chosen : fallback;
    }

    void check(const char* step, const Rows& before, const Rows& after)
    {
        SCOPED_TRACE(step);
        const ListCase& list = GetParam();
        ASSERT_TRUE(shows("class:" + list.screen)) << list.screen << " closed";
        const int expected = list.shownCount ? list.shownCount(after) : static_cast<int>(after.size());
        EXPECT_EQ(list.count(*this), std::min(expected, list.mostShown));
        if (!list.showsChanges && !listcases::changed(before, after).empty())
            return;

        const auto shown = [&list](const Row& row) { return list.shownAs ? list.shownAs(row) : row.name; };
        if (!list.toldApartByText)
            return checkChoice(after);
        for (const Row& row : before) {
            if (!holdsId(after, row.id) || std::ranges::find(after, row.name, &Row::name) == after.end())
                EXPECT_FALSE(shows("text:" + shown(row))) << "still shows " << shown(row);
        }
        if (!after.empty())
            EXPECT_TRUE(shows("text:" + shown(after.front()))) << "does not show " << shown(after.front());
        checkChoice(after);
    }

    void checkChoice(const Rows& after)
    {
        const ListCase& list = GetParam();
        if (!list.chosen)
            return;
        const int chosen = list.chosen(*this);
        if (after.empty() || list.choice == Choice::NothingOrAny) {
            EXPECT_TRUE(chosen == listcases::kNone || holdsId(after, chosen)) << "chose " << chosen;
        } else {
            EXPECT_TRUE(holdsId(after, chosen)) << "chose " << chosen;
        }
        if (chosen != listcases::kNone && holdsId(after, chosen) && list.chosenShown) {
            const std::string name = std::ranges::find(after, chosen, &Row::id)->name;
            EXPECT_EQ(list.chosenShown(*this), name) << "shows another row than the chosen " << name;
        }
    }
};

TEST_P(ListStatesTest, LivesThroughEveryStateOfItsList)
{
    playStates();
}

INSTANTIATE_TEST_SUITE_P(Screens, ListStatesTest, testing::ValuesIn(listcases::all()),
                         [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

} // namespace
