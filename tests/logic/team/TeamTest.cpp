/*
 * Drives the one team manager with requests, pushed server messages and the team records of map
 * members, then checks the tips shown, the messages sent and the table of teams. Requests take
 * effect in settle(), so each test calls it before it looks at results. Where the table is tested,
 * the scene room is entered first, because the teams are gathered from the members standing in it.
 * The table is keyed by team id.
 */
#include "logic/team/VXGameTeamMgr.h"

#include "gamebase/GameSetConf.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "proto/msg_team.pb.h"
#include "proto/obj_scenemember.pb.h"
#include "support/Growth.h"
#include "support/LoggedInTest.h"
#include "support/ProcessorTime.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using TeamTest = LoggedInTest;

VXGameTeamMgr& teams()
{
    return *VXGameTeamMgr::getInstance();
}

TEST_F(TeamTest, FoundingInvitingHandingOverAndLeavingAreEachTold)
{
    // Only 9001 has a name here. Two of the four tips below begin with it, and no tip tells of
    // 9002.
    shown.memberNames = {{9001, "Alder"}};
    // Counts observer calls: the five requests of this test bring four.
    int changes = 0;
    const auto subscription = teams().appendObserver(MakeDelegate([&] { ++changes; }));
    teams().send_req_createteam(0, nullptr);
    settle();
    EXPECT_TRUE(ownRole().isCaptain());
    teams().send_req_invite_enterteam(9001, 19001);
    teams().send_req_invite_enterteam(9002, 19002); // not shown on the map
    settle();
    // The founder and the two invited make three, the same number at which addTeam() stops
    // counting members in a later test.
    EXPECT_TRUE(ownRole().isTeamFull());
    teams().send_req_teamopt(vx::TEAM_OPT_HAND_LEAD, 9001, 19001);
    // A leave concerns the player himself, so the ids and the text passed along must not reach the
    // server; the check after settle() looks for the missing target id.
    teams().send_req_teamopt(vx::TEAM_OPT_LEAVE, 9001, 19001, 1, "ignored");
    settle();

    EXPECT_FALSE(lastSent<vx::req_teamopt>().has_touserid());
    EXPECT_FALSE(ownRole().isHasTeam());
    EXPECT_THAT(shown.tips, ElementsAre(text({793}), "Alder" + text({137}), "Alder" + text({138}), text({132})));
    EXPECT_EQ(changes, 4);
}

TEST_F(TeamTest, ATeamOnTheMapIsListedOnceAndJoiningItEndsAutoFight)
{
    roleData<VXGamePlayerRoomList>().initDefaultValue();
    roleData<VXGamePlayerRoomList>().presence(room::kScene, GameChatRoomList::Presence::In);
    settle();
    teams().refreshTeam();
    // Team 501 has two members on the map, and still makes a single entry.
    ASSERT_EQ(teams().getTeams().size(), 1U);
    EXPECT_EQ(teams().getTeams().at(501).getMemberCount(), 2);

    teams().send_req_enterteam(501);
    settle();
    // The player is added to the two already there, without another refreshTeam() from the test.
    EXPECT_EQ(teams().getTeams().at(501).getMemberCount(), 3);
    EXPECT_THAT(shown.tips, ElementsAre(text({123})));
    EXPECT_THAT(shown.calls, testing::Contains("setCancelAutoFight"));
}

// Each member's team record asks for the table of teams again; the table is built in the length of the map, and
// holds each team once, with its last member's record.
TEST_F(TeamTest, AMapOfManyTeamsIsTakenInItsLength)
{
    roleData<VXGamePlayerRoomList>().initDefaultValue();
    roleData<VXGamePlayerRoomList>().presence(room::kScene, GameChatRoomList::Presence::In);
    settle();
    // Puts count walkers on the map in one answer. User ids start at 70000 and player ids at
    // 90000, so the two of one walker are 20000 apart.
    const auto arrive = [this](int first, int count) {
        gm::rsp_room_presence answer;
        answer.set_roomid(room::kScene);
        for (int i = first; i < first + count; ++i) {
            vx::obj_scenemember record;
            record.set_mapid(101);
            auto& member = *answer.add_members();
            member.set_userid(70000 + i);
            member.set_playerid(90000 + i);
            member.set_nickname(fmt::format("Walker {}", i));
            member.set_data(record.SerializeAsString());
        }
        push(answer);
    };
    // Two walkers a team; each tells its team in turn. The records name no members, whose move speeds would be
    // looked up.
    const auto teaming = [](int count) {
        const double start = threadSeconds();
        auto* room = sceneRoom();
        for (int index = 0; room && room->getMember(index); ++index) {
            auto* walker = dynamic_cast<VXGameSceneRoomMember*>(room->getMember(index));
            // Skips room members that did not come from arrive(), whose ids begin at 70000.
            if (!walker || walker->getUserId() < 70000)
                continue;
            vx::obj_team team;
            // Integer division pairs the walkers: 70000 and 70001 fall in team 1000, 70002 and
            // 70003 in team 1001.
            team.set_teamid(1000 + (walker->getUserId() - 70000) / 2);
            walker->dealWithTeamData(team);
        }
        // The table is read before the clock stops, so that work left until the read would be
        // measured too.
        const auto& table = teams().getTeams();
        const double seconds = threadSeconds() - start;
        // The last pair's team: for 4000 walkers, 1000 + 2000 - 1 = 2999, which is also what
        // walker 73999 was given.
        EXPECT_TRUE(table.contains(1000 + count / 2 - 1));
        return seconds;
    };
    constexpr int kWalkers = 4000;
    expectLinearGrowth("the teams", kWalkers, [&](int length) {
        // A presence answer is the room's whole state.
        arrive(0, length);
        return teaming(length);
    });
    EXPECT_GE(teams().getTeams().size(), static_cast<std::size_t>(kWalkers / 2));
}

// The table is the map as it was at the last refresh: a walker who leaves the map, or a presence answer that empties
// it, takes his team out of the table only at the next refresh.
TEST_F(TeamTest, TheTableOfTeamsKeepsWhatTheMapHeldAtItsLastRefresh)
{
    roleData<VXGamePlayerRoomList>().initDefaultValue();
    roleData<VXGamePlayerRoomList>().presence(room::kScene, GameChatRoomList::Presence::In);
    settle();
    // An empty list makes an answer without members, which clears the map.
    const auto arrive = [this](std::initializer_list<int> walkers) {
        gm::rsp_room_presence answer;
        answer.set_roomid(room::kScene);
        for (const int walker : walkers) {
            vx::obj_scenemember record;
            record.set_mapid(101);
            auto& member = *answer.add_members();
            member.set_userid(walker);
            member.set_playerid(walker + 20000);
            member.set_data(record.SerializeAsString());
        }
        push(answer);
    };
    const auto team = [](int walker, int teamId) {
        // findMember() needs both ids, so the offset of 20000 has to match the one in arrive().
        auto* member = dynamic_cast<VXGameSceneRoomMember*>(sceneRoom()->findMember(walker, walker + 20000));
        // A failed ASSERT leaves only this lambda, which must return void for it; the test body
        // would go on.
        ASSERT_NE(member, nullptr);
        vx::obj_team record;
        record.set_teamid(teamId);
        member->dealWithTeamData(record);
    };
    // The ids come in the table's own order, and the comparisons below expect them ascending.
    const auto listed = [] {
        std::vector<int> ids;
        for (const auto& [id, info] : teams().getTeams())
            ids.push_back(id);
        return ids;
    };

    arrive({71001, 71002});
    team(71001, 501);
    team(71002, 502);
    gm::obj_room_member leaving;
    leaving.set_userid(71001);
    leaving.set_playerid(91001);
    sceneRoom()->deleteMember(leaving);
    EXPECT_EQ(listed(), (std::vector{501, 502})) << "a walker left";
    teams().refreshTeam();
    EXPECT_EQ(listed(), (std::vector{502})) << "refreshed";

    // The only walker left changes from 502 to 503. The new record alone renews the table, and 502
    // goes because nobody names it any more.
    team(71002, 503);
    arrive({});
    EXPECT_EQ(listed(), (std::vector{503})) << "the map emptied";
    teams().refreshTeam();
    EXPECT_EQ(listed(), std::vector<int>{}) << "refreshed";
}

TEST_F(TeamTest, OddRecordsAreUsedAsFarAsTheyGo)
{
    vx::rsp_teamresult empty;
    empty.set_ret(vx::rsp_teamresult::RET_TEAM_FULL);
    empty.mutable_teamdata()->set_teamid(4);
    // The manager is fetched before the push, so that it exists to hear the answer.
    teams();
    push(empty);
    EXPECT_THAT(shown.tips, ElementsAre(text({127})));

    // Five user ids but no player ids yet. A member counts only when he has both, up to three.
    vx::obj_team crowd = empty.teamdata();
    for (int id = 1; id <= 5; ++id)
        crowd.add_userid(id);
    // Each pass adds a player id after its check, so the passes see 0 to 4 of them, and the fourth
    // no longer counts. The repeated id 7 is counted each time.
    for (const int expected : {0, 1, 2, 3, 3}) {
        teams().addTeam(crowd);
        EXPECT_EQ(teams().getTeams().at(4).getMemberCount(), expected);
        crowd.add_playerid(7);
    }
}

TEST_F(TeamTest, ANoticeIsAskedAboutAcceptedOrDroppedByTheSettings)
{
    teams();
    vx::rsp_notify_enterteam notice;
    notice.set_type(vx::TEAM_ENTER_TYPE_INVITE);
    notice.set_fromuserid(9003);
    notice.set_fromplayerid(19003);
    notice.set_teamid(501);
    // With automatic joining off, the two notices differ only in their map id, and just one leads
    // to a question.
    GameSetConf::getInstance()->addSetConf(setting::kAutoTeam, 0);
    for (const int mapId : {102, 101}) {
        notice.set_frommapid(mapId);
        push(notice);
    }
    EXPECT_THAT(shown.calls, ElementsAre("askTeamEntry 1400501 2 9003 19003 501"));

    notice.set_teamid(502);
    GameSetConf::getInstance()->addSetConf(setting::kAutoTeam, 1);
    push(notice);
    // Shielding wins over automatic joining: the first notice for 502 is confirmed, the second
    // gets no answer, so the number sent stays at one.
    GameSetConf::getInstance()->addSetConf(setting::kShieldTeam, 1);
    push(notice);
    ASSERT_EQ(sentCount<vx::req_confirm_enterteam>(), 1);
    EXPECT_TRUE(lastSent<vx::req_confirm_enterteam>().agree());
}

} // namespace
