#include "support/Catalogue.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "support/DialogClasses.h"
#include "support/Sight.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

using testing::Contains;
using testing::IsEmpty;

namespace {

// The frames that screens are built on. None is ever opened by itself.
const std::set<std::string_view> kFrames{
    "CCDialogLayer", "DialogWinBase", "LockDialog", "FormationBoard", "NpcTalkPanel",
    "DialogSetComm", // the small window of settings, choosers and notices
};

// Popups that their callers place beside what was tapped, and so keep `create`.
const std::set<std::string_view> kPlacedPopups{
    "CCArticlesInfoLayer",   // item information, beside the cell that was tapped
    "CCFixBoxInfo",          // box contents, beside the box
    "DiamondInfo",           // gem information, beside the socket
    "CCPopMenuLayer",        // the menu that pops up from a HUD button
    "PickList",              // a list that drops from its field
    "CCHelpLayer",           // help, over the screen that asks for it
    "CCCoverLayer",          // the cover of a wheel or dig while it turns
    "DialogContent",         // the lists under the fields of the gift dialog
    "CCFriendListLayer",     // the friends picked for a reply, inside the mail
    "CCChoseTeamClassLayer", // the class filter, inside the team screen
    "DialogAwardInfo",       // an award's explanation, placed by the script that shows it
};

std::set<std::string> screensInRows()
{
    std::set<std::string> screens;
    for (const ScreenRow& row : Catalogue::rows())
        screens.insert(row.open.screens.begin(), row.open.screens.end());
    return screens;
}

} // namespace

TEST(Catalogue, ListsTheDialogClassesOfTheSources)
{
    std::set<std::string_view> names;
    for (const DialogClass& dialog : dialogClasses())
        names.insert(dialog.name);
    // Directly on the base, through a framed base, through a template, and the script dialog itself.
    for (const char* name : {"DialogCommon", "DialogSetting", "DialogBattleArea", "DialogSetPassWord", "DialogByLua"})
        EXPECT_THAT(names, Contains(name));
    EXPECT_THAT(names, testing::Not(Contains("Modal")));
    EXPECT_THAT(names, testing::Not(Contains("SceneMain")));
}

TEST(Catalogue, EveryDialogClassHasARow)
{
    const std::set<std::string> shown = screensInRows();
    std::vector<std::string> missing;
    for (const DialogClass& dialog : dialogClasses()) {
        if (!kFrames.contains(dialog.name) && !shown.contains(std::string(dialog.name)))
            missing.push_back(fmt::format("{} ({})", dialog.name, dialog.source));
    }
    EXPECT_THAT(missing, IsEmpty()) << "give each of these a row in its feature's catalogue that opens it through its "
                                       "opener, with how a player reaches it";
}

TEST(Catalogue, EveryScreenClassHasAnOpener)
{
    std::vector<std::string> missing;
    for (const DialogClass& dialog : dialogClasses()) {
        const bool excused = kFrames.contains(dialog.name) || kPlacedPopups.contains(dialog.name);
        if (!dialog.hasOpener && !excused)
            missing.push_back(fmt::format("{} ({})", dialog.name, dialog.source));
    }
    EXPECT_THAT(missing, IsEmpty()) << "give each of these one static `open` that the game and its catalogue row call";
}

TEST(Catalogue, NamesOnlyDialogClasses)
{
    std::set<std::string_view> names(kFrames);
    for (const DialogClass& dialog : dialogClasses())
        names.insert(dialog.name);
    for (const std::string& screen : screensInRows())
        EXPECT_THAT(names, Contains(screen)) << "a row names a class that is not a dialog";
}

TEST(Catalogue, ListsOnlyRowsAsLackedElsewhere)
{
    std::set<std::string> names;
    for (const ScreenRow& row : Catalogue::rows())
        names.insert(row.name);
    for (const auto& [row, lacked] : lackedElsewhere())
        EXPECT_THAT(names, Contains(row)) << "listed as lacking " << lacked << " elsewhere, but no row has this name";
}

// The catalogue looks at every row in the stand-in's other world too, with what a server of another world serves: there
// the role has no guild and is named in another script, so on the guild-war field its fallen mark meets its name.
class OtherWorldLook : public ScreenTest {
protected:
    OtherWorldLook() { chooseWorld("empty"); }
};

TEST_F(OtherWorldLook, FindsWhatOnlyThatWorldsValuesBring)
{
    const auto& rows = Catalogue::rows();
    const auto row = std::ranges::find(rows, std::string("instanced_gang_war_fallen"), &ScreenRow::name);
    ASSERT_NE(row, rows.end());
    enter(row->setting);
    row->open.steps(*this);
    settle();
    seconds(0.6f);
    const Sight sight = lookAt(window(), *engine::director().runningScene());
    EXPECT_THAT(sight.findings, Contains(testing::Field(&SightFinding::what, "overlap: \"叶青云\" and \"(Fallen)\"")));
}
