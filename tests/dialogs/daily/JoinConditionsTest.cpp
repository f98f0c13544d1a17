// The join conditions that the calendar and the activity list share, with teams set out here and a wedding with
// Briar through the stand-in. The sample role is of level 30; Fern, in the town, of level 28.

#include "dialogs/daily/ActivityTravel.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/marriage/VXGamePlayerMarriage.h"
#include "proto/msg_marry.pb.h"
#include "proto/obj_team.pb.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using activity_travel::isMeetCondition;
using activity_travel::Variant;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The rules of isMeetCondition are tried against teams written straight into the own role's data.
// The conditions are bits that can be combined, and the Calendar and List variants differ in some
// verdicts. Each test sets a team and then compares the verdict, which turns a pass into an empty
// string and a refusal into its tip. The order of the members matters, as the first is the
// captain.
constexpr int kBriar = 9002;
constexpr int kFern = 9006;
constexpr int kNobodyHere = 9999;

class JoinConditions : public MainSceneTest {
protected:
    // A team that this role leads, or joined when `captain` is given.
    void team(std::vector<int> others, int captain = 0)
    {
        vx::obj_team record;
        record.set_teamid(77);
        if (captain) {
            record.add_userid(captain);
            record.add_playerid(captain + 10000);
        }
        record.add_userid(ownRole().getUserId());
        record.add_playerid(ownRole().getPlayerId());
        for (const int userId : others) {
            record.add_userid(userId);
            record.add_playerid(userId + 10000);
        }
        ownRole().setTeamData(record);
    }

    // The tip of a refusal, or "" when the rule lets the player join.
    std::string verdict(Variant variant, int condition, int level = 30)
    {
        const auto before = tips().size();
        const bool joins = isMeetCondition(variant, condition, level);
        const auto after = tips();
        EXPECT_EQ(after.size(), before + (joins ? 0 : 1)) << "one tip for a refusal, none for a join";
        return joins ? "" : after.back();
    }

    void marryBriar()
    {
        // The friend data is set up before the proposal, and the marriage exists in the client
        // only once the answer has settled. A failed ASSERT_TRUE leaves this helper but not the
        // calling test.
        roleData<VXGamePlayerFriend>().initDefaultValue();
        roleData<VXGamePlayerMarriage>().reqMarry(kBriar, kBriar + 10000, vx::MARRY_STATUS_PROPOSE, 1);
        settle();
        int user = 0;
        int player = 0;
        ASSERT_TRUE(roleData<VXGamePlayerFriend>().checkMarried(user, player));
    }
};

TEST_F(JoinConditions, ATeamOfOneLeadsOnlyInTheCalendar)
{
    team({});
    EXPECT_EQ(verdict(Variant::Calendar, activity_travel::kTeamWithLevel), "");
    EXPECT_THAT(verdict(Variant::List, activity_travel::kTeamWithLevel), HasSubstr("Lead a team first."));
}

TEST_F(JoinConditions, MembersOnTheMapMustHaveTheLevelAndOthersAreSkipped)
{
    team({kNobodyHere});
    EXPECT_EQ(verdict(Variant::List, activity_travel::kTeamWithLevel), "");
    team({kNobodyHere, kFern});
    EXPECT_THAT(verdict(Variant::List, activity_travel::kTeamWithLevel), HasSubstr("too low a level"));
    // Fern's level of 28 meets a demand of exactly 28, so the limit is inclusive.
    EXPECT_EQ(verdict(Variant::List, activity_travel::kTeamWithLevel, 28), "");
    // Fern now leads and is also below 30, yet the tip is about the captain: that check comes
    // before the members' levels.
    team({kNobodyHere}, kFern);
    EXPECT_THAT(verdict(Variant::Calendar, activity_travel::kTeamWithLevel), HasSubstr("Only the captain"));
}

TEST_F(JoinConditions, ACoupleTeamIsTheSpouseSecondInATeamOfTwoOrFour)
{
    marryBriar();
    team({kBriar});
    EXPECT_EQ(verdict(Variant::Calendar, activity_travel::kCoupleTeam), "");
    // Briar is second here, so it is the team's size of three that refuses.
    team({kBriar, kFern});
    EXPECT_THAT(verdict(Variant::Calendar, activity_travel::kCoupleTeam), HasSubstr("your spouse"));
    team({kBriar, kFern, kNobodyHere});
    EXPECT_EQ(verdict(Variant::Calendar, activity_travel::kCoupleTeam), "");
    team({kFern, kBriar});
    EXPECT_THAT(verdict(Variant::Calendar, activity_travel::kCoupleTeam), HasSubstr("your spouse"));
}

TEST_F(JoinConditions, TheRulesAreTriedInOrderAndOnlyTheFirstRefusalIsShown)
{
    team({kFern});
    // With three bits set, each following call lets one more rule pass. A demand of 99 fails on
    // the role's own 30, a demand of 30 on Fern's 28, and a demand of 28 gets as far as the couple
    // rule.
    const int all = activity_travel::kTeamWithLevel | activity_travel::kCoupleTeam | activity_travel::kAlone;
    EXPECT_THAT(verdict(Variant::List, all, 99), HasSubstr("level is too low"));
    EXPECT_THAT(verdict(Variant::List, all), HasSubstr("too low a level"));
    EXPECT_THAT(verdict(Variant::List, all, 28), HasSubstr("your spouse")) << "not married";
    EXPECT_THAT(verdict(Variant::List, activity_travel::kAlone), HasSubstr("Leave your team first."));
    team({});
    EXPECT_EQ(verdict(Variant::List, activity_travel::kAlone), "") << "a team of one is alone";
}

} // namespace
