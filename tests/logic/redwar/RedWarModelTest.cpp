/*
 * Takes a player through the room model's list, enter, prepare and play requests, then pushes room
 * notices at the model to see how they merge into the room it holds. Chairs are matched by chair
 * id, and a field that a notice leaves out keeps its earlier value. The second test sends such
 * notices at growing lengths and compares their times.
 */
#include "logic/redwar/VXGameRedWarMgr.h"

#include "proto/msg_redwar.pb.h"
#include "support/Growth.h"
#include "support/ItemsTest.h"
#include "support/ProcessorTime.h"

namespace {

using RedWarModelTest = ItemsTest;

TEST_F(RedWarModelTest, TheOwnRoomKeepsWhatALaterNoticeLeavesOut)
{
    auto& war = *VXGameRedWarMgr::getInstance();
    war.onReqRedWarRoomList();
    war.onReqRedWarOpt(vx::req_redwar_oper::OPT_ENTERROOM, "1");
    war.onReqRedWarOpt(vx::req_redwar_oper::OPT_PREPARE);
    settle();
    seconds(6); // the countdown to the throws
    war.onReqRedWarOpt(vx::req_redwar_oper::OPT_ZSZ);
    settle();
    EXPECT_EQ(war.getRank(0)->nickname, "Alder");
    EXPECT_FALSE(lastSent<vx::req_redwar_oper>().has_roomid());

    int calls = 0;
    Subscriptions subscriptions;
    // Each delegate counts up and returns false, since ++calls is never below 0. One count for two
    // observers shows that a false answer keeps the notice from the next one.
    for (int i = 0; i < 2; ++i)
        subscriptions += war.appendMyRoomObserver(MakeDelegate([&] { return ++calls < 0; }));
    vx::rsp_redwar_myroom notice;
    notice.mutable_myroom()->set_roomid("1");
    auto& chair = *notice.mutable_myroom()->add_players();
    chair.set_chairid(2);
    chair.set_online(false);
    push(notice);

    const auto& room = *war.getMyRoom();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(room.getHumanCount(), 3);
    EXPECT_FALSE(room.getPlayerListMyChair()->online);
    EXPECT_EQ(room.getPlayerListMyChair()->chipValue, 500);
    ASSERT_NE(room.getRedInfo(), nullptr);
    EXPECT_EQ(room.getRedInfo()->sumCount, 50) << "the stake of Alder's table";
}

// Each chair of a notice is found by its id: four times the chairs take at most eight times as long. A chair id that
// comes again changes its chair in place.
TEST_F(RedWarModelTest, ANoticeOfManyChairsTakesItsLength)
{
    auto& war = *VXGameRedWarMgr::getInstance();
    const auto seating = [this](int count) {
        vx::rsp_redwar_myroom notice;
        notice.mutable_myroom()->set_roomid("7");
        for (int i = 0; i < count; ++i) {
            auto& chair = *notice.mutable_myroom()->add_players();
            // Each id comes twice: of 20,000 records, 3 and 10,003 both name chair 3, so 10,000
            // chairs remain and the later chip value wins.
            chair.set_chairid(i % (count / 2));
            chair.set_chairtype(vx::obj_redwar_player::CHAIR_PLAYER);
            chair.set_chipvalue(i);
        }
        const double start = threadSeconds();
        push(notice);
        return threadSeconds() - start;
    };
    bool seated = false;
    expectLinearGrowth("the chairs", 20000, [&](int length) {
        // Chairs left from a shorter run would be updated instead of added and spoil the
        // comparison. The last room is not cleared, as the checks below read it.
        if (seated)
            war.clearMyRoom();
        seated = true;
        return seating(length);
    });
    const auto& room = *war.getMyRoom();
    EXPECT_EQ(room.getHumanCount(), 10000);
    ASSERT_NE(room.getPlayerListByChairId(3), nullptr);
    EXPECT_EQ(room.getPlayerListByChairId(3)->chipValue, 10003) << "the later record of chair 3";
    EXPECT_EQ(room.getPlayerListByIndex(3)->chairId, 3) << "in the place of its first record";
}

} // namespace
