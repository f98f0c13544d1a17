/*
 * Checks who may ask for a bond between master and apprentice, who is asked in return, and how
 * bonds begin and end. Teams are put directly on the own role by formTeam(), since the manager
 * looks at the team before it sends or shows an offer. The bonds themselves change when settle()
 * or a push delivers the server's answer.
 */
#include "logic/mentoring/VXGameTeacherMgr.h"

#include "gamebase/Text.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_mentoring.pb.h"
#include "proto/obj_team.pb.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

namespace {

using MentoringTest = LoggedInTest;

VXGameTeacherMgr& mentoring()
{
    return *VXGameTeacherMgr::getInstance();
}

// The order matters, as the first user is the captain. The player id is the user id plus 10000, so
// 9007 goes with 19007.
void formTeam(std::initializer_list<int> userIds)
{
    vx::obj_team team;
    team.set_teamid(1);
    for (const int userId : userIds) {
        team.add_userid(userId);
        team.add_playerid(userId + 10000);
    }
    ownRole().setTeamData(team);
}

TEST_F(MentoringTest, AMasterMustLeadATeamOfTwo)
{
    mentoring().reqMyStu();
    settle();
    EXPECT_EQ(mentoring().getTeachAndStu(9010, 19010), VXGameTeacherMgr::kMaster);
    ownRole().setAttr(attr::kLevel, 50);
    EXPECT_TRUE(mentoring().isGraduated());

    // No team, a team of one and a team led by 9007 are each refused with a tip, which makes
    // three. The last team passes, and 9007 becomes an apprentice.
    for (const auto& team : {std::initializer_list<int>{}, {kUserId}, {9007, kUserId}, {kUserId, 9007}}) {
        formTeam(team);
        mentoring().reqMentoring(vx::OPT_ASK);
    }
    mentoring().reqRelease(VXGameTeacherMgr::kDismissApprentice, 9008, 19008);
    settle();
    EXPECT_EQ(shown.tips, std::vector<std::string>(3, "userid and playerid are wrong!!!"));
    EXPECT_EQ(mentoring().getTeachAndStu(9007, 19007), VXGameTeacherMgr::kApprentice);
    EXPECT_EQ(mentoring().getTeachAndStu(9008, 19008), VXGameTeacherMgr::kUnrelated);
}

TEST_F(MentoringTest, AnApprenticeIsAskedOnceAndOnlyInATeam)
{
    // The manager has to exist before the offer is pushed, or there would be nobody to receive it.
    mentoring();
    vx::rsp_mentoring offer;
    offer.set_assistuserid(9003);
    offer.set_assistplayerid(19003);
    offer.set_opttype(vx::OPT_ASK);
    push(offer);
    // Without a team the offer is dropped without a question.
    EXPECT_TRUE(shown.questions.empty());

    formTeam({9003, kUserId});
    push(offer);
    // The repeated offer arrives while the first question is still open and must not add a second
    // one.
    push(offer);
    ASSERT_EQ(shown.questions.size(), 1U);
    EXPECT_EQ(shown.questions[0].text, " " + text({1106})); // The captain is not on the map.
    shown.answer(true);
    settle();
    EXPECT_EQ(mentoring().getMasterName(), "Cedar");
    // An acceptance brings the bonds alone, and awaits no answer of its own.
    EXPECT_TRUE(shown.questions.empty());
    EXPECT_TRUE(hub().awaitedAnswers().empty());

    // An offer is asked whoever the captain is, the own master too.
    ASSERT_EQ(mentoring().getTeachAndStu(9003, 19003), VXGameTeacherMgr::kMaster);
    push(offer);
    EXPECT_EQ(shown.questions.size(), 1U);
}

} // namespace
