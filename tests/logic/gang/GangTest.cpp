/*
 * Runs the gang model of a logged-in role through its life: listing and managing members, wars,
 * daily awards, leaving and joining again. State changes arrive as pushed or answered rsp_my_gang
 * messages whose entries each name an action, and the tests read the result back through the
 * getters. Observers registered for one kind of answer are checked both at compile time and at run
 * time. The day levels live in a separate manager, which keeps them in a cache between instances.
 */
#include "logic/gang/VXGamePlayerGang.h"

#include "gamebase/GameComm.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/gang/VXGameGangConfMgr.h"
#include "proto/msg_gang.pb.h"
#include "support/Growth.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class GangTest : public LoggedInTest {
protected:
    // The gang belongs to the role, so the login must precede gang(); settle() then brings in the
    // initial gang that the tests take for granted.
    void SetUp() override
    {
        LoggedInTest::SetUp();
        gang().initDefaultValue();
        settle();
    }

    static VXGamePlayerGang& gang() { return roleData<VXGamePlayerGang>(); }

    // Returns the names in the model's own order, which is what the sorting tests compare.
    static std::vector<std::string> memberNames()
    {
        std::vector<std::string> names;
        for (const auto& member : gang().getGangMembers())
            names.push_back(member.nickname);
        return names;
    }
};

TEST_F(GangTest, MembersAreListedByRankThenOnlineThenStrength)
{
    EXPECT_THAT(memberNames(), ElementsAre("Tester", "Alder", "Briar", "Hazel", "Fern"));
    // Five are listed but four count as members: Hazel is still an applicant, and is gone from the
    // list once 9008 is refused below.
    EXPECT_EQ(gang().getIsMemberCount(), 4);
    EXPECT_EQ(GameComm::getRelationName(1), "Jade Lantern Chairman");

    gang().sendMsgOptGane(vx::req_opt_gang::OPT_APPOINT, 9006, 19006, 3);
    gang().sendMsgOptGane(vx::req_opt_gang::OPT_REFUSE, 9008, 19008);
    settle();
    // The refusal was sent last and passed no rank, so the field must be absent instead of
    // carrying a default. The appointment before it did pass one, which moves Fern ahead of Briar.
    EXPECT_FALSE(lastSent<vx::req_opt_gang>().has_class_());
    EXPECT_THAT(memberNames(), ElementsAre("Tester", "Alder", "Fern", "Briar"));
    EXPECT_EQ(gang().getGangEvents().size(), 3U);
}

// Among plain members a login time before 0 sorts ahead of those on line and is left out of the strength order.
TEST_F(GangTest, PlainMembersOnLineAndThoseSeenLaterAreEachListedByStrength)
{
    // The rows are deliberately out of order, so neither the order of arrival nor strength alone
    // gives the expected list.
    const struct {
        const char* name;
        int lastLogin, fight;
    } members[] = {{"Late", 1000, 50}, {"On", 0, 200}, {"Early", -5, 100}, {"Strong", 0, 900}, {"Gone", 500, 800}};
    vx::rsp_my_gang update;
    int id = 0;
    for (const auto& [name, lastLogin, fight] : members) {
        auto& member = *update.add_member();
        member.set_action(vx::obj_gang_member::ACTION_ADD_MEMBER);
        member.set_gangid(1);
        member.set_userid(9100 + id);
        // The increment sits in the last use of id, so user id and player id get the same offset.
        member.set_playerid(19100 + id++);
        member.set_nickname(name);
        member.set_class_(vx::GANG_CLASS_MEMBER);
        member.set_last_login_time(lastLogin);
        member.set_fightvalue(fight);
        member.set_ismember(true);
    }
    push(update);
    std::vector<std::string> added;
    // The gang's earlier members are in the list too; they are filtered out while the order of the
    // new ones is kept.
    for (const auto& name : memberNames())
        if (std::ranges::any_of(members, [&](const auto& member) { return name == member.name; }))
            added.push_back(name);
    // Early leads with its time of -5. Strong (900) and On (200) follow with time 0, then Gone
    // (800) and Late (50), which have later times.
    EXPECT_THAT(added, ElementsAre("Early", "Strong", "On", "Gone", "Late"));
}

// As each figure of a map asks whether its player's gang is an enemy of the own.
TEST_F(GangTest, EnemyGangsAreLookedUpInTheirLength)
{
    // Moves past the ids used so far after each run, so every length adds enemies that are new to
    // the list.
    int first = 100'000;
    expectLinearGrowth("the enemy gangs looked up", 8'000, [&](int count) {
        vx::rsp_my_gang update;
        for (int id = first; id < first + count; ++id) {
            auto& enemy = *update.add_myenemygang();
            enemy.set_action(vx::obj_myenemy_gang::ACTION_ADD_ENEMYGANG);
            enemy.set_enemygangid(id);
            enemy.set_warendtime(id);
        }
        push(update);
        int found = 0;
        const double took = secondsOf([&] {
            // Each round makes one lookup that misses and one that hits: id + count lies in the
            // block after the one just pushed, so it is not there yet.
            for (int id = first; id < first + count; ++id)
                found += gang().getEnemyGang(id + count) == nullptr && gang().getEnemyGang(id)->warEndTime == id;
        });
        EXPECT_EQ(found, count);
        first += count;
        return took;
    });

    // first now stands one past the last id added, so first - 1 is the newest enemy. Its neighbour
    // first - 2 must survive the deletion with its own end time.
    vx::rsp_my_gang update;
    auto& gone = *update.add_myenemygang();
    gone.set_action(vx::obj_myenemy_gang::ACTION_DEL_ENEMYGANG);
    gone.set_enemygangid(first - 1);
    gone.set_warendtime(0);
    push(update);
    EXPECT_EQ(gang().getEnemyGang(first - 1), nullptr);
    EXPECT_EQ(gang().getEnemyGang(first - 2)->warEndTime, first - 2);
}

TEST_F(GangTest, AnUpdateKeepsWhatItLacksAndANewDayDropsTheAwards)
{
    gang().sendMsgReceiveGangAward(2);
    gang().sendMsgOptEnemyGang(2, vx::req_opt_enemygang::OPT_DEL);
    settle();
    EXPECT_EQ(gang().getActAwardByActId(2)->status, VXGamePlayerObjMyGangDayActInf::kTaken);
    EXPECT_EQ(gang().getEnemyGang(2), nullptr);

    vx::rsp_my_gang update;
    update.mutable_mygang()->set_action(vx::obj_gang::ACTION_UPDATE_GANG);
    update.mutable_mygang()->set_gangid(1);
    // The day's value falling back to 0 is what marks the new day. Name and tasks are not in this
    // update and must stay, while the award taken above must go.
    update.mutable_mygang()->set_dayactvalue(0);
    push(update);
    EXPECT_EQ(gang().getMyGang()->name, "Jade Lantern");
    EXPECT_EQ(gang().getGangTasks().size(), 2U);
    EXPECT_EQ(gang().getActAwardByActId(2), nullptr);
}

TEST_F(GangTest, LeavingClearsEverythingAndSilencesTheRequestsThatNeedAGang)
{
    auto& rooms = roleData<VXGamePlayerRoomList>();
    rooms.initDefaultValue();
    // The pointer is kept across the exit: leaving empties the gang room's messages but does not
    // remove the room.
    const auto* chat = rooms.appendRoom(room::kGang);
    rooms.retriveChatContext(room::kGang);
    settle();
    EXPECT_EQ(chat->getChatMsgItemCount(), 2);

    gang().sendMsgOptGane(vx::req_opt_gang::OPT_EXIT);
    settle();
    EXPECT_EQ(gang().getMyGang(), nullptr);
    EXPECT_TRUE(gang().getGangMembers().empty() && gang().getGangTasks().empty());
    EXPECT_EQ(chat->getChatMsgItemCount(), 0);
    EXPECT_THAT(shown.calls, ElementsAre("playerLeaveGang"));
    // Without a gang both calls report false.
    EXPECT_FALSE(gang().sendInviteJoinGang(9003, 19003));
    EXPECT_FALSE(gang().sendMsgEditAnnouncement("text", false, false));

    vx::rsp_push_invite_joingang invitation;
    invitation.set_gangid(3);
    invitation.set_tip("Join?");
    invitation.set_sendinvite_userid(9003);
    invitation.set_sendinvite_playerid(19003);
    push(invitation);
    // The repeated invitation must not add a second question while the first is open.
    push(invitation);
    ASSERT_EQ(shown.questions.size(), 1U);
    shown.answer(true);
    settle();
    // Agreeing sends a join request that names the inviter, taken from the invitation.
    EXPECT_EQ(lastSent<vx::req_join_gang>().sendinvite_playerid(), 19003);
    EXPECT_THAT(memberNames(), ElementsAre("Cedar", "Tester"));
    EXPECT_THAT(shown.tips, ElementsAre("Welcome to River Cranes."));
}

// True when setObsever() compiles for this kind together with an observer of this answer. The body
// is checked but not run, so a wrong pairing shows up as false here and as a compile error in real
// use.
template <class Key, class Answer>
concept ObservesKind = requires(VXGamePlayerGang& gang, Key kind)
{
    gang.setObsever(MakeDelegate([](const Answer&) {}), kind);
};
// Each kind takes only an observer of its own answer.
static_assert(ObservesKind<decltype(VXGamePlayerGang::kAcceptTask), vx::rsp_accept_gangtask>);
// These two guard the restriction itself: if the kinds became one shared type, the wrong pairings
// would compile and the build would stop here.
static_assert(!ObservesKind<decltype(VXGamePlayerGang::kAcceptTask), vx::rsp_gang_list>);
static_assert(!ObservesKind<decltype(VXGamePlayerGang::kJoinGang), vx::rsp_accept_gangtask>);

TEST_F(GangTest, AnAnswerGoesToTheObserverOfItsKind)
{
    std::vector<bool> results;
    const auto subscription = gang().setObsever(
        MakeDelegate([&](const vx::rsp_accept_gangtask& answer) { results.push_back(answer.result()); }),
        VXGamePlayerGang::kAcceptTask);
    // The answer to this request is of another kind and must not reach the observer. The same task
    // is then accepted twice, the second time without success, which gives true and false.
    gang().sendMsgGangList();
    gang().sendMsgReceiveGangTask(501);
    gang().sendMsgReceiveGangTask(501);
    settle();
    EXPECT_THAT(results, ElementsAre(true, false));
}

TEST_F(GangTest, TheDayLevelsComeBackFromTheCache)
{
    VXGameGangConfMgr::getInstance()->load();
    settle();
    // The instance is dropped so that the next one starts without levels in memory. The reference
    // is taken after this, as an earlier one would be left dangling.
    VXGameGangConfMgr::removeSelf();
    auto& levels = *VXGameGangConfMgr::getInstance();
    levels.load();
    // Read before settle(), so the value comes from the cache and not from an answer to the new
    // request.
    EXPECT_EQ(levels.findGangDayActinf(3)->dayActValue, 400);
    settle();
    // The request tells the server how recent the cached levels are; 0 would mean there was
    // nothing cached.
    EXPECT_NE(lastSent<vx::req_gang_conf>().lastupdatetime(), 0);
    EXPECT_TRUE(levels.isComplete());
    EXPECT_EQ(levels.getGangDayActinfCount(), 4);
}

} // namespace
