#include "support/Catalogue.h"
#include "support/DialogClasses.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

using testing::Contains;
using testing::IsEmpty;

namespace {

// The frames that screens are built on. None is ever opened by itself.
const std::set<std::string_view> kFrames{"CCDialogLayer", "DialogWinBase", "LockDialog", "FormationBoard",
                                         "NpcTalkPanel"};

// Popups that their callers place beside what was tapped, and so keep `create`.
const std::set<std::string_view> kPlacedPopups{
    "CCArticlesInfoLayer",   // item information, beside the cell that was tapped
    "CCFixBoxInfo",          // box contents, beside the box
    "DiamondInfo",           // gem information, beside the socket
    "CCPopMenuLayer",        // the menu that pops up from a HUD button
    "PickList",              // a list that drops from its field
    "CCHelpLayer",           // help, over the screen that asks for it
    "CCCoverLayer",          // the cover of a wheel or dig while it turns
    "DialogContent",         // the note of a gift, inside its dialog
    "CCFriendListLayer",     // the friends picked for a reply, inside the mail
    "CCChoseTeamClassLayer", // the class filter, inside the team screen
};

// Screens still opened by `create` and an add at each call site. Give each an opener and take it off this list.
const std::set<std::string_view> kWithoutOpenerYet{
    "CCTipFrame",          "DialogActive",      "DialogArenaRecord",    "DialogArenaRule",
    "DialogChallengeRank", "DialogAwardInfo",   "DialogCancelPassWord", "DialogChangePassWord",
    "DialogCheckIn",       "DialogCommon",      "DialogComplyUnLock",   "DialogFund",
    "DialogInviteNotice",  "DialogMonthCharge", "DialogMopUp",          "DialogMyStudents",
    "DialogOnLine",        "DialogProposal",    "DialogSceneComm",      "DialogSetComm",
    "DialogSetPassWord",   "DialogShowTips",    "DialogTurnTable",      "DialogUnLockPassWord",
    "DialogWait",          "ExitDlg",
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
    std::vector<std::string> stale;
    for (const DialogClass& dialog : dialogClasses()) {
        const bool excused = kFrames.contains(dialog.name) || kPlacedPopups.contains(dialog.name) ||
                             kWithoutOpenerYet.contains(dialog.name);
        if (!dialog.hasOpener && !excused)
            missing.push_back(fmt::format("{} ({})", dialog.name, dialog.source));
        if (dialog.hasOpener && kWithoutOpenerYet.contains(dialog.name))
            stale.emplace_back(dialog.name);
    }
    EXPECT_THAT(missing, IsEmpty()) << "give each of these one static `open` that the game and its catalogue row call";
    EXPECT_THAT(stale, IsEmpty()) << "these have an opener now: take them off the list of those without";
}

TEST(Catalogue, NamesOnlyDialogClasses)
{
    std::set<std::string_view> names(kFrames);
    for (const DialogClass& dialog : dialogClasses())
        names.insert(dialog.name);
    for (const std::string& screen : screensInRows())
        EXPECT_THAT(names, Contains(screen)) << "a row names a class that is not a dialog";
}
