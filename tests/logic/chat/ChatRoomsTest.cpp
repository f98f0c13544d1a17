/*
 * Takes chat from its arrival to the room, friend or enemy that files it, and follows the scene
 * room that places other players on the map. What the server sends waits in the message pool and
 * is handed on as frames pass, so frames() has to run before such lines are counted; a line given
 * to onReceiveNewMessageFromPool() is filed at once. The scene tests push notices and read the
 * recorded screen calls, tips or observer calls.
 */
#include "logic/chat/VXGamePlayerRoomList.h"

#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/VXGameChatMessagePool.h"
#include "logic/friends/VXGamePlayerEnemy.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "proto/msg_deputy.pb.h"
#include "proto/msg_presence.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/obj_scenemember.pb.h"
#include "support/Growth.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Starts the message pool and opens the world, tianlai and friend rooms. The gang room is left
// out, which one test relies on, and the scene room is joined through enterTown().
class ChatRoomsTest : public LoggedInTest {
protected:
    void SetUp() override
    {
        LoggedInTest::SetUp();
        rooms().initDefaultValue();
        VXGameChatMessagePool::getInstance()->onActive();
        for (const char* name : {room::kWorld, room::kTianlai, room::kFriend})
            rooms().appendRoom(name);
    }

    static VXGamePlayerRoomList& rooms() { return roleData<VXGamePlayerRoomList>(); }
    static VXGameSceneRoom& world() { return *rooms().findRoom(room::kWorld); }

    void enterTown()
    {
        rooms().presence(room::kScene, GameChatRoomList::Presence::In);
        sceneRoom()->initSyncNotify();
        settle();
        // Recorded once the entry has settled, since the entry itself brings the change to map 101
        // that one test looks for.
        shown.mapId = 101;
    }

    static gm::rsp_room_chatmsg said(const char* roomName, gm::ChatType type, int userId, const std::string& content)
    {
        gm::rsp_room_chatmsg message;
        message.set_roomid(roomName);
        message.set_type(type);
        message.set_from_userid(userId);
        message.set_from_playerid(userId + 10000);
        message.set_content(content);
        return message;
    }

    void confirm(int result, int mapId)
    {
        vx::rsp_room_presence_confirm notice;
        notice.set_result(result);
        notice.set_tomapid(mapId);
        push(notice);
    }
};

TEST_F(ChatRoomsTest, ABurstIsHandedOnOneMessageEvery25FramesUntilThePoolIsCleared)
{
    // Idle frames are not saved up: after 30 of them the first message goes out on the next frame
    // and the second 25 later, on frame 26.
    frames(30);
    for (const char* content : {"a", "b", "c"})
        VXGameChatMessagePool::getInstance()->onReceiveNewMessage(
            said(room::kWorld, gm::CHAT_TYPE_WORLD, 9001, content));
    frames(25);
    EXPECT_EQ(world().getChatMsgItemCount(), 1);
    frames(1);
    EXPECT_EQ(world().getChatMsgItemCount(), 2);

    // Drops the waiting "c" and stops the pool as well, so "d" does not come through in the next
    // 60 frames.
    VXGameChatMessagePool::getInstance()->clearMessagePool();
    push(said(room::kWorld, gm::CHAT_TYPE_WORLD, 9001, "d"));
    frames(60);
    EXPECT_EQ(world().getChatMsgItemCount(), 2);
}

TEST_F(ChatRoomsTest, ARoomKeepsAHundredAndCountsOnlyOtherPlayersAsUnread)
{
    for (int number = 0; number < 99; ++number)
        rooms().onReceiveNewMessageFromPool(said(room::kWorld, gm::CHAT_TYPE_WORLD, 9001, std::to_string(number)));
    rooms().onReceiveNewMessageFromPool(said(room::kWorld, gm::CHAT_TYPE_SYSTEM, 0, "hello @Tester"));
    rooms().chat(room::kWorld, gm::CHAT_TYPE_WORLD, 0, 0, "mine", "");
    auto expired = said(room::kWorld, gm::CHAT_TYPE_WORLD, 9001, "late");
    // Already over on arrival, so it is not filed and pushes nothing out.
    expired.set_endtime(GameComm::getCurServerTime() - 1);
    rooms().onReceiveNewMessageFromPool(expired);

    // The 99 numbered lines, the mention and the role's own line make 101; the oldest, "0", gives
    // way and "1" becomes the first.
    EXPECT_EQ(world().getChatMsgItemCount(), 100);
    EXPECT_EQ(world().getChatMsg(0)->content, "1");
    EXPECT_EQ(rooms().getChatMsg(99)->fromNick, "Tester");
    EXPECT_EQ(world().getUnreadCount(), 99);
    // The mention and the role's own line are both listed here, but the own one does not count as
    // unread.
    EXPECT_EQ(rooms().getAtMeChatMsgItemCount(), 2);
    EXPECT_EQ(rooms().getAtMeUnreadCount(), 1);
}

TEST_F(ChatRoomsTest, ALongNicknameLosesWholeCharactersOnly)
{
    // One byte and 21 characters of three bytes make 64. The 63 bytes of the second name are kept
    // whole, while a cut of the first at 63 would split its last character, so it goes back to 61.
    std::string name = "a";
    for (int index = 0; index < 21; ++index)
        name += "名";
    gm::rsp_room_chatmsg message;
    message.set_from_nick(name);
    message.set_to_nick(name.substr(1));
    const GameRoomChatMsg kept(message);
    EXPECT_EQ(kept.fromNick, name.substr(0, 1 + 20 * 3));
    EXPECT_EQ(kept.toNick, name.substr(1));
}

TEST_F(ChatRoomsTest, PrivateMessagesAreFiledWithTheFriendOrEnemyAndStrangersStayOut)
{
    roleData<VXGamePlayerFriend>().initDefaultValue();
    roleData<VXGamePlayerEnemy>().initDefaultValue();
    settle();

    rooms().chat(room::kFriend, gm::CHAT_TYPE_PRIVATE, 9002, 19002, "hi", "Briar");
    frames(30);
    const auto& briar = *roleData<VXGamePlayerFriend>().getFriendByUserId(9002);
    // Briar's entry holds the role's own line and the answer to it; just the answer is unread.
    ASSERT_EQ(briar.getChatMsgItemCount(), 2);
    EXPECT_EQ(briar.getChatMsg(0)->toNick, "Briar");
    EXPECT_EQ(briar.getChatMsg(1)->fromNick, "Briar");
    EXPECT_EQ(briar.getUnreadCount(), 1);

    // 9008 is neither friend nor enemy: the friend room turns the message away, the world room
    // takes it.
    EXPECT_FALSE(rooms().findRoom(room::kFriend)->appendChatMsg(said(room::kFriend, gm::CHAT_TYPE_PRIVATE, 9008, "")));
    EXPECT_TRUE(world().appendChatMsg(said(room::kWorld, gm::CHAT_TYPE_PRIVATE, 9008, "")));
    world().appendChatMsg(said(room::kWorld, gm::CHAT_TYPE_PRIVATE, 9005, "grr"));
    EXPECT_EQ(roleData<VXGamePlayerEnemy>().getEnemyById(9005, 19005)->getUnreadCount(), 1);
}

TEST_F(ChatRoomsTest, HistoryAndOtherPlayersWordsArriveAndABonusExpires)
{
    // No gang room was appended, so both calls return false.
    EXPECT_FALSE(rooms().retriveChatContext(room::kGang));
    EXPECT_FALSE(rooms().chat(room::kGang, gm::CHAT_TYPE_GANG, 0, 0, "nobody hears", ""));
    rooms().retriveChatContext(room::kTianlai);
    gm::req_room_chatmsg words;
    words.set_roomid(room::kWorld);
    words.set_type(gm::CHAT_TYPE_WORLD);
    server().handle(visitor(19003), sandbox::Envelope::of(words));
    frames(30);
    EXPECT_TRUE(rooms().hasTianlaiHistory());
    EXPECT_EQ(rooms().findRoom(room::kTianlai)->getChatMsgItemCount(), 1);

    rooms().chatForBonus(room::kWorld, gm::CHAT_TYPE_WORLD, "bonus");
    // The bonus lives 3600 seconds and its last second still counts: it is there at 3600 and gone
    // at 3601, leaving the line by Cedar.
    world().removeExpiredChatMsg(GameComm::getCurServerTime() + 3600);
    EXPECT_EQ(world().getChatMsgItemCount(), 2);
    world().removeExpiredChatMsg(GameComm::getCurServerTime() + 3601);
    ASSERT_EQ(world().getChatMsgItemCount(), 1);
    EXPECT_EQ(world().getChatMsg(0)->fromNick, "Cedar");
}

// A server's clock near the end of its range: the bonus's hour ends at the last second there is.
TEST_F(ChatRoomsTest, ABonusNearTheEndOfTimeExpiresAtTheLastSecond)
{
    vx::rsp_presence clock;
    clock.set_result(vx::rsp_presence::RESULT_NO_PLAYER);
    // Ten seconds before the largest int. Adding the hour of 3600 seconds would overflow, so the
    // end time is held at 2147483647.
    clock.set_time(2147483647 - 10);
    push(clock);

    rooms().chatForBonus(room::kWorld, gm::CHAT_TYPE_WORLD, "bonus");
    ASSERT_GT(world().getChatMsgItemCount(), 0);
    EXPECT_EQ(world().getChatMsg(world().getChatMsgItemCount() - 1)->endTime, 2147483647);
}

TEST_F(ChatRoomsTest, TheFirstEntryPlacesTheRoleAmongTheOthers)
{
    enterTown();
    EXPECT_TRUE(rooms().isSceneEntered());
    EXPECT_THAT(shown.calls, testing::Contains("ChangeMapById 101 1200,800"));
    EXPECT_FALSE(GameComm::checkWithMemberData(kUserId, kPlayerId));
    EXPECT_EQ(findSceneMember(9001, 19001)->getGangData().name, "Jade Lantern");
    EXPECT_EQ(findSceneMember(9001, 19001)->getTeamStatus(), VXGameSceneRoomMember::kNoTeam);
    EXPECT_EQ(findSceneMember(9003, 19003)->getTeamStatus(), VXGameSceneRoomMember::kCaptain);
    EXPECT_EQ(findSceneMember(9004, 19004)->getTeamStatus(), VXGameSceneRoomMember::kFollower);
}

TEST_F(ChatRoomsTest, LaterConfirmationsChangeTheMapByWhatIsRunning)
{
    shown.mapId = 101;
    // A confirmation for the shown map does nothing, result 2 gives a tip, and another map is
    // pushed. During a fight the change is put off as pending. During a map change the stack first
    // returns to the main scene and the map is pushed again, even though 309 is already the shown
    // one.
    confirm(1, 101);
    confirm(2, 102);
    confirm(1, 102);
    shown.running = screens::SceneKind::Fight;
    confirm(1, 301);
    shown.running = screens::SceneKind::MapChange;
    shown.mapId = 309;
    confirm(1, 309);
    EXPECT_THAT(shown.tips, ElementsAre(text({807})));
    EXPECT_THAT(shown.calls, ElementsAre("pushMapChange 102 0,0", "setPendingMapChange 301 0,0", "popToMainScene",
                                         "pushMapChange 309 0,0"));
}

TEST_F(ChatRoomsTest, ASceneRecordChangesOnlyWhatItCarries)
{
    enterTown();
    auto& alder = *findSceneMember(9001, 19001);
    vx::obj_scenemember record;
    record.mutable_title()->set_titleid(7);
    // The cleanup flag wins over the value beside it: title 7 ends as 0, and the gang below loses
    // its name.
    record.mutable_title()->set_cleanup(true);
    record.mutable_gang()->set_name("Other");
    record.mutable_gang()->set_cleanup(true);
    record.mutable_task()->add_taskid(5);
    record.set_rideid(777);
    alder.setData(record.SerializeAsString());
    // These bytes are no valid record; they must leave everything set so far as it was.
    alder.setData("\xff\xff");

    EXPECT_EQ(alder.getLevel(), 42);
    EXPECT_EQ(alder.getTitleId(), 0);
    EXPECT_EQ(alder.getGangData().name, std::nullopt);
    // A copied member shows the missing gang name as a single space, so absence is not carried
    // over by copying.
    EXPECT_EQ(VXGameSceneRoomMember(alder).getGangData().name, " ");
    EXPECT_TRUE(alder.hasTaskId(5));
    EXPECT_EQ(alder.getRideId(), 777);
}

TEST_F(ChatRoomsTest, WalksReachTheObserversByTheMoveFlagAndTheHandlersEndWithTheRoom)
{
    enterTown();
    std::vector<int> walkers;
    const auto subscription = sceneRoom()->regMemberMoveObserver(MakeDelegate(
        [&](const VXGameSceneRoom::MemberMove& move) { walkers.push_back(move.path ? move.path->userid() : 0); }));
    const auto walk = [&](int userId, int mapId) {
        vx::rsp_scene_onmove notice;
        notice.set_userid(userId);
        notice.set_playerid(userId + 10000);
        notice.set_mapid(mapId);
        push(notice);
    };
    vx::rsp_playerpos positions;
    positions.set_mapid(101);
    // Under the flag the role starts with, a reported walk is passed over and the positions
    // message is heard instead, as a move without a path, which the observer notes as 0.
    walk(9001, 101);
    push(positions);

    serverRole().record().set_moveflag(0);
    session().sendRole();
    // With the flag at 0 walks are heard: 9003 is noted, 9004 is a follower in a team and is left
    // out, and 9001 walks on map 102, not the shown one.
    walk(9003, 101);
    walk(9004, 101);
    walk(9001, 102);
    EXPECT_THAT(walkers, ElementsAre(0, 9003));

    sceneRoom()->syncMyMovePath(ownRole(), engine::Vec2{10.9F, 20.9F});
    settle();
    // Coordinates are cut, not rounded: 20.9 is sent as 20.
    EXPECT_EQ(lastSent<vx::req_scene_move>().point(0).point_y(), 20);

    // Resetting the role ends the room; a handler left registered would then be called for a room
    // that is gone.
    hub().resetGamePlayer();
    EXPECT_EQ(hub().findMsgHandler("vx.rsp_playerpos"), nullptr);
}

// Only a move flag of 1 hands the positions to the server; with any other the room hears the walks that others report.
TEST_F(ChatRoomsTest, AMoveFlagOtherThanOneHearsReportedWalksAndNoServerPositions)
{
    // The values 2 and -1 lie on both sides of 0 and 1, so neither "not 0" nor "above 0" can pass
    // for a check on exactly 1.
    for (const int flag : {2, -1}) {
        serverRole().record().set_moveflag(flag);
        session().sendRole();
        settle();
        enterTown();
        std::vector<int> walkers;
        const auto subscription = sceneRoom()->regMemberMoveObserver(MakeDelegate(
            [&](const VXGameSceneRoom::MemberMove& move) { walkers.push_back(move.path ? move.path->userid() : 0); }));
        vx::rsp_scene_onmove notice;
        notice.set_userid(9003);
        notice.set_playerid(19003);
        notice.set_mapid(101);
        push(notice);
        EXPECT_THAT(walkers, ElementsAre(9003)) << flag;
        EXPECT_EQ(hub().findMsgHandler("vx.rsp_playerpos"), nullptr) << flag;
        EXPECT_EQ(hub().findMsgHandler("vx.rsp_teamleader_move"), nullptr) << flag;
    }
}

// A position the server gave may lie outside the range of int once it is a float.
TEST_F(ChatRoomsTest, AReportedPointOutsideTheRangeOfIntIsSaturated)
{
    enterTown();
    // As a float, 2147483647 becomes 2147483648, one more than an int holds, so a "greater than"
    // against that float would let it through to the conversion.
    const std::array path{engine::Vec2{3e9F, -3e9F}, engine::Vec2{2147483647.F, 7.5F}};
    sceneRoom()->syncMyMovePath(ownRole(), path);
    settle();
    const auto sent = lastSent<vx::req_scene_move>();
    ASSERT_EQ(sent.point_size(), 2);
    EXPECT_EQ(sent.point(0).point_x(), INT_MAX);
    EXPECT_EQ(sent.point(0).point_y(), INT_MIN);
    EXPECT_EQ(sent.point(1).point_x(), INT_MAX);
    EXPECT_EQ(sent.point(1).point_y(), 7);
}

TEST_F(ChatRoomsTest, APresenceAnswerListsTheNewestMemberFirstInTimeOfItsLength)
{
    // The ids repeat after length - 1 entries, so with a length of 4 both m0 and m3 are 50000. The
    // length must be at least 2, as 1 would divide by zero.
    const auto presenceOf = [](int length) {
        gm::rsp_room_presence presence;
        presence.set_roomid(room::kWorld);
        for (int i = 0; i < length; ++i) {
            auto& member = *presence.add_members();
            member.set_userid(50'000 + i % (length - 1)); // the last repeats the first
            member.set_playerid(90'000 + i % (length - 1));
            member.set_nickname("m" + std::to_string(i));
        }
        return presence;
    };
    expectLinearGrowth("a presence answer", 16'000, [&](int length) {
        const auto presence = presenceOf(length);
        // The message is built beforehand, so that the time taken is the dispatch alone.
        return secondsOf([&] { GameManager::getInstance()->dispatch(presence); });
    });

    push(presenceOf(4));
    ASSERT_EQ(world().getMemberCount(), 4);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i)
        names.push_back(world().getMember(i)->getNickname());
    EXPECT_THAT(names, ElementsAre("m3", "m2", "m1", "m0"));
    EXPECT_EQ(world().findMember(50'000, 90'000)->getNickname(), "m3") << "a member present twice is found newest";

    gm::rsp_room_sync_member sync;
    sync.set_roomid(room::kWorld);
    sync.set_method(gm::rsp_room_sync_member::SYNC_DELETE);
    sync.mutable_member()->set_userid(50'000);
    sync.mutable_member()->set_playerid(90'000);
    push(sync);
    names.clear();
    for (int i = 0; i < world().getMemberCount(); ++i)
        names.push_back(world().getMember(i)->getNickname());
    // The deletion takes one entry, the newest of that id; m0 has the same id and stays.
    EXPECT_THAT(names, ElementsAre("m2", "m1", "m0"));
}

TEST_F(ChatRoomsTest, RoomDataWaitsForTheOverlayUnlessItIsThere)
{
    gm::rsp_room_presence presence;
    presence.set_roomid(room::kWorld);
    for (const int type : {0, 1, 2}) {
        auto& data = *presence.add_roomdata();
        data.set_datatype(type);
        data.set_data(std::to_string(type));
    }
    push(presence);
    EXPECT_EQ(*rooms().getRoomDataByIndex(0), "0");
    EXPECT_EQ(*rooms().getRoomDataEntryByIndex(0), "1");
    // With the overlay present, the data of type 0 goes straight to it and is not kept. The second
    // answer also replaces the first, so there is still one entry of type 1.
    shown.hasDeputy = true;
    push(presence);
    EXPECT_EQ(rooms().getRoomDataCount(), 0);
    EXPECT_EQ(rooms().getRoomDataEntryCount(), 1);
    EXPECT_THAT(shown.calls, ElementsAre("onDeputyEvent 0"));

    vx::rsp_deputy_data deputy;
    deputy.set_mapid(301);
    deputy.mutable_deputydata();
    push(deputy);
    EXPECT_NE(rooms().getDeputyData(), nullptr);
    // With delegates registered the data is handed to them and not kept. Returning false ends the
    // round, so the second must not be reached.
    const auto first = rooms().appendDeputyDelegate(MakeDelegate([] { return false; }));
    const auto second = rooms().appendDeputyDelegate(MakeDelegate([] { ADD_FAILURE(); }));
    push(deputy);
    EXPECT_EQ(rooms().getDeputyData(), nullptr);
}

} // namespace
