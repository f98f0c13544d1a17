/*
 * Takes an account through registration, login, zone entry, role creation, presence and heartbeat
 * against a test server, and checks what it leaves on disk. Requests are queued by the account and
 * settle() lets them and their answers through, so results are read only after it. Two files under
 * the data folder carry state between client runs: a fixed-size record of the current account and
 * a semicolon-separated list of known ones. quitClient() drops the client's memory, so the next
 * account() call has to load from those files again.
 */
#include "device/Analytics.h"
#include "device/Settings.h"
#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_account/msg_register.pb.h"
#include "proto/msg_account.pb.h"
#include "proto/msg_createplayer.pb.h"
#include "proto/msg_heart.pb.h"
#include "proto/msg_presence.pb.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace std::string_literals;
using namespace testing;
namespace files = engine::files;

namespace {

class AccountTest : public GameTest {
protected:
    // hub() is called for its effect alone. Tests that plant account files do so before their
    // first call here, so that the account finds them when it loads.
    VXGameUser& account()
    {
        hub();
        return ownAccount();
    }

    std::string accountPath() const { return dataFolder() + "files/account.dat"; }
    std::string listPath() const { return dataFolder() + "sdcard/qvvxtb/accountManager0.dat"; }

    // User 10007 on server 3, at half volume, as an earlier version wrote it.
    static std::string oldAccountFile(std::string name, std::string password)
    {
        // The record is 4 + 64 + 64 + 4 + 4 = 140 bytes: user id, name, password, last server and
        // volume. Numbers are little-endian, so 17 27 00 00 is 0x2717 = 10007 and 00 00 00 3f is
        // the float 0.5. The s suffix keeps the embedded zero bytes, where a plain literal would
        // end at the first.
        name.resize(64);
        password.resize(64);
        return "\x17\x27\0\0"s + name + password + "\3\0\0\0\0\0\0\x3f"s;
    }

    void connectToLoginServer()
    {
        hub().connectLoginServer(hub().getRegisterServer(), VXGameMgr::kRegisterPort, nullptr);
        settle();
    }

    // Both settings together make the account one that comes from a channel. Set them before the
    // account is first used.
    void useChannelAccounts()
    {
        device::settings::set("resource.login_3rdaccount_class_name", "desktop/Channel");
        device::settings::set("resource.login_3rdaccount_method_name", "login");
    }

    // Searches the raw bytes of each regular file under the data folder. Directory order is
    // unspecified, so compare the result with no path or a single one.
    std::vector<std::string> filesHolding(std::string_view text) const
    {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
            if (entry.is_regular_file() && files::readPath(entry.path().string())->find(text) != std::string::npos)
                paths.push_back(entry.path());
        }
        return paths;
    }
};

TEST_F(AccountTest, RegistersLogsInEntersAZoneAndCreatesARole)
{
    EXPECT_FALSE(account().isValid());
    connectToLoginServer();
    const GameUser* registered = nullptr;
    account().regNewUser(MakeDelegate([&](const GameUser& user) { registered = &user; }));
    settle();
    // The delegate receives the account object itself, not a copy, which is why keeping its
    // address beyond the call works.
    ASSERT_EQ(registered, &account());
    EXPECT_EQ(account().getUserId(), 10001);
    EXPECT_EQ(lastSent<gm::req_register>().channel(), "desktop");
    EXPECT_FALSE(lastSent<gm::req_register>().has_username());
    EXPECT_FALSE(lastSent<gm::req_register>().has_resversion());

    account().login(nullptr, false);
    settle();
    EXPECT_EQ(lastSent<gm::req_login>().resversion(), "0");
    EXPECT_EQ(hub().getServerZoneCount(), 2);
    EXPECT_EQ(account().getCustomQQ(), 400500600u);

    account().setLastSerId(2);
    ASSERT_TRUE(hub().connectGameServer(2, nullptr));
    settle();
    // Declared outside the delegate because that delegate is called twice, for two separate
    // presence answers.
    std::vector<int> results;
    account().presenceZone(false, 0,
                           MakeDelegate([&](const vx::rsp_presence& answer) { results.push_back(answer.result()); }));
    settle();
    // Player id 0 means no role yet and is left out of the request instead of being sent as 0.
    EXPECT_FALSE(lastSent<vx::req_presence>().has_playerid());

    // The role's id is known only from the answer, so the second presence request is sent from
    // inside it. It passes a null delegate, yet its RESULT_OK still lands in results: null leaves
    // the earlier delegate in place.
    account().createPlayer("Rowan", 0, 2, MakeDelegate([&](const vx::rsp_createplayer& answer) {
                               account().presenceZone(false, answer.playerid(), nullptr);
                           }));
    settle();
    EXPECT_THAT(results, ElementsAre(vx::rsp_presence::RESULT_NO_PLAYER, vx::rsp_presence::RESULT_OK));
    EXPECT_EQ(ownPlayerId(), 20001);
    EXPECT_EQ(ownRole().getAttr(attr::kPhyle), 2);
    EXPECT_EQ(ownRole().getAttr(attr::kLevel), 30);
    EXPECT_THAT(device::analyticsJournal(), IsSupersetOf({"event vxev_reg", "event vxev_userlogin",
                                                          "event vxev_createplayer server_id=Misty Peak"}));
    EXPECT_THAT(unanswered(), IsEmpty());
}

TEST_F(AccountTest, NoFileAndNoLogLineHoldsThePassword)
{
    // Capturing starts before the first password is set, so no line that could mention it is
    // missed. Both passwords begin with "hunter2", so one search covers the two.
    LogCapture log;
    account().setUserName("rowan");
    account().setPassword("hunter2-first");
    logIn();
    auto change = ownRequest<vx::req_changepasswd>();
    change.set_newpasswd("hunter2-second");
    send(change);
    settle();
    // The change request was sent directly, so the account is told the new password separately
    // before it is saved.
    account().setPassword("hunter2-second");
    account().saveLocal();
    // With the client's memory gone, the next login can succeed only with the password read back
    // from disk.
    quitClient();
    restartServer();

    logIn();
    EXPECT_EQ(account().getPassword(), "hunter2-second");
    EXPECT_EQ(account().getUserName(), "rowan");
    EXPECT_EQ(account().getAccountByUserId(10001)->getUserName(), "10001");
    // The sealed password still fits its 64-byte field, so the record keeps its length of 140.
    EXPECT_EQ(files::readPath(accountPath())->size(), 140u);
    EXPECT_THAT(filesHolding("hunter2"), IsEmpty());
    EXPECT_EQ(log.count("hunter2"), 0);
}

TEST_F(AccountTest, ARefusedLoginKeepsTheSessionKeyAndTheZones)
{
    logInAccount();
    GameUser::Key before{};
    account().getSessionKey(before);

    std::vector<int> results;
    account().setPassword("wrong");
    account().login(MakeDelegate([&](const gm::rsp_login& answer) { results.push_back(answer.result()); }), false);
    account().setUserName("nobody");
    // A null delegate again keeps the one from the login before, so results also receives the
    // answer for the unknown user.
    account().login(nullptr, false);
    settle();

    GameUser::Key after{};
    account().getSessionKey(after);
    EXPECT_THAT(results, ElementsAre(gm::rsp_login::LOGIN_PASSWORD_ERROR, gm::rsp_login::LOGIN_USER_NOT_EXIST));
    EXPECT_FALSE(account().isLogined());
    // The login state is lost, but the key and the zones of the earlier successful login survive
    // both refusals.
    EXPECT_EQ(after, before);
    EXPECT_EQ(hub().getServerZoneCount(), 2);
}

TEST_F(AccountTest, FillsAShortSessionKeyAndListsWhatTheServerSays)
{
    logInAccount();
    gm::rsp_login admitted;
    admitted.set_result(gm::rsp_login::LOGIN_SUCCESS);
    admitted.set_userid(10050);
    // Three bytes, the middle one zero: the suffix keeps it in the string, and the account must
    // fill the remaining five of its eight bytes with zeros.
    admitted.set_sessionkey("\xff\0\3"s);
    admitted.set_password("issued");
    admitted.set_lastserverid(3);
    push(admitted);

    GameUser::Key key{};
    account().getSessionKey(key);
    EXPECT_THAT(key, ElementsAre(0xff, 0, 3, 0, 0, 0, 0, 0));
    // The pushed answer names no zones, and a successful login replaces the zone list, so it ends
    // up empty.
    EXPECT_EQ(hub().getServerZoneCount(), 0);
    ASSERT_EQ(account().getAccountCount(), 2);
    EXPECT_EQ(account().getAccountByIndex(1)->getPassword(), "issued");
    EXPECT_EQ(account().getAccountByIndex(1)->getLastSerId(), 3);
}

TEST_F(AccountTest, SendsNoRegistrationWithoutAChannelAndNoLoginGetsPastAWrongKey)
{
    connectToLoginServer();
    account().setChannel("");
    EXPECT_FALSE(account().regNewUser(nullptr));

    device::settings::set("login_key", "2222222222222222");
    // The return value says only that the login was started; the checks after settle() show that
    // nothing got through.
    EXPECT_TRUE(account().login(nullptr, false));
    settle();
    EXPECT_THAT(sentTypes(), IsEmpty());
    EXPECT_THAT(server().sessions(), IsEmpty());
}

TEST_F(AccountTest, AdoptsAnEarlierVersionsFileFromTheCardAndSealsIt)
{
    files::writePath(dataFolder() + "sdcard/account.dat", oldAccountFile("row;an", "secret"));

    GameUser::Key key{};
    ASSERT_TRUE(account().getLoginKey(key));
    EXPECT_THAT(key, ElementsAre(0xd0, 0x15, 0x54, 0x04, 0x3e, 0x76, 0x0e, 0x99));
    EXPECT_EQ(account().getUserName(), "row;an");
    // The list names the account by its id, so the semicolon in "row;an" cannot split the entry
    // into extra fields.
    EXPECT_THAT(files::readPath(listPath()).value(), MatchesRegex(R"(1;10007;10007;\$sealed\$[0-9a-f]+;3;)"));
    // Sealed as it is adopted, before any login or save.
    EXPECT_THAT(filesHolding("secret"), ElementsAre(dataFolder() + "sdcard/account.dat"));
    const std::string adopted = files::readPath(accountPath()).value();
    // The sealed text is not known beforehand, so the expected record is built around the 64 bytes
    // found at offset 4 + 64 = 68. Every other byte must then match the old file.
    EXPECT_EQ(adopted, oldAccountFile("row;an", adopted.substr(68, 64)));
    EXPECT_THAT(adopted.substr(68), StartsWith("$sealed$"));

    account().saveLocal();
    const std::string saved = files::readPath(accountPath()).value();
    EXPECT_THAT(saved.substr(68), StartsWith("$sealed$"));
    EXPECT_EQ(saved, oldAccountFile("row;an", saved.substr(68, 64)));

    quitClient();
    // Without the key store the sealed password cannot be opened, and it must read as empty
    // instead of as its sealed text. The client quits first so that nothing is left in memory.
    std::filesystem::remove_all(dataFolder() + "files/keystore");
    EXPECT_EQ(account().getPassword(), "");
}

TEST_F(AccountTest, FallsBackOnTheFirstCompleteListEntry)
{
    files::writePath(accountPath(), oldAccountFile("rowan", "secret"));
    // The count says 2, but each entry needs four fields: id, name, password and last server.
    // "5;a;;1" is complete with an empty password, while "6;c" breaks off and is dropped. The
    // volume still comes from the account file, although its user 10007 is not in the list.
    files::writePath(listPath(), "2;5;a;;1;6;c;");

    EXPECT_EQ(account().getAccountCount(), 1);
    EXPECT_EQ(account().getUserId(), 5);
    EXPECT_EQ(account().getUserName(), "a");
    EXPECT_EQ(account().getPassword(), "");
    EXPECT_EQ(account().getLastSerId(), 1);
    EXPECT_EQ(account().getVolume(), 0.5F);
}

TEST_F(AccountTest, IgnoresAShortAccountFileAndANonsenseList)
{
    // One byte short of the 140-byte record, which is enough for the whole file to be ignored.
    files::writePath(accountPath(), oldAccountFile("rowan", "secret").substr(0, 139));
    // The counts are blank, negative or far beyond the data. The negative one is followed by a
    // complete entry that must still not be used, and two billion must not be taken as an amount
    // to read.
    for (const char* list : {"", ";;;;;", "-1;5;a;;1;", "2000000000;5"}) {
        files::writePath(listPath(), list);
        EXPECT_FALSE(account().isValid()) << list;
        quitClient();
    }
}

TEST_F(AccountTest, AChannelAccountIsValidAtOnceAndOnlyListed)
{
    useChannelAccounts();
    files::writePath(listPath(), "1;5;a;;1;");
    EXPECT_TRUE(account().isValid());
    EXPECT_EQ(account().getUserName(), "");

    connectToLoginServer();
    account().setUserName("of-the-channel");
    account().login(nullptr, true);
    settle();
    // The login appends user 10001 with an empty password and last server 0, raises the count to 2
    // and leaves the existing entry alone.
    EXPECT_EQ(files::readPath(listPath()), "2;5;a;;1;10001;10001;;0;");
    EXPECT_FALSE(files::isFile(accountPath()));
}

TEST_F(AccountTest, ReadsThePushUserIdFromVersion1004On)
{
    // The first four bytes are a little-endian number, 1 + 2 * 256 = 513; what follows them is
    // ignored.
    files::writePath(dataFolder() + "sdcard/.qvnotify", "\1\2\0\0rest"s);
    device::settings::set("apk_version", "1003");
    EXPECT_EQ(GameUser::readPushUserId(), 0);
    device::settings::set("apk_version", "1004");
    EXPECT_EQ(GameUser::readPushUserId(), 513);
}

TEST_F(AccountTest, APresenceAnswerSetsTheClockAndReportsANewRoleOnce)
{
    device::settings::set("resource.submit_ceateroledata_class_name", "desktop/Channel");
    device::settings::set("resource.submit_ceateroledata_method_name", "reportNewRole");
    logIn();
    // Created after logIn(), so a report made during the login itself would not be counted.
    LogCapture log;

    vx::rsp_presence entered;
    entered.set_result(vx::rsp_presence::RESULT_OK);
    *entered.add_players() = serverRole().record();
    entered.set_time(5000);
    account().setNewRole(true);
    push(entered);
    // The first answer uses up the new-role flag, so this second one must not report again. It
    // also sets the clock to 5000 once more, and three seconds later that reads 5003.
    push(entered);
    seconds(3);

    EXPECT_EQ(log.count("reportNewRole"), 1);
    EXPECT_EQ(GameComm::getCurServerTime(), 5003);
}

TEST_F(AccountTest, LeavingDropsThePresenceDelegate)
{
    logIn();
    int calls = 0;
    account().presenceZone(false, kPlayerId, MakeDelegate([&] { ++calls; }));
    settle();

    vx::rsp_presence farewell;
    farewell.set_result(vx::rsp_presence::RESULT_OK);
    // Prepares a successful answer for the leave request. Were the delegate still held, this
    // answer would raise calls to 2; unlike entering with a null delegate, leaving drops the old
    // one.
    answer<vx::req_presence>(farewell);
    account().presenceZone(true, kPlayerId, nullptr);
    settle();
    EXPECT_EQ(lastSent<vx::req_presence>().action(), vx::req_presence::ACT_GAME_OUT);
    EXPECT_EQ(calls, 1);
}

TEST_F(AccountTest, TheHeartBeatsEveryTenSecondsOnceARoleIsThere)
{
    logInAccount();
    // The ten-second rhythm already runs without a role, but its beat at 10 seconds sends nothing.
    // Counted from the login, the checks fall at about 19, 20.5 and 40.5 seconds: none yet, then
    // the beat at 20, then those at 30 and 40, making three.
    seconds(15);
    logIn();
    seconds(4);
    EXPECT_EQ(sentCount<vx::req_heart>(), 0);
    seconds(1.5F);
    EXPECT_EQ(sentCount<vx::req_heart>(), 1);
    seconds(20);
    EXPECT_EQ(sentCount<vx::req_heart>(), 3);
    EXPECT_EQ(lastSent<vx::req_heart>().userid(), 10001);
    EXPECT_EQ(lastSent<vx::req_heart>().playerid(), 20001);

    logOut();
    // Clears what the logout itself sent; the 11 seconds that follow are longer than one full
    // period.
    clearSent();
    seconds(11);
    EXPECT_THAT(sentTypes(), IsEmpty());
}

} // namespace
