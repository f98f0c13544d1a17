/*
 * Puts each team screen on show for the catalogue and then checks the same screens by tapping
 * them. A team is never set up directly: the helpers send requests through the team manager, and
 * settling lets the answers come back before the next step. The tests then look both ways, at the
 * requests that a tap sends and at what the window shows once the answer is in. People leaving the
 * map and questions from other players arrive as pushed messages. Most checks turn on whether the
 * own role has a team yet, so the order of making the team and opening the window matters.
 */
#include "SceneDialog/team/DialogSceneTeam.h"

#include "Scene/map/CCMyMap.h"
#include "dialogs/team/DialogChoseTeamType.h"
#include "dialogs/team/DialogTeam.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_team.pb.h"
#include "proto/obj_player.pb.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// A player goes by two ids, the user's and the role's. They differ by 10,000, so a check for 19001
// fails if the user id 9001 was sent in its place.
constexpr int kAlder = 9001;
constexpr int kAlderRole = 19001;
constexpr int kBriar = 9002;
constexpr int kBriarRole = 19002;
// The game asks under 1,400,000 + the team id.
constexpr int kQuestionTag = 1400001;
constexpr int kCedar = 9003;
constexpr int kCedarRole = 19003;

// Whether a label under the node shows that text.
bool holds(const engine::Node& node, std::string_view wanted)
{
    // The whole text must match, so "Alder" is not found in a longer label that merely contains
    // it.
    if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && label->text() == wanted)
        return true;
    for (const auto& child : node.children()) {
        // A hidden child is skipped with all that lies below it. The node that the search starts
        // from is not asked whether it is visible itself.
        if (child->isVisible() && holds(*child, wanted))
            return true;
    }
    return false;
}

// Of the buttons that match, the highest on the screen: the first row of a list.
engine::Node* highest(const ScreenTest& test, std::string_view selector)
{
    engine::Node* found = nullptr;
    for (auto* node : test.findAll(selector)) {
        // Only a strictly higher node replaces the one found, so of two at the same height the
        // earlier stays. Without a match the result is null.
        if (!found || node->worldBox().origin().y > found->worldBox().origin().y)
            found = node;
    }
    return found;
}

VXGameTeamMgr& teams()
{
    return *VXGameTeamMgr::getInstance();
}

// A team of the own role and Alder, who agrees at once.
void leadTeamWithAlder(ScreenTest& test)
{
    teams().send_req_createteam(1, "Bounties");
    // The answer to the creation has to be in before the invitation goes out, because inviting
    // needs a team.
    test.settle();
    teams().send_req_invite_enterteam(kAlder, kAlderRole);
    test.settle();
}

// The same, for a row: the tips that the team's answers bring have risen and gone before the window is looked at.
void leadTeamWithAlderAndLetTheTipsGo(ScreenTest& test)
{
    // A role that already leads or has joined a team keeps it: nothing is sent and no time passes.
    if (ownRole().isHasTeam())
        return;
    leadTeamWithAlder(test);
    test.seconds(2.5f);
}

DialogSceneTeam* openTeam(ScreenTest& test, int tab)
{
    auto* window = test.show(DialogSceneTeam::create(1, tab));
    test.frames();
    return window;
}

// Takes a figure off the map as the server would, by a delete notice for the scene's room. It says
// nothing about teams, so a team member who leaves the map this way still has a row in the window.
void leaveMap(ScreenTest& test, int userId, int playerId)
{
    gm::rsp_room_sync_member leaving;
    leaving.set_roomid("ROOM_SCENE");
    leaving.set_method(gm::rsp_room_sync_member::SYNC_DELETE);
    leaving.mutable_member()->set_userid(userId);
    leaving.mutable_member()->set_playerid(playerId);
    test.push(leaving);
}

// A row gives a name, the way to the screen in the game, the setting to enter, the steps that open
// it and, for most, what is to be found on it. The rows "own" and "own_alone" open the same tab
// and differ only in whether a team was made first.
const Catalogue
    screens("team",
            {
                {"own",
                 "Main menu > Team",
                 Setting::MainScene,
                 opens<DialogSceneTeam>([](ScreenTest& test) {
                     leadTeamWithAlderAndLetTheTipsGo(test);
                     openTeam(test, DialogSceneTeam::kOwnTeam);
                 }),
                 {"picture:team/lk.png", "picture:team/tc.png"}},
                {"own_alone",
                 "Main menu > Team, without a team",
                 Setting::MainScene,
                 opens<DialogSceneTeam>([](ScreenTest& test) { openTeam(test, DialogSceneTeam::kOwnTeam); }),
                 {"picture:task/cteam.png"}},
                {"nearby_teams",
                 "Main menu > Team > Nearby teams",
                 Setting::MainScene,
                 opens<DialogSceneTeam>([](ScreenTest& test) { openTeam(test, DialogSceneTeam::kNearbyTeams); }),
                 {"picture:team/sqjr.png"}},
                {"nearby_players",
                 "Main menu > Team > Nearby players",
                 Setting::MainScene,
                 opens<DialogSceneTeam>([](ScreenTest& test) { openTeam(test, DialogSceneTeam::kNearbyPlayers); }),
                 {"picture:team/yqrd.png"}},
                {"create",
                 "Main menu > Team > Create team",
                 Setting::MainScene,
                 opens<DialogChoseTeamType>(2, 1),
                 {"picture:task/cteam.png"}},
                {"purposes",
                 "Main menu > Team > the purpose heading",
                 Setting::MainScene,
                 {[](ScreenTest& test) {
                      leadTeamWithAlderAndLetTheTipsGo(test);
                      openTeam(test, DialogSceneTeam::kOwnTeam);
                      test.tap("picture:achieve/title42.png");
                  },
                  {"CCChoseTeamClassLayer"}}},
                {"question", "Another player asks to join", Setting::MainScene,
                 opensOn<DialogTeam>(kQuestionTag, vx::TEAM_ENTER_TYPE_APPLY, kBriar, kBriarRole, 1)},
            });

using TeamScreens = ScreenTest;

TEST_F(TeamScreens, TheCaptainLeavesFromTheFirstRowAndRemovesOthersWhileTheyAreHere)
{
    enter(Setting::MainScene);
    leadTeamWithAlder(*this);
    auto* window = openTeam(*this, DialogSceneTeam::kOwnTeam);
    // With two members there is one button of each kind: the captain's row has the one for
    // leaving, Alder's the one for removing him.
    EXPECT_EQ(findAll("picture:team/lk.png").size(), 1U);
    EXPECT_EQ(findAll("picture:team/tc.png").size(), 1U);
    EXPECT_TRUE(holds(*window, "Alder"));
    EXPECT_TRUE(holds(*window, "Bounties"));

    // The row keeps Alder's ids, not his figure: once he has left the map the tap does nothing.
    auto* kick = find("picture:team/tc.png");
    // The button was looked up before this notice, so the tap below lands on the row as it was
    // drawn while he was still here.
    leaveMap(*this, kAlder, kAlderRole);
    clearSent();
    tap(kick);
    settle();
    EXPECT_EQ(sentCount<vx::req_teamopt>(), 0);
    EXPECT_NE(window->parent(), nullptr);
}

TEST_F(TeamScreens, KickingAndHandingOverSendTheMembersIds)
{
    enter(Setting::MainScene);
    leadTeamWithAlder(*this);
    auto* window = openTeam(*this, DialogSceneTeam::kOwnTeam);
    tap("picture:team/tc.png");
    // Read before settling, while the tap's own request is the last of its kind. The answer to it
    // is handled only in the settle that follows.
    const auto kick = lastSent<vx::req_teamopt>();
    EXPECT_EQ(kick.opt(), vx::TEAM_OPT_KICK);
    EXPECT_EQ(kick.toplayerid(), kAlderRole);
    settle();
    // The manager told the window, which now shows the captain alone.
    EXPECT_TRUE(findAll("picture:team/tc.png").empty());
    EXPECT_FALSE(holds(*window, "Alder"));
}

TEST_F(TeamScreens, TheAutoAllowToggleSendsOnlyForTheCaptainAndGoesToTheCreationDialog)
{
    enter(Setting::MainScene);
    auto* window = openTeam(*this, DialogSceneTeam::kOwnTeam);
    clearSent();
    // Without a team there is no captain, so the tap sends nothing and the status stays 0. That
    // same 0 travels later in the creation request.
    tap("tag:44202");
    EXPECT_EQ(sentCount<vx::req_teamopt>(), 0);
    EXPECT_EQ(window->autoAllowStatus(), 0);

    tap("picture:task/cteam.png");
    ASSERT_TRUE(shows("class:DialogChoseTeamType"));
    // The window's button and the dialog's wear the same picture. The first tap opened the dialog,
    // and this one presses the button in it, which sends the creation.
    tap("picture:task/cteam.png");
    const auto created = lastSent<vx::req_createteam>();
    EXPECT_EQ(created.teamstatus(), 0);
    EXPECT_EQ(created.teamclassify(), text({1, TextTable::TeamClass}));
    settle();
    // The answer flips nothing back and sends no status of its own.
    EXPECT_EQ(sentCount<vx::req_teamopt>(), 0);
    // The window was opened before there was a team, so the captain's name can only come from a
    // refresh after the answer.
    EXPECT_TRUE(holds(*window, "Tester"));
}

TEST_F(TeamScreens, ThePurposeListOpensOnceAndOnlyTheCaptainChanges)
{
    enter(Setting::MainScene);
    auto* window = openTeam(*this, DialogSceneTeam::kOwnTeam);
    tap("picture:achieve/title42.png");
    EXPECT_EQ(findAll("tag:45000").size(), 1U);
    // Without a team the choice is refused with a tip, and the list stays open for another try.
    tap("text:Pet Island");
    EXPECT_THAT(tips(), ElementsAre(text({133})));
    EXPECT_TRUE(shows("tag:45000"));

    // A touch that ends outside closes it.
    tap({100, 100});
    EXPECT_FALSE(shows("tag:45000"));
    EXPECT_NE(window->parent(), nullptr);

    // The team is made while the window is open, so the same two taps now come from a captain. The
    // purpose goes from "Bounties" to "Pet Island".
    leadTeamWithAlder(*this);
    tap("picture:achieve/title42.png");
    tap("text:Pet Island");
    EXPECT_EQ(lastSent<vx::req_teamopt>().teamclassify(), "Pet Island");
    settle();
    EXPECT_FALSE(shows("tag:45000"));
    EXPECT_TRUE(holds(*window, "Pet Island"));
}

TEST_F(TeamScreens, NearbyListsShowOtherTeamsAndPlayersWithoutOne)
{
    enter(Setting::MainScene);
    auto* window = openTeam(*this, DialogSceneTeam::kNearbyTeams);
    // Cedar leads a team and is listed. Alder has none, so he appears only among the players
    // further down.
    EXPECT_TRUE(holds(*window, "Cedar"));
    EXPECT_FALSE(holds(*window, "Alder"));
    tap("picture:team/sqjr.png");
    EXPECT_EQ(lastSent<vx::req_enterteam>().teamid(), 501);

    // The application to team 501 is answered here. The invitation at the end depends on it, since
    // the own role must be in a team to invite.
    settle();
    tap("text:Players");
    EXPECT_TRUE(holds(*window, "Alder"));
    EXPECT_FALSE(holds(*window, "Dahlia"));
    // Already in Cedar's team, so the invitation goes out.
    tap(highest(*this, "picture:team/yqrd.png"));
    EXPECT_EQ(sentCount<vx::req_invite_enterteam>(), 1);
}

TEST_F(TeamScreens, AnInvitationNeedsATeam)
{
    enter(Setting::MainScene);
    openTeam(*this, DialogSceneTeam::kNearbyPlayers);
    tap(highest(*this, "picture:team/yqrd.png"));
    // The tap is the same as in the test before, and only the missing team turns it into a tip.
    EXPECT_THAT(tips(), ElementsAre(text({133})));
    EXPECT_EQ(sentCount<vx::req_invite_enterteam>(), 0);
}

TEST_F(TeamScreens, TheCreationGridHasTwoColumns)
{
    enter(Setting::MainScene);
    auto* dialog = show(DialogChoseTeamType::create(1, 1));
    EXPECT_EQ(dialog->purpose(), "Dungeons");
    const auto* first = find("text:Dungeons");
    const auto* second = find("text:Pet Island");
    const auto* fifth = find("text:Just chatting");
    ASSERT_TRUE(first && second && fifth);
    EXPECT_LT(first->toWorld({}).x, second->toWorld({}).x);
    // The first two purposes share a line, within one unit of height, with the second to the
    // right.
    EXPECT_NEAR(first->toWorld({}).y, second->toWorld({}).y, 1);
    tap("text:Daily tasks");
    EXPECT_EQ(dialog->purpose(), "Daily tasks");

    // A touch near the corner, outside the dialog, closes it without a choice.
    tap({20, 20});
    EXPECT_FALSE(shows("class:DialogChoseTeamType"));
}

TEST_F(TeamScreens, TheQuestionIsAskedOncePerTeamAndOnlyForPlayersOnTheMap)
{
    enter(Setting::MainScene);
    // Nobody on the map has these ids, so no dialog is made and the caller gets null.
    EXPECT_EQ(DialogTeam::create(vx::TEAM_ENTER_TYPE_INVITE, 1234, 5678, 9), nullptr);

    vx::rsp_notify_enterteam notice;
    notice.set_type(vx::TEAM_ENTER_TYPE_INVITE);
    notice.set_userid(kUserId);
    notice.set_playerid(kPlayerId);
    notice.set_frommapid(ownRole().getAttr(attr::kMapId));
    notice.set_fromuserid(kCedar);
    notice.set_fromplayerid(kCedarRole);
    notice.set_teamid(501);
    push(notice);
    // Both notices name team 501 and so ask under the same tag, 1,400,000 + 501 = 1,400,501. The
    // second adds no further question.
    push(notice);
    EXPECT_EQ(findAll("class:DialogTeam").size(), 1U);
    EXPECT_TRUE(shows("text:Cedar" + text({134})));

    tap("picture:commBtn/sure.png");
    // The answer repeats the team and the type of the notice, which is how the server can tell
    // which question was agreed to.
    const auto answer = lastSent<vx::req_confirm_enterteam>();
    EXPECT_TRUE(answer.agree());
    EXPECT_EQ(answer.fromteamid(), 501);
    EXPECT_EQ(answer.type(), vx::TEAM_ENTER_TYPE_INVITE);
    EXPECT_FALSE(shows("class:DialogTeam"));
}

} // namespace
