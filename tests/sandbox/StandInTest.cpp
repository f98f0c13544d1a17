#include "engine/Environment.h"
#include "gamebase/Handlers.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_email/msg_email.pb.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "gamebase/msg_comm.pb.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/msg_account.pb.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_announ.pb.h"
#include "proto/msg_family.pb.h"
#include "proto/msg_gang.pb.h"
#include "proto/msg_mentoring.pb.h"
#include "proto/msg_monster.pb.h"
#include "proto/msg_notifyregister.pb.h"
#include "proto/msg_pet.pb.h"
#include "proto/msg_player_rename.pb.h"
#include "proto/msg_player_skill.pb.h"
#include "proto/msg_presence.pb.h"
#include "proto/msg_query_info.pb.h"
#include "proto/msg_rank.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/msg_team.pb.h"
#include "proto/msg_trade.pb.h"
#include "proto/msg_update.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "proto/obj_player.pb.h"
#include "server/features/Wallet.h"
#include "support/LoggedInTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class StandInTest : public LoggedInTest {
protected:
    // The element type of the vector picks the messages that are gathered. They stay in their
    // order of arrival, so a test that sends several requests can match answers[i] with request i.
    template <class T>
    void collect(std::vector<T>& messages)
    {
        handlers.on([&messages](const T& message) { messages.push_back(message); });
    }

    // The stamp tells the server which state of the table the client has; the tests pass 0 for a
    // client that has none. When no answer came within the frame, at(0) throws, which fails the
    // test instead of reading past the end.
    vx::rsp_announcement askForAnnouncements(int stamp)
    {
        std::vector<vx::rsp_announcement> answers;
        collect(answers);
        vx::req_announcement request;
        request.set_updatetime(stamp);
        send(request);
        frames(1);
        return answers.at(0);
    }

    void rename(const std::string& nickname)
    {
        auto request = ownRequest<vx::req_player_rename>();
        request.set_nickname(nickname);
        send(request);
        settle();
    }

    Handlers handlers;
};

// What a player is told of a pet agrees wherever it is named: the sample pets bear their kinds' names, which the
// chooser and a new pet show.
TEST_F(StandInTest, TheSamplePetsBearTheNamesOfTheirKinds)
{
    const auto& kinds = server().table<vx::rsp_monstertype>("monsters/types").items();
    for (const auto& pet : serverRole().table<vx::rsp_mypet>("pets/own").pets()) {
        // The search compares the pet's petid with the monstertype of each kind. The kinds are a
        // table of the server, the pets one of the role.
        const auto kind = std::ranges::find(kinds, pet.petid(), &vx::obj_monstertype::monstertype);
        ASSERT_NE(kind, kinds.end()) << pet.petid();
        EXPECT_EQ(kind->name(), pet.nickname());
    }
}

// The list of activities calls open what the calendar's windows hold at the hour: at noon the noon boss and the
// tower; at half past one the tower alone, the boss waiting for the evening; at half past eight the evening boss, the
// tower and the guild war waiting for tomorrow. The city master, whom the table has done for the day, stays so.
TEST_F(StandInTest, AnActivityIsOpenWhileAWindowOfItsPlanHoldsTheHour)
{
    // Each call sends a new request and turns the latest answer into a map from activity id to
    // status, so the order of the rows does not matter. Without an answer the map is empty and the
    // comparison fails. In the maps below, 1 is open, 0 is waiting and 2 is done for the day.
    const auto statuses = [this] {
        std::vector<vx::rsp_myactivity> answers;
        collect(answers);
        send(ownRequest<vx::req_myactivity>());
        settle();
        std::map<int, int> byId;
        if (!answers.empty())
            for (const auto& activity : answers.back().activityinf())
                byId[activity.activityid()] = activity.status();
        return byId;
    };
    // Quiz, tower, boss, treasure, city master, guild war, ice trial.
    EXPECT_EQ(statuses(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 0}, {7, 0}}));
    // Steps of the fixed clock add up. From noon, 3600 + 1800 seconds lead to half past one, where
    // only the boss, id 3, falls from 1 to 0; seven hours more lead to half past eight, where the
    // boss is back at 1 and the tower, id 2, is at 0.
    engine::environment::advanceFixedClock(3600 + 1800);
    EXPECT_EQ(statuses(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 2}, {6, 0}, {7, 0}}));
    engine::environment::advanceFixedClock(7 * 3600);
    EXPECT_EQ(statuses(), (std::map<int, int>{{1, 1}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 0}, {7, 0}}));
}

// A ranked pet opens as the pet that its row names, its owner's own.
TEST_F(StandInTest, ARankedPetOpensAsItsRowHasIt)
{
    const auto rows = server().table<vx::rsp_rank_all>("ranks/all").pet();
    ASSERT_EQ(rows.size(), 4);
    std::vector<vx::rsp_query_pet> answers;
    collect(answers);
    // All requests go out before an answer is read, and answers are matched by order: place 2
    // belongs to answers[2]. That is why the count is asserted before the rows are compared.
    for (int place = 0; place < rows.size(); ++place) {
        auto request = ownRequest<vx::req_query_rankpet>();
        request.set_place(place);
        send(request);
    }
    settle();
    ASSERT_EQ(answers.size(), rows.size());
    for (int place = 0; place < rows.size(); ++place) {
        const auto& row = rows[place];
        const auto& pet = answers[place].pet();
        EXPECT_EQ(pet.nickname(), row.nickname()) << place;
        EXPECT_EQ(pet.ownername(), row.ownername()) << place;
        EXPECT_EQ(pet.quality(), row.quality()) << place;
        EXPECT_EQ(pet.level(), row.level()) << place;
        EXPECT_EQ(pet.fightvalue(), row.fightvalue()) << place;
    }
}

// A row of the level or the power ranking, the role's own counted, opens as the role that it names.
TEST_F(StandInTest, ARankedRoleOpensAsItsRowHasIt)
{
    std::vector<vx::rsp_rank_all> rankings;
    std::vector<vx::rsp_query_player> answers;
    collect(rankings);
    collect(answers);
    send(ownRequest<vx::req_rank_all>());
    settle();
    ASSERT_EQ(rankings.size(), 1u);
    using Type = vx::req_query_rankplayer;
    for (const auto& [type, rows] :
         {std::pair(Type::LEVEL, rankings[0].playerlv()), std::pair(Type::FIGHTVALUE, rankings[0].playerfv())}) {
        ASSERT_GT(rows.size(), 5);
        // Both rankings fill the same vector. Without clearing it, the second round would hold the
        // answers of both and fail its count.
        answers.clear();
        for (int place = 0; place < rows.size(); ++place) {
            auto request = ownRequest<vx::req_query_rankplayer>();
            request.set_type(type);
            request.set_place(place);
            send(request);
        }
        settle();
        ASSERT_EQ(answers.size(), rows.size());
        for (int place = 0; place < rows.size(); ++place) {
            EXPECT_EQ(answers[place].playerattr().nickname(), rows[place].nickname()) << type << " " << place;
            EXPECT_EQ(answers[place].playerattr().level(), rows[place].level()) << type << " " << place;
        }
    }
}

// Master Willow takes apprentices from level 50 on: a new role's master is old enough to have taken it.
TEST_F(StandInTest, ANewRolesMasterIsOldEnoughToTeach)
{
    constexpr int kTeachingLevel = 50;
    const auto& bonds = serverRole().table<vx::rsp_myapprentice>("mentoring/mine");
    // The bond holds a player id and a name. The id must lead to a role whose record bears that
    // name; only then does its level say anything about the master.
    const auto* master = server().accounts().findRole(bonds.masterplayerid());
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->record().nickname(), bonds.mastername());
    EXPECT_GE(master->record().level(), kTeachingLevel);
}

// Each resident has pets, skills and attributes of its own, none of them a new role's, and has opened each skill
// that its level reaches.
TEST_F(StandInTest, EachResidentHasPetsSkillsAndAttributesOfItsOwn)
{
    const auto& ownPets = serverRole().table<vx::rsp_mypet>("pets/own").pets();
    const auto& skillTable = server().table<vx::rsp_obj_skill>("skills/table").skills();
    std::vector<vx::rsp_query_player> answers;
    collect(answers);
    const auto& residents = server().table<vx::rsp_presence>("account/residents").players();
    for (const auto& resident : residents) {
        auto request = ownRequest<vx::req_query_onlineplayer>();
        request.set_targetuserid(resident.userid());
        request.set_targetplayerid(resident.playerid());
        send(request);
    }
    settle();
    ASSERT_EQ(answers.size(), residents.size());
    for (const auto& answer : answers) {
        const auto& shown = answer.playerattr();
        SCOPED_TRACE(shown.nickname());
        // The resident is looked up by the id in the answer, so these checks do not depend on the
        // order of the answers.
        const auto* resident = server().accounts().findRole(shown.targetplayerid());
        ASSERT_NE(resident, nullptr);
        EXPECT_EQ(shown.fightspan().hp(), resident->record().hp());
        // Life must agree with the resident's record, while the attack must differ from the new
        // role's: a span taken over from the new role would fail here.
        EXPECT_NE(shown.fightspan().physicalattack(), serverRole().record().fightspan().physicalattack());
        ASSERT_FALSE(answer.pets().empty());
        for (const auto& pet : answer.pets()) {
            EXPECT_EQ(std::ranges::count(ownPets, pet.nickname(), &vx::obj_mypet::nickname), 0) << pet.nickname();
            EXPECT_EQ(pet.ownername(), shown.nickname());
        }
        ASSERT_FALSE(answer.skills().empty());
        for (const auto& skill : answer.skills()) {
            const auto row = std::ranges::find(skillTable, skill.skillid(), &vx::obj_skill::skillid);
            ASSERT_NE(row, skillTable.end()) << skill.skillid();
            // The comparison holds both ways: a skill that opens at level 30 must stand at 0 for a
            // resident of level 29 and above 0 for one of level 30.
            EXPECT_EQ(skill.skilllv() > 0, row->openlv() <= shown.level()) << skill.skillid();
        }
    }
}

TEST_F(StandInTest, SendsATablesRowsOnlyToAClientWithoutItsStamp)
{
    const auto first = askForAnnouncements(0);
    EXPECT_EQ(first.annoucement_size(), 3);
    EXPECT_GT(first.updatetime(), 0);

    const auto second = askForAnnouncements(first.updatetime());
    EXPECT_EQ(second.annoucement_size(), 0);
    EXPECT_EQ(second.updatetime(), first.updatetime());

    // The row is taken out of the table directly and no stamp is set here, so the server itself
    // must notice the change: the old stamp now gets the two rows left instead of an empty answer.
    server().table<vx::rsp_announcement>("announcements/board").mutable_annoucement()->RemoveLast();
    EXPECT_EQ(askForAnnouncements(first.updatetime()).annoucement_size(), 2);
}

TEST_F(StandInTest, CarriesMoreThanASocketHolds)
{
    auto& board = server().table<vx::rsp_announcement>("announcements/board");
    // The long text must arrive whole within the one frame that askForAnnouncements runs.
    board.mutable_annoucement(0)->set_content(std::string(8'000'000, 'x'));
    EXPECT_EQ(askForAnnouncements(0).annoucement(0).content().size(), 8'000'000u);
}

TEST_F(StandInTest, KeepsAccountsRolesAndChangedTablesAcrossARestart)
{
    // One change goes into the role's own table and one into a table of the server. The board
    // exists in both places: after the restart the role's has 0 rows and the server's still 3, so
    // saving must keep the two apart.
    serverRole().table<vx::rsp_announcement>("announcements/board").clear_annoucement();
    server().table<vx::rsp_update>("update/answer").set_size(7);
    rename("Rowan");
    quitClient();

    restartServer();
    logIn();
    EXPECT_EQ(ownPlayerId(), kPlayerId);
    EXPECT_EQ(std::string(ownRole().getNickname()), "Rowan");
    EXPECT_EQ(ownRole().getAttr(attr::kGoldSys), 4900);
    EXPECT_EQ(serverRole().table<vx::rsp_announcement>("announcements/board").annoucement_size(), 0);
    EXPECT_EQ(server().table<vx::rsp_announcement>("announcements/board").annoucement_size(), 3);
    EXPECT_EQ(server().table<vx::rsp_update>("update/answer").size(), 7);
}

// A test that visits many places in one run starts each from the same copy, whatever the last one changed.
TEST_F(StandInTest, StartsAgainFromACopyOfItsStateWhateverChangedSince)
{
    // The copy is taken before the changes, the same ones that the restart test above finds kept.
    // Starting from it must leave none of them; the size only has to differ from 7, as its first
    // value does not matter here.
    const std::string copy = dataFolder() + "copy.dat";
    copyServerState(copy);
    serverRole().table<vx::rsp_announcement>("announcements/board").clear_annoucement();
    server().table<vx::rsp_update>("update/answer").set_size(7);
    rename("Rowan");
    quitClient();

    restartServer(copy);
    logIn();
    EXPECT_EQ(std::string(ownRole().getNickname()), kNickname);
    EXPECT_EQ(serverRole().table<vx::rsp_announcement>("announcements/board").annoucement_size(), 3);
    EXPECT_NE(server().table<vx::rsp_update>("update/answer").size(), 7);
}

TEST_F(StandInTest, SpendsGivenGoldBeforeBoughtGoldAndNeverMoreThanThereIs)
{
    // The role has 8000 gold in all, so 8001 is one too many, and the refusal must take nothing:
    // the 6000 spent next empty goldsys and leave 2000 in golduser, which together make 8000
    // again.
    EXPECT_FALSE(sandbox::spend(serverRole(), sandbox::kGold, 8001));
    EXPECT_TRUE(sandbox::spend(serverRole(), sandbox::kGold, 6000));
    EXPECT_EQ(serverRole().record().goldsys(), 0);
    EXPECT_EQ(serverRole().record().golduser(), 2000);
}

TEST_F(StandInTest, HangsUpOnAWrongSessionKey)
{
    // The key changes on the client's side only, so it no longer matches the server's. The rename
    // is merely the next request to go out; the session must be gone afterwards.
    ownAccount().setSessionKey({1, 2, 3, 4, 5, 6, 7, 8});
    rename("Rowan");
    EXPECT_THAT(server().sessions(), IsEmpty());
    EXPECT_THAT(sentTypes(), IsEmpty());
}

TEST_F(StandInTest, RefusesARequestInTheWrongKeyModeAndNotesOneThatNobodyTakes)
{
    hub().sendMessage(KeyMode::Plain, false, ownRequest<vx::req_player_rename>());
    send(vx::req_notifyregister());

    EXPECT_THAT(unanswered(), ElementsAre("vx.req_notifyregister"));
    // The exchange hands over the faults and leaves the list empty, so the expected fault does not
    // stay in the journal.
    EXPECT_THAT(std::exchange(server().journal().faults, {}), ElementsAre(HasSubstr("wrong key mode")));
    EXPECT_EQ(serverRole().record().nickname(), kNickname);
}

TEST_F(StandInTest, AnswersEveryCommandOfAScriptThatItTakesWithAVerdictAndATip)
{
    std::vector<vx::rsp_vxcmd> answers;
    collect(answers);
    // Each row has a command, its parameter and the expected verdict and tip. Answers are matched
    // to rows by index, and the check of cmdid shows when the order has slipped.
    const struct {
        int command;
        const char* param;
        bool result;
        const char* tip;
    } commands[] = {
        {vx::VXCMD_FIGHT, "type=1&taskid=999", false, "Nothing here wants a fight."},
        {vx::VXCMD_FIGHT, "type=3&postid=9", false, "No monster holds that post."},
        {23, "", true, "You are on your feet again."},
    };
    for (const auto& [command, param, result, tip] : commands) {
        auto request = ownRequest<vx::req_vxcmd>();
        request.set_cmdid(command);
        request.set_param(param);
        send(request);
    }
    settle();
    ASSERT_EQ(answers.size(), std::size(commands));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].cmdid(), commands[i].command);
        EXPECT_EQ(std::pair(answers[i].result(), answers[i].tip()),
                  std::pair(commands[i].result, std::string(commands[i].tip)));
    }
    EXPECT_THAT(hub().awaitedAnswers(), IsEmpty());
}

TEST_F(StandInTest, AnswersTheAcknowledgementOfStoredFarmMessagesWithNothingNew)
{
    std::vector<vx::rsp_msg> boards;
    collect(boards);
    auto acknowledgement = ownRequest<vx::req_msg>();
    // A saveindex makes the request an acknowledgement; the same request without one, further
    // down, asks for the board. Both answers have the same type and land in the same vector, so
    // the second is boards[1].
    acknowledgement.set_saveindex(2);
    send(acknowledgement);
    settle();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].event_size(), 0);
    EXPECT_EQ(boards[0].playerid(), ownPlayerId());
    EXPECT_THAT(GameManager::getInstance()->awaitedAnswers(), IsEmpty()) << "a script's answered does not wait";

    send(ownRequest<vx::req_msg>());
    settle();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_GT(boards[1].event_size(), 0) << "the board itself";
}

TEST_F(StandInTest, PushesBetweenPlayersAndAfterADelay)
{
    std::vector<gm::rsp_commtip> tips;
    collect(tips);
    // For this test the server answers the request with a job two seconds later. The job is handed
    // its session as an argument and does not capture sender.
    answer<vx::req_notifyregister>([](sandbox::Session& sender, const vx::req_notifyregister&) {
        sender.after(2, [](sandbox::Session& later) {
            gm::rsp_commtip tip;
            tip.set_tip(later.role().record().nickname());
            later.server().broadcast(tip, &later);
        });
    });

    // The request comes from the visitor 19001, Alder, while the client only receives. After 1.9
    // seconds no tip may have come; 0.2 more make 2.1, past the delay of 2.
    server().handle(visitor(19001), sandbox::Envelope::of(vx::req_notifyregister()));
    seconds(1.9F);
    EXPECT_THAT(tips, IsEmpty());
    seconds(0.2F);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].tip(), "Alder");
    // The job above sets no player id in the tip, so the receiver's must have been filled in on
    // the way.
    EXPECT_EQ(tips[0].playerid(), kPlayerId);
}

TEST_F(StandInTest, ATeamWaitsInTheSquareUntilAPlayerJoinsItAndThenWalksItsRound)
{
    roleData<VXGamePlayerRoomList>().initDefaultValue();
    roleData<VXGamePlayerRoomList>().presence(room::kScene, GameChatRoomList::Presence::In);
    settle();
    std::vector<vx::rsp_playerpos> walks;
    std::vector<vx::rsp_teamleader_move> led;
    collect(walks);
    collect(led);
    // This looks through all walks received since the start, so it can show that a player has not
    // moved yet, but not when one moved.
    const auto walked = [&](int playerId) {
        return std::ranges::any_of(walks, [&](const vx::rsp_playerpos& walk) {
            return std::ranges::any_of(walk.pos(), [&](const auto& each) { return each.playerid() == playerId; });
        });
    };

    seconds(8);
    // Elm's walk shows that walks arrive at all; without it, Cedar's absence from them would prove
    // nothing.
    EXPECT_TRUE(walked(19005)) << "Elm strolls";
    EXPECT_FALSE(walked(19003)) << "Cedar's team waits";

    auto join = ownRequest<vx::req_enterteam>();
    join.set_teamid(501);
    join.set_mapid(101);
    send(join);
    seconds(8);
    EXPECT_TRUE(std::ranges::any_of(led, [](const auto& walk) { return walk.playerid() == 19003; }));
}

// A resident's record gives its life; the span that it borrows from a new role does not take it over.
TEST_F(StandInTest, ShowsAQueriedResidentWithTheLifeOfItsOwnRecord)
{
    // Without a span in Alder's record the answer has to borrow one. The fight speed of 120 then
    // comes from the new role, while life must stay the record's 4410; taking the borrowed span
    // whole would get life wrong.
    server().accounts().findRole(19001)->record().clear_fightspan();
    std::vector<vx::rsp_query_player> answers;
    collect(answers);
    auto request = ownRequest<vx::req_query_onlineplayer>();
    request.set_targetuserid(9001);
    request.set_targetplayerid(19001);
    send(request);
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].playerattr().nickname(), "Alder");
    EXPECT_EQ(answers[0].playerattr().fightspan().hp(), 4410);
    EXPECT_EQ(answers[0].playerattr().fightspan().fightspeed(), 120) << "without a span of its own, a new role's";
}

class EmptyWorldTest : public LoggedInTest {
protected:
    EmptyWorldTest() { chooseWorld("empty"); }

    // Starts a further server beside the test's own and gives null when it refuses to start. The
    // address is made from the process id, so that test processes running at once seldom meet: for
    // id 12345 its last two parts are 12345 / 250 % 250 + 1 = 50 and 12345 % 250 + 1 = 96. The + 1
    // keeps both within 1 to 250.
    static std::unique_ptr<sandbox::Server> startFrom(const std::string& saveFile, const std::string& world)
    {
        const int id = getpid();
        return sandbox::Server::start({.addresses = {fmt::format("127.160.{}.{}", id / 250 % 250 + 1, id % 250 + 1)},
                                       .saveFile = saveFile,
                                       .world = world});
    }
};

// A world of its own takes its tables before the full world's: there a new role has nothing, and the residents, the
// town and its tasks are those of the full world.
TEST_F(EmptyWorldTest, GivesANewRoleNothingButAPetAndTheFullWorldsTown)
{
    EXPECT_EQ(ownRole().getAttr(attr::kLevel), 1);
    EXPECT_EQ(ownRole().getAttr(attr::kCoin), 0);
    EXPECT_EQ(serverRole().record().mapid(), 101);
    EXPECT_EQ(serverRole().table<gm::rsp_email>("mail/box").items_size(), 0);
    EXPECT_EQ(serverRole().table<gm::rsp_roster>("friends/roster").buddys_size(), 0);
    EXPECT_FALSE(serverRole().table<vx::rsp_my_gang>("gang/mine").has_mygang());
    EXPECT_EQ(serverRole().table<vx::rsp_mypet>("pets/own").pets_size(), 1);
    EXPECT_EQ(server().table<vx::rsp_tradedata>("trade/market").tradeitems_size(), 0);
    // The board's three rows and the resident 19001 come from the full world, whose tables fill in
    // where the empty world has none of its own.
    EXPECT_EQ(server().table<vx::rsp_announcement>("announcements/board").annoucement_size(), 3);
    EXPECT_NE(server().accounts().findRole(19001), nullptr);
    // As a server of another world: a role named in another script, a server of a short name.
    EXPECT_EQ(std::string(ownRole().getNickname()), kNicknameElsewhere);
    EXPECT_EQ(hub().findServer(kServerId)->name(), "Lu");
    EXPECT_EQ(server().table<vx::rsp_achieve_award>("achieve/awards").awards_size(), 0);
}

// Roles and tables of one world would mix with another's.
TEST_F(EmptyWorldTest, StartsOnlyFromASaveFileOfItsOwnWorld)
{
    const std::string copy = dataFolder() + "copy.dat";
    copyServerState(copy);

    EXPECT_EQ(startFrom(copy, ""), nullptr);
    EXPECT_EQ(startFrom(copy, "nowhere"), nullptr);
    EXPECT_EQ(startFrom(copy, "../world"), nullptr);
    // The same copy starts under its own world, which shows that the file can be read and that the
    // starts above were refused for the world they named.
    const auto own = startFrom(copy, "empty");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->accounts().findRole(kPlayerId)->record().level(), 1);
}

} // namespace
