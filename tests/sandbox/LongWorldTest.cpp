// The long world: every list that the stand-in sends takes the world's length, its copies entries of their own under
// the keys of the list, and the stand-in takes its options as it should.

#include "gamebase/Handlers.h"
#include "gamebase/Requests.h"
#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "gamebase/msg_comm.pb.h"
#include "net/Packet.h"
#include "proto/msg_announ.pb.h"
#include "proto/msg_gameconf.pb.h"
#include "proto/msg_playerequip.pb.h"
#include "proto/msg_query_info.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/obj_team.pb.h"
#include "server/LongLists.h"
#include "support/LoggedInTest.h"
#include "support/ProcessorTime.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <map>
#include <set>
#include <sys/wait.h>

namespace {

// The message goes through its bytes, since lists are made long by type name on the serialized
// form. The partial variants let a message through whose required fields are not all set. A failed
// parse is noted with EXPECT, as ASSERT cannot stand in a function that returns a value, so the
// caller then gets whatever was read.
template <class T>
T lengthened(const T& message, int length)
{
    T result;
    EXPECT_TRUE(result.ParsePartialFromString(
        sandbox::lengthenLists(sandbox::typeName<T>(), message.SerializePartialAsString(), length)));
    return result;
}

// Two members and one npc, so that lists of different sizes meet one length. Ids and nicknames
// differ between the members while their data is the same text, which lets a test tell what a copy
// must change from what it must keep. The roomdata list stays empty.
gm::rsp_room_presence roomOfTwo()
{
    gm::rsp_room_presence room;
    room.set_roomid(room::kScene);
    for (const auto& [userId, playerId, nickname] : {std::tuple{10001, 20001, "Ann"}, {10002, 20002, "Bob"}}) {
        auto& member = *room.add_members();
        member.set_userid(userId);
        member.set_playerid(playerId);
        member.set_nickname(nickname);
        member.set_data("where they stand");
    }
    auto& npc = *room.add_npc();
    npc.set_npcid(7);
    npc.set_disptype(2);
    return room;
}

TEST(LongLists, EachListTakesTheLengthWithCopiesOfTheirOwnUnderTheSameKeys)
{
    const gm::rsp_room_presence room = roomOfTwo();
    const auto long_ = lengthened(room, 1000);

    EXPECT_EQ(long_.roomid(), room::kScene);
    ASSERT_EQ(long_.members_size(), 1000);
    ASSERT_EQ(long_.npc_size(), 1000);
    EXPECT_EQ(long_.roomdata_size(), 0) << "an empty list has nothing to copy";
    EXPECT_EQ(long_.members(0).SerializeAsString(), room.members(0).SerializeAsString());
    EXPECT_EQ(long_.members(1).SerializeAsString(), room.members(1).SerializeAsString());

    // A set drops duplicates, so 1000 entries in it mean that no two of the 1000 members share
    // both ids. The pair is the key: two members may still share one of the ids.
    std::set<std::pair<int, int>> members;
    std::set<std::string> nicknames;
    std::set<int> npcs;
    for (const auto& member : long_.members()) {
        members.emplace(member.userid(), member.playerid());
        nicknames.insert(member.nickname());
        EXPECT_EQ(member.data(), "where they stand");
    }
    for (const auto& npc : long_.npc()) {
        npcs.insert(npc.npcid());
        EXPECT_EQ(npc.disptype(), 2);
    }
    EXPECT_EQ(members.size(), 1000u);
    EXPECT_EQ(nicknames.size(), 1000u);
    EXPECT_EQ(npcs.size(), 1000u);
    // Copies go round the originals in order: entries 0 and 1 are Ann and Bob, and entry 2 is the
    // first copy, Ann's. Its nickname only has to begin with hers, since all nicknames must
    // differ.
    EXPECT_THAT(long_.members(2).nickname(), testing::StartsWith("Ann"));

    const auto asLong = lengthened(room, 2);
    ASSERT_EQ(asLong.members_size(), 2);
    EXPECT_EQ(asLong.members(1).SerializeAsString(), room.members(1).SerializeAsString()) << "a list as long stays";
}

TEST(LongLists, OnlyTheFirstEntryHasItsOwnListsMadeLongAndNumbersInAListDiffer)
{
    // A zone with two servers, at length 50: the first zone gets 50 servers, the copy checked here
    // keeps two. If every zone's own list were made long as well, there would be 50 times 50, or
    // 2500 servers.
    gm::rsp_login login;
    auto& zone = *login.add_zonelist();
    zone.set_name("Zone");
    for (const int serverId : {1, 2}) {
        auto& server = *zone.add_servers();
        server.set_serverid(serverId);
        server.set_name("Server");
        server.set_port(3000 + serverId);
    }
    const auto long_ = lengthened(login, 50);
    ASSERT_EQ(long_.zonelist_size(), 50);
    EXPECT_EQ(long_.zonelist(0).servers_size(), 50);
    EXPECT_EQ(long_.zonelist(1).servers_size(), 2);
    EXPECT_EQ(long_.zonelist(0).servers(1).port(), 3002);

    // Plain numbers have no field to serve as a key, so the numbers themselves must differ. The
    // two given stay in front and the four added ones rise: 10010, 10019, 10020, 10029. The exact
    // list is checked, so another way of numbering the copies fails here.
    vx::obj_team team;
    team.set_teamid(4);
    team.add_userid(10005);
    team.add_userid(10009);
    const auto longTeam = lengthened(team, 6);
    EXPECT_EQ(longTeam.teamid(), 4);
    EXPECT_THAT(longTeam.userid(), testing::ElementsAre(10005, 10009, 10010, 10019, 10020, 10029));
}

// Entries of their own, as the client tells them apart: a task by the task that it holds, a named value by its name in
// its namespace, which the copies keep along with what is done with it, and a setting by its key.
TEST(LongLists, CopiesAreEntriesOfTheirOwnWhereTheirOwnIdLiesInARecordOrAText)
{
    gm::rsp_mytask tasks;
    for (const auto& [taskId, umeng] : {std::pair{3101, 0}, {3102, 1}}) {
        auto& task = *tasks.add_tasklist();
        task.set_status(gm::objMyTaskItem::TASKSTATUS_ACCEPT);
        task.set_opcode(gm::objMyTaskItem::TASKOPCODE_ADD);
        task.set_umeng(umeng);
        task.mutable_mytask()->set_taskid(taskId);
        task.mutable_mytask()->set_threadtype(1);
        task.mutable_mytask()->set_title("The Road");
    }
    const auto longTasks = lengthened(tasks, 60);
    ASSERT_EQ(longTasks.tasklist_size(), 60);
    std::set<int> taskIds;
    int reported = 0;
    for (const auto& task : longTasks.tasklist()) {
        taskIds.insert(task.mytask().taskid());
        // The 60 entries come from two tasks in turn, so 30 of them descend from the one with
        // umeng 1. Another count would mean that umeng was changed as an id is.
        reported += task.umeng() == 1 ? 1 : 0;
        EXPECT_EQ(task.status(), gm::objMyTaskItem::TASKSTATUS_ACCEPT);
        EXPECT_EQ(task.mytask().threadtype(), 1);
    }
    EXPECT_EQ(taskIds.size(), 60u);
    EXPECT_EQ(reported, 30) << "the copies of each task are reported as it is";

    gm::rsp_namespace values;
    auto& value = *values.add_namespace_();
    value.set_namespace_("bag");
    value.set_name("slots");
    value.set_value("40");
    value.set_opt(gm::NAMESPACE_OPT_ADD);
    const auto longValues = lengthened(values, 40);
    ASSERT_EQ(longValues.namespace__size(), 40);
    std::set<std::string> names;
    for (const auto& each : longValues.namespace_()) {
        EXPECT_EQ(each.namespace_(), "bag");
        EXPECT_EQ(each.opt(), gm::NAMESPACE_OPT_ADD) << each.name();
        names.insert(each.name());
    }
    EXPECT_EQ(names.size(), 40u);

    // Thirty different keys can only come from at least thirty entries, so the size needs no check
    // of its own.
    gm::rsp_game_conf settings;
    auto& setting = *settings.add_obj();
    setting.set_confkey("chat_level");
    setting.set_confvalue(10);
    const auto longSettings = lengthened(settings, 30);
    std::set<std::string> keys;
    for (const auto& each : longSettings.obj())
        keys.insert(each.confkey());
    EXPECT_EQ(keys.size(), 30u);
}

// A worn piece is an entry of its own by its slot: every copy of a slot wears the slot's piece, so that the last of
// them, which the client keeps, names what the role holds.
TEST(LongLists, TheCopiesOfASlotHoldItsPiece)
{
    vx::rsp_equips worn;
    worn.set_result(true);
    for (const auto& [slot, seqId, articleId] : {std::tuple{vx::EQUIP_TYPE_GEAR_0, 7, 50000001},
                                                 {vx::EQUIP_TYPE_GEAR_1, 8, 50010001},
                                                 {vx::EQUIP_TYPE_MARRIAGE_RING, 0, 0}}) {
        auto& piece = *worn.add_item();
        piece.set_type(slot);
        piece.set_articlesseqid(seqId);
        piece.set_articlesid(articleId);
    }
    const auto long_ = lengthened(worn, 100);
    ASSERT_EQ(long_.item_size(), 100);
    // With three pieces, entry i must equal piece i % 3 byte for byte: entry 99, the last, is the
    // first slot again with seq id 7. Giving the copies new seq ids, as other lists give theirs
    // new ids, would fail here.
    for (int i = 0; i < long_.item_size(); ++i)
        EXPECT_EQ(long_.item(i).SerializeAsString(), worn.item(i % 3).SerializeAsString()) << i;
}

TEST(LongLists, TakeTimeInTheirLength)
{
    gm::rsp_room_presence room = roomOfTwo();
    const auto timeOf = [&](int length) {
        const double start = threadSeconds();
        EXPECT_EQ(lengthened(room, length).members_size(), length);
        return threadSeconds() - start;
    };
    const double short_ = timeOf(12'500);
    const double long_ = timeOf(50'000);
    // The length grows fourfold, so linear work takes about 4 times as long and quadratic work
    // about 16 times; the factor 8 lies between. The floor of 0.5 seconds keeps tiny measurements
    // from deciding: 0.01 seconds for the short list gives a limit of 0.5, and 0.1 seconds gives
    // 0.8.
    EXPECT_LT(long_, std::max(0.5, 8 * short_));
}

class LongWorld : public LoggedInTest {
protected:
    static constexpr int kLength = 300;

    LongWorld() { chooseLongWorld(kLength); }

    // The caller names Answer, as it cannot be deduced from the arguments. The handler refers to
    // the local vector, so it is cleared before the return; a later message would otherwise be
    // written to a vector that is gone. More or fewer answers than one fail the test without
    // stopping it: with none, a default message comes back.
    template <class Answer, class Request>
    Answer ask(const Request& request)
    {
        std::vector<Answer> answers;
        handlers.on([&answers](const Answer& answer) { answers.push_back(answer); });
        send(request);
        settle();
        handlers.clear();
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? Answer() : answers.back();
    }

    Handlers handlers;
};

TEST_F(LongWorld, TheRolesOwnRoomHasTheLengthInMembers)
{
    gm::req_room_presence request = ownRequest<gm::req_room_presence>();
    request.set_roomid(room::kScene);
    const auto room = ask<gm::rsp_room_presence>(request);
    EXPECT_EQ(room.roomid(), room::kScene);
    EXPECT_EQ(room.members_size(), kLength);
}

TEST_F(LongWorld, ATablesStampFollowsTheLength)
{
    // One request with one stamp is answered twice: first without rows, then, once the length has
    // gone from 300 to 600, with 600 of them. The table itself is not touched in between, so the
    // stamp has to depend on the length as well as on the rows.
    const auto first = ask<vx::rsp_announcement>(ownRequest<vx::req_announcement>());
    EXPECT_EQ(first.annoucement_size(), kLength);

    auto again = ownRequest<vx::req_announcement>();
    again.set_updatetime(first.updatetime());
    EXPECT_EQ(ask<vx::rsp_announcement>(again).annoucement_size(), 0) << "the client holds the table";

    server().setListLength(2 * kLength);
    const auto longer = ask<vx::rsp_announcement>(again);
    EXPECT_EQ(longer.annoucement_size(), 2 * kLength) << "the client holds the table at another length";
    EXPECT_NE(longer.updatetime(), first.updatetime());
}

// A client refuses a packet beyond its most bytes, so a message whose lists the length would make larger goes with
// shorter lists, as long as a packet holds.
TEST_F(LongWorld, AMessageTooLongForAPacketGoesWithAsManyEntriesAsItHolds)
{
    vx::rsp_announcement notices;
    auto& notice = *notices.add_annoucement();
    notice.set_title("Long");
    // A hundred such contents alone come to about a whole packet, and title and framing add to
    // each, so at most 99 entries fit, far fewer than the world's length of 300. More than 90
    // shows that the list is not cut far below what the packet holds.
    notice.set_content(std::string(kMaxPacketSize / 100, 'x'));
    std::vector<vx::rsp_announcement> received;
    handlers.on([&received](const vx::rsp_announcement& answer) { received.push_back(answer); });
    session().send(notices);
    settle();
    ASSERT_EQ(received.size(), 1u) << "the client took the packet";
    EXPECT_GT(received.front().annoucement_size(), 90);
    EXPECT_LT(received.front().annoucement_size(), 100);
}

// What the role wears is among what it holds: the piece that the client keeps for each slot, the slot's last, is an
// owned item of that article.
TEST_F(LongWorld, EveryWornPieceIsHeld)
{
    const auto worn = ask<vx::rsp_equips>(ownRequest<vx::req_equips>());
    const auto owned = ask<gm::rsp_myarticles>(ownRequest<gm::req_myarticles>());
    ASSERT_EQ(worn.item_size(), kLength);
    std::map<int, vx::obj_equip_item> slots;
    for (const auto& piece : worn.item())
        slots.insert_or_assign(piece.type(), piece);
    std::map<int, int> held;
    for (const auto& item : owned.my_articles_items())
        held.insert_or_assign(item.articles_seq_id(), item.articles_id());
    int pieces = 0;
    for (const auto& [slot, piece] : slots) {
        // Seq id 0 marks a slot without a piece, so there is nothing to look up. The count of the
        // others keeps the test from passing when every slot is empty.
        if (piece.articlesseqid() == 0)
            continue;
        ++pieces;
        const auto found = held.find(piece.articlesseqid());
        EXPECT_TRUE(found != held.end() && found->second == piece.articlesid())
            << "slot " << slot << " wears " << piece.articlesseqid() << ", which the role does not hold as "
            << piece.articlesid();
    }
    EXPECT_GT(pieces, 0) << "the new role wears its gear";
}

// The residents hold what they hold in the full world, whose tables the long world has: the ranking's first pet is
// its owner's.
TEST_F(LongWorld, TheRankedPetIsItsOwners)
{
    auto request = ownRequest<vx::req_query_rankpet>();
    request.set_place(0);
    const auto answer = ask<vx::rsp_query_pet>(request);
    EXPECT_TRUE(answer.result());
    EXPECT_EQ(answer.pet().nickname(), "Ember");
    EXPECT_EQ(answer.pet().ownername(), "Alder");
}

// The stand-in's own work at the length that ./play gives the long world: it makes each list long in its length.
class LongestWorld : public LoggedInTest {
protected:
    LongestWorld() { chooseLongWorld(20'000); }
};

TEST_F(LongestWorld, TheStandInAnswersInTime)
{
    gm::req_room_presence presence = ownRequest<gm::req_room_presence>();
    presence.set_roomid(room::kScene);
    // The server is called directly, without waiting for the client's frames, so one limit covers
    // the work for both answers and for sending the role.
    const double start = threadSeconds();
    server().handle(session(), sandbox::Envelope::of(presence));
    server().handle(session(), sandbox::Envelope::of(ownRequest<vx::req_announcement>()));
    session().sendRole();
    EXPECT_LT(threadSeconds() - start, 5.0);
}

// The exit code and the lines on the error output of the stand-in with these arguments, which end before it serves.
std::pair<int, std::string> runStandIn(const std::string& arguments)
{
    // The shell that popen starts splits the arguments into words. The pipe carries only standard
    // output, so 2>&1 brings the error output into it.
    const std::string command = EngineTest::executableFolder() + "vxserver " + arguments + " 2>&1";
    FILE* output = popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (output && fgets(buffer, sizeof buffer, output))
        text += buffer;
    // pclose waits for the process and gives a wait status, from which the exit code has to be
    // taken. A failed popen or an end by a signal becomes -1, which no exit code equals.
    const int status = output ? pclose(output) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(LongWorldOptions, AWrongLengthIsRefusedInOneLine)
{
    // Zero, trailing letters, a minus sign and a number beyond 32 bits are refused alike. In the
    // last case --length stands before --world, so the two can only be checked against each other
    // once both are read.
    for (const auto& [arguments, line] :
         {std::pair{"--world long --length 0", "vxserver: --length 0: it must be a whole number from 1 on\n"},
          {"--world long --length 12x", "vxserver: --length 12x: it must be a whole number from 1 on\n"},
          {"--world long --length -4", "vxserver: --length -4: it must be a whole number from 1 on\n"},
          {"--world long --length 99999999999",
           "vxserver: --length 99999999999: it must be a whole number from 1 on\n"},
          {"--length 20 --world empty", "vxserver: --length is for the world long only\n"}}) {
        // Comparing the whole output, not a part of it, is what holds the refusal to one line.
        EXPECT_EQ(runStandIn(std::string(arguments) + " settings.conf save.dat"), std::pair(2, std::string(line)))
            << arguments;
    }
}

} // namespace
