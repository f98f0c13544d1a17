#include "logic/team/VXGameTeamMgr.h"

#include "gamebase/GameSetConf.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/msg_team.pb.h"
#include "support/LoggedInTest.h"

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
    shown.memberNames = {{9001, "Alder"}};
    int changes = 0;
    const auto subscription = teams().appendObserver(MakeDelegate([&] { ++changes; }));
    teams().send_req_createteam(0, nullptr);
    settle();
    EXPECT_TRUE(ownRole().isCaptain());
    teams().send_req_invite_enterteam(9001, 19001);
    teams().send_req_invite_enterteam(9002, 19002); // not shown on the map
    settle();
    EXPECT_TRUE(ownRole().isTeamFull());
    teams().send_req_teamopt(vx::TEAM_OPT_HAND_LEAD, 9001, 19001);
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
    ASSERT_EQ(teams().getTeams().size(), 1U);
    EXPECT_EQ(teams().getTeams().at(501).getMemberCount(), 2);

    teams().send_req_enterteam(501);
    settle();
    EXPECT_EQ(teams().getTeams().at(501).getMemberCount(), 3);
    EXPECT_THAT(shown.tips, ElementsAre(text({123})));
    EXPECT_THAT(shown.calls, testing::Contains("setCancelAutoFight"));
}

TEST_F(TeamTest, OddRecordsAreUsedAsFarAsTheyGo)
{
    vx::rsp_teamresult empty;
    empty.set_ret(vx::rsp_teamresult::RET_TEAM_FULL);
    empty.mutable_teamdata()->set_teamid(4);
    teams();
    push(empty);
    EXPECT_THAT(shown.tips, ElementsAre(text({127})));

    vx::obj_team crowd = empty.teamdata();
    for (int id = 1; id <= 5; ++id)
        crowd.add_userid(id);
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
    GameSetConf::getInstance()->addSetConf(setting::kAutoTeam, 0);
    for (const int mapId : {102, 101}) {
        notice.set_frommapid(mapId);
        push(notice);
    }
    EXPECT_THAT(shown.calls, ElementsAre("askTeamEntry 1400501 2 9003 19003 501"));

    notice.set_teamid(502);
    GameSetConf::getInstance()->addSetConf(setting::kAutoTeam, 1);
    push(notice);
    GameSetConf::getInstance()->addSetConf(setting::kShieldTeam, 1);
    push(notice);
    ASSERT_EQ(sentCount<vx::req_confirm_enterteam>(), 1);
    EXPECT_TRUE(lastSent<vx::req_confirm_enterteam>().agree());
}

} // namespace
