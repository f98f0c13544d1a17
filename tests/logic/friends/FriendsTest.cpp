/*
 * Exercises the friend roster and the enemy list of a logged-in role, from both sides: the tests
 * call the model's request methods, or push server notices straight at it. What comes of it is
 * then read from the lists, from the events sent to observers and from the tips and questions
 * recorded in shown. Requests take effect after settle(), so checks on their results have to
 * follow it. Both lists share the buddy entry of the notice, which is why one helper builds
 * entries for either.
 */
#include "logic/friends/VXGamePlayerFriend.h"

#include "gamebase/GameSetConf.h"
#include "gamebase/Text.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "logic/friends/VXGamePlayerEnemy.h"
#include "proto/obj_friend_buddydata.pb.h"
#include "support/Growth.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Event = GamePlayerFriend::FriendEvent;
using Notice = gm::rsp_sync_roster;

class FriendsTest : public LoggedInTest {
protected:
    // The login has to come first, since roster() is looked up among the data of the logged-in
    // role. The closing settle() lets the initial roster arrive before a test starts counting.
    void SetUp() override
    {
        LoggedInTest::SetUp();
        roster().initDefaultValue();
        settle();
    }

    static VXGamePlayerFriend& roster() { return roleData<VXGamePlayerFriend>(); }

    // Builds a successful notice with the two ids alone. The player id is the user id plus 10000,
    // so 9008 goes with 19008, the pairing used throughout these tests. Status, profile and online
    // flag stay unset for the caller to fill in.
    static Notice about(int userId, Notice::SYNC_METHOD method)
    {
        Notice notice;
        notice.set_result(Notice::SYNC_RET_SUCCESS);
        notice.set_method(method);
        notice.mutable_buddy()->set_userid(userId);
        notice.mutable_buddy()->set_playerid(userId + 10000);
        return notice;
    }
};

TEST_F(FriendsTest, FriendsComeAndGoOnlyThroughPushes)
{
    EXPECT_TRUE(roster().isComplete());
    EXPECT_EQ(roster().getOnLineCount(), 2);
    // A refusal is reported at once through the return value: 9001 is already a friend, and 9003
    // is not one that could be deleted.
    EXPECT_FALSE(roster().addFriend(9001, 19001));
    EXPECT_FALSE(roster().delFriend(9003, 19003));

    // Declared before the subscription, and so destroyed after it, because the observer writes to
    // it by reference.
    std::vector<Event::Kind> events;
    const auto subscription =
        roster().regObserver(MakeDelegate([&](const Event& event) { events.push_back(event.kind); }));
    roster().addFriendByName("Cedar");
    roster().addFriendByName("Nobody");
    roster().delFriend(9001, 19001);
    roster().reqOptBlackList(9001, 19001, VXGamePlayerFriend::BlackListChange::Add);
    settle();

    EXPECT_EQ(roster().getFriendByNickName("Cedar")->getLevel(), 35);
    EXPECT_EQ(roster().getFriendNickName(9001, 19001), nullptr);
    EXPECT_TRUE(roster().isInBlackList(9001, 19001));
    EXPECT_THAT(events, ElementsAre(Event::kAdded, Event::kUpdated, Event::kDeleted));
    EXPECT_THAT(shown.tips, ElementsAre("Cedar" + text({255}), text({273})));
}

// A map figure or a row asks whether its player is a friend: a long roster answers each in its own length.
TEST_F(FriendsTest, EveryFriendOfALongRosterIsFoundInItsLength)
{
    constexpr int kFirst = 100'000;
    int found = 0;
    // The ids start at kFirst for each length, so a longer run pushes again what a shorter one
    // already added. The pushes stay outside secondsOf(), which leaves the lookups alone in the
    // measured time.
    expectLinearGrowth("a friend asked for by each of its roster", 16'000, [&](int length) {
        for (int i = 0; i < length; ++i) {
            Notice added = about(kFirst + i, Notice::SYNC_ADD);
            added.mutable_buddy()->set_status(i % 2 ? gm::BUDDY_STATUS_FRIEND : gm::BUDDY_STATUS_REQUEST_SENT);
            push(added);
        }
        // The body runs once per length; without the reset the hits of earlier runs would add up.
        found = 0;
        return secondsOf([&] {
            for (int i = 0; i < length; ++i)
                found += roster().getFriendByUserId(kFirst + i, kFirst + i + 10000) != nullptr;
        });
    });
    // Odd positions are friends and even ones are requests, so the last run of 16,000 entries
    // finds 8,000.
    EXPECT_EQ(found, 8'000) << "only the friends, not the requests";
}

TEST_F(FriendsTest, ARequestIsAskedAboutOnceUnlessShielded)
{
    auto request = about(9008, Notice::SYNC_ADD);
    request.mutable_buddy()->set_status(gm::BUDDY_STATUS_REQUEST_RECEIVED);
    push(request);
    // The same request arrives again while the first question is still open, and must not raise a
    // second one.
    push(request);
    ASSERT_EQ(shown.questions.size(), 1U);
    // The tag carries the user id: 1200000 + 9008.
    EXPECT_EQ(shown.questions[0].tag, 1209008);
    EXPECT_EQ(roster().getFriendByUserId(9008, 19008), nullptr);
    shown.answer(false);
    settle();
    EXPECT_EQ(lastSent<gm::req_operatefriend>().action(), gm::req_operatefriend::ACT_REFUSE);

    // With the setting on, the very notice that raised a question above raises none.
    GameSetConf::getInstance()->addSetConf(setting::kShieldFriend, 1);
    push(request);
    EXPECT_TRUE(shown.questions.empty());
    EXPECT_EQ(roster().getFriendItemCount(), 4);
}

TEST_F(FriendsTest, OnlyTheSpouseIsAnnouncedOnComingOnline)
{
    // The first notice makes 9006 the spouse without bringing them online, so that the second one
    // is a pure change from offline to online. The third, for 9001, sets neither relation nor
    // online flag and must leave the tips at one.
    auto update = about(9006, Notice::SYNC_UPDATE);
    vx::obj_friend_buddydata profile;
    profile.set_relation(2);
    // The profile travels as a serialized message inside the buddy entry, hence the extra encoding
    // step.
    update.mutable_buddy()->set_buddydata(profile.SerializeAsString());
    push(update);
    update.mutable_buddy()->set_online(true);
    push(update);
    push(about(9001, Notice::SYNC_UPDATE));

    EXPECT_THAT(shown.tips, ElementsAre(text({798}) + text({481}) + "Fern" + text({799})));
    int userId = 0;
    int playerId = 0;
    EXPECT_TRUE(roster().checkMarried(userId, playerId));
    EXPECT_EQ(playerId, 19006);
}

// The entry of a notice is optional: one that carries only its result would otherwise read as an add of ids 0/0.
TEST_F(FriendsTest, ANoticeWithoutItsEntryChangesNothing)
{
    auto& enemies = roleData<VXGamePlayerEnemy>();
    enemies.initDefaultValue();
    settle();
    const int friends = roster().getFriendItemCount();
    const int foes = enemies.getEnemyItemCount();
    int events = 0;
    Subscriptions subscriptions;
    subscriptions += roster().regObserver(MakeDelegate([&events] { ++events; }));
    subscriptions += enemies.regObserver(MakeDelegate([&events] { ++events; }));

    for (const auto method : {Notice::SYNC_ADD, Notice::SYNC_DELETE, Notice::SYNC_UPDATE}) {
        Notice notice;
        notice.set_result(Notice::SYNC_RET_SUCCESS);
        notice.set_method(method);
        push(notice);
        gm::rsp_sync_enemy enemy;
        enemy.set_result(gm::rsp_sync_enemy::SYNC_RET_SUCCESS);
        // The cast passes the number on unchanged, so it relies on both enums numbering their
        // methods alike.
        enemy.set_method(static_cast<gm::rsp_sync_enemy::SYNC_METHOD>(method));
        push(enemy);
    }
    // With no method either, the getter returns the enum's default, so the method alone cannot
    // tell that there is nothing to apply.
    Notice bare;
    bare.set_result(Notice::SYNC_RET_SUCCESS);
    push(bare);
    EXPECT_EQ(roster().getFriendItemCount(), friends);
    EXPECT_EQ(enemies.getEnemyItemCount(), foes);
    EXPECT_EQ(roster().findBuddy(0, 0), nullptr);
    EXPECT_EQ(events, 0);
}

TEST_F(FriendsTest, AnEnemyAddedTwiceIsDeletedOnce)
{
    auto& enemies = roleData<VXGamePlayerEnemy>();
    enemies.initDefaultValue();
    settle();
    EXPECT_EQ(enemies.getEnemy(0)->getFightValue(), 9100);

    // The entry comes from about() and has no profile, so the second 9005 is listed with a fight
    // value of 0.
    gm::rsp_sync_enemy again;
    again.set_result(gm::rsp_sync_enemy::SYNC_RET_SUCCESS);
    *again.mutable_buddy() = about(9005, Notice::SYNC_ADD).buddy();
    push(again);
    enemies.reqDelEnemy(9005, 19005);
    enemies.reqDelEnemy(9001, 19001);
    settle();
    EXPECT_EQ(enemies.getEnemyItemCount(), 2);
    // The two entries for 9005 were not merged: the delete took one of them, and the one without a
    // profile is still found.
    EXPECT_EQ(enemies.getEnemyById(9005, 19005)->getFightValue(), 0);
    EXPECT_THAT(shown.tips, ElementsAre(text({835}), text({765})));
}

} // namespace
