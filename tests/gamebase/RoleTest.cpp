/*
 * Checks the own role's model: what it takes from server messages, whom it tells, and what other
 * code reads from it about money, buffs, team and titles. The fixture fills the role once, and the
 * tests then send notices that go through message dispatch. Effects on the screen are read from
 * `shown`, which records calls and tips as text. The last test drops the singletons halfway to
 * check what the parameter table keeps for the next start.
 */
#include "gamebase/VXGamePlayer.h"

#include "gamebase/GameComm.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/gm_friend/GameBuddy.h"
#include "logic/activity/VXGameButtonOperate.h"
#include "proto/msg_gameconf.pb.h"
#include "proto/msg_passwordlock.pb.h"
#include "proto/obj_player.pb.h"
#include "support/ModelTest.h"

#include <gmock/gmock.h>

#include <climits>

namespace {

using testing::ElementsAre;
using ExpChange = VXGamePlayer::ExpChange;

// User 70 and player 2 are what make a record count as the own role's; a notice with another
// player id is ignored.
vx::ObjPlayer ownRecord()
{
    vx::ObjPlayer record;
    record.set_userid(70);
    record.set_playerid(2);
    return record;
}

// Sends a table of one row. The stamp is what the client later reports as its newest, so it should
// grow from call to call within a test.
void receiveParameter(const std::string& name, int value, int stamp)
{
    gm::rsp_game_conf answer;
    answer.set_updatetime(stamp);
    auto& row = *answer.add_obj();
    row.set_confkey(name);
    row.set_confvalue(value);
    GameManager::getInstance()->dispatch(answer);
}

class RoleTest : public ModelTest {
protected:
    // The tests count on these values: 100 coins, 60 and 50 of the two golds, honor 8, level 10
    // with 500 experience and fight value 900. A change here changes their expected numbers.
    RoleTest()
    {
        auto record = ownRecord();
        record.set_nickname(std::string(70, 'n'));
        record.set_level(10);
        record.set_exp(500);
        record.set_fightvalue(900);
        record.set_coin(100);
        record.set_goldsys(60);
        record.set_golduser(50);
        record.mutable_arenadata()->set_honor(8);
        role.initPlayer(record);
    }

    // The record starts with nothing but the ids, so the notice carries only the fields that
    // `fill` sets. `fill` may also overwrite an id to address someone else.
    template <class Fill>
    void notice(Fill fill)
    {
        auto record = ownRecord();
        fill(record);
        receive(record);
    }

    // The ids run from 1 without a gap, so position and id are the same, and a tip reads as "text"
    // and its number. 763 is the highest text that a test expects.
    void packageNumberedTexts()
    {
        std::string texts;
        for (int id = 1; id <= 763; ++id)
            texts += std::to_string(id) + ":text" + std::to_string(id) + ";";
        package("str/comm_str.txt", texts);
    }

    VXGamePlayer& role = ownRole();
};

TEST_F(RoleTest, NoticeChangesOnlyWhatItCarriesAndOnlyTheOwnRole)
{
    EXPECT_EQ(role.getNickname(), std::string(63, 'n'));
    // Arena data given to initPlayer gets its time of receipt but does not count as sent; only a
    // notice that carries it does.
    EXPECT_FALSE(role.isArenaSent());
    EXPECT_EQ(role.getArenaData().receivedAt, kNow);

    std::string heard;
    Subscriptions held;
    held += role.appendObserver(MakeDelegate([&](const VXGamePlayer& r) { heard += std::to_string(r.getAttr(6)); }));
    held += role.appendObserver_type(MakeDelegate([&] { heard += "title "; }), 0);
    held += role.setPassStateCallback(MakeDelegate([&] { heard += "lock "; }));

    // Player 3 is not the own role: the coin of 1 is not taken and nobody is told.
    notice([](auto& r) { r.set_playerid(3), r.set_coin(1); });
    notice([](auto& r) { r.set_coin(7), r.set_hp(30), r.set_appellation(1), r.set_passstate(2); });
    // The special observers come first and the general one last, when the new coin value 7 can
    // already be read.
    EXPECT_EQ(heard, "title lock 7");
    EXPECT_TRUE(role.isHpSent());

    notice([](auto& r) { r.mutable_arenadata()->set_place(4); });
    EXPECT_TRUE(role.isArenaSent());
    // The sent marks describe the latest notice only: this one had arena data and no hp.
    EXPECT_FALSE(role.isHpSent());
    // 60 and 50 are still the constructor's golds, and 7 and 30 come from the second notice: the
    // arena notice after it left them alone.
    for (const auto& [index, value] :
         {std::pair{4, 60}, {5, 50}, {6, 7}, {7, 10}, {9, 10}, {18, 30}, {24, 70}, {25, 2}})
        EXPECT_EQ(role.getAttr(index), value) << index;
}

TEST_F(RoleTest, TellsHowTheExperienceChanged)
{
    // Each step is compared with the one before it, the first with the constructor's 10 and 500.
    // Less experience counts as lowered only while level and feilv stay the same: 600 to 550 is
    // Lowered, but 550 to 20 with a new level, and 20 to 10 with a new feilv, are Changed.
    const struct {
        int level, exp, feilv;
        ExpChange change;
    } steps[] = {
        {10, 500, 0, ExpChange::None},   {10, 600, 0, ExpChange::Changed}, {10, 550, 0, ExpChange::Lowered},
        {11, 20, 0, ExpChange::Changed}, {11, 10, 1, ExpChange::Changed},  {11, 10, 1, ExpChange::None},
    };
    for (const auto& step : steps) {
        notice([&](auto& r) { r.set_level(step.level), r.set_exp(step.exp), r.set_feilv(step.feilv); });
        EXPECT_EQ(role.getExpChange(), step.change) << step.exp;
    }
}

TEST_F(RoleTest, ChangedFightValueIsShownOutsideFights)
{
    // The same value as before, so nothing is shown.
    notice([](auto& r) { r.set_fightvalue(900); });
    notice([](auto& r) { r.set_fightvalue(950); });
    shown.running = screens::SceneKind::Fight;
    // During a fight the new value is stored but not shown.
    notice([](auto& r) { r.set_fightvalue(990); });
    EXPECT_THAT(shown.calls, ElementsAre("showFightValueChange 900 950"));
    EXPECT_EQ(role.getAttr(attr::kFightValue), 990);
}

TEST_F(RoleTest, NameColourFollowsThePkValueAlsoForALateFigure)
{
    role.applyNameColor();
    notice([](auto& r) { r.set_pkvalue(5); });
    VXGameConf::getInstance()->initDefault();
    receiveParameter("fundamentalPkvalue", 6, 1);
    role.applyNameColor();
    EXPECT_THAT(shown.calls, ElementsAre("onChangeNameColor 134 128 255", "onChangeNameColor 255 0 0"));
}

TEST_F(RoleTest, KnownBuffTakesOnlyItsNewTime)
{
    // Each buff comes in a message of its own, and the earlier ones stay. The second message for
    // buff 1 changes its time from 100 to 90, while its type 1 and its place at the front remain.
    for (const auto& [id, time, type] : {std::tuple{1, 100, 1}, {2, 200, 0}, {3, 5, 0}, {1, 90, 0}}) {
        vx::obj_playerbuff buffs;
        auto& item = *buffs.add_buffs();
        item.set_buffid(id);
        item.set_remaintime(time);
        item.set_type(type);
        role.setPlayerBuff(buffs);
    }
    role.getPlayerBuff().removeBuff(3);
    using Entry = VXGamePlayerObjPlayerBuff::Entry;
    EXPECT_THAT(role.getPlayerBuff().entries(), ElementsAre(Entry{1, 90, 1, 0}, Entry{2, 200, 0, 0}));
}

TEST_F(RoleTest, ALongNicknameIsCutAtTheLastWholeCharacter)
{
    struct Case {
        std::string name;
        std::string kept;
    };
    // A nickname keeps at most 63 bytes, so 60 letters leave room for three. The two-byte é fits
    // after one letter but not after two, the three-byte 中 fits only directly, and the four-byte
    // emoji not at all. A character that does not fit is dropped whole, not cut.
    const std::string n60(60, 'n');
    for (const Case& c :
         {Case{n60 + "abc", n60 + "abc"}, Case{n60 + "abcd", n60 + "abc"}, Case{n60 + "a\u00e9", n60 + "a\u00e9"},
          Case{n60 + "ab\u00e9", n60 + "ab"}, Case{n60 + "\u4e2d", n60 + "\u4e2d"}, Case{n60 + "a\u4e2d", n60 + "a"},
          Case{n60 + "\u4e2dx", n60 + "\u4e2d"}, Case{n60 + "\U0001F600", n60}}) {
        notice([&](auto& r) { r.set_nickname(c.name); });
        EXPECT_EQ(role.getNickname(), c.kept) << c.name.size();
        GameBuddy buddy;
        buddy.setNickname(c.name);
        EXPECT_EQ(buddy.getNickname(), c.kept) << c.name.size();
    }
}

TEST_F(RoleTest, KnowsItsPlaceInTheTeam)
{
    int teamId = -1;
    int place = -7;
    role.getTeamId_SeqId(teamId, place);
    // Without a team the id is set to 0, but the place is left as the caller had it, so callers
    // must not rely on it.
    EXPECT_EQ(std::pair(teamId, place), std::pair(0, -7));

    vx::obj_team team;
    team.set_teamid(5);
    team.add_userid(80);
    team.add_userid(70);
    role.setTeamData(team);
    role.getTeamId_SeqId(teamId, place);
    // The place counts from 0, and user 70 is second in the list.
    EXPECT_EQ(std::pair(teamId, place), std::pair(5, 1));
    // User 80 is found although no member was given player id 999: the user id is enough.
    EXPECT_TRUE(role.isInMyTeam(80, 999));
    EXPECT_FALSE(role.isCaptain() || role.isTeamFull());

    team.add_userid(90);
    // Brings user 70 to the front, which makes the role captain; the third member makes the team
    // full.
    team.mutable_userid()->SwapElements(0, 1);
    role.setTeamData(team);
    EXPECT_TRUE(role.isCaptain() && role.isTeamFull());
}

TEST_F(RoleTest, AsksForTheLockPasswordWhenTheServerSaysSo)
{
    vx::rsp_tip tip;
    receive(tip);
    tip.set_result(true);
    receive(tip);
    shown.running = screens::SceneKind::None;
    receive(tip);
    // Three tips and one window: the first tip has no result set, and the last arrives while no
    // scene is running.
    EXPECT_THAT(shown.calls, ElementsAre("openUnlockPassword 8 420 280  600"));
}

TEST_F(RoleTest, ModulesAreMadeByExactNameAndFoundInAnyCase)
{
    EXPECT_EQ(GamePlayerStrHash(""), 131U);
    EXPECT_EQ(GamePlayerStrHash("Ab", 1), 31668U);
    // Looking a module up does not make it. Both lookups give null until roleData has been called
    // for it.
    EXPECT_EQ(role.getData("data_button"), nullptr);
    EXPECT_EQ(findRoleData<VXGameButtonOperate>(), nullptr);

    auto& buttons = roleData<VXGameButtonOperate>();
    EXPECT_EQ(role.getData("data_button"), &buttons);
    EXPECT_EQ(buttons.getPlayer(), &role);
    EXPECT_TRUE(buttons.isComplete());

    // The reset takes the message handler and the modules with it, and looking for the module
    // afterwards must not bring it back.
    GameManager::getInstance()->resetGamePlayer();
    EXPECT_EQ(GameManager::getInstance()->findMsgHandler("vx.ObjPlayer"), nullptr);
    EXPECT_EQ(findRoleData<VXGameButtonOperate>(), nullptr);
}

TEST_F(RoleTest, BothGoldsAddUpForAPriceButNotForARequirement)
{
    packageNumberedTexts();
    // 60 + 50 just covers the price of 110. The next line fails because 10030001 counts only the
    // second gold, 51 against 50.
    EXPECT_TRUE(GameComm::hasEnoughMoney(10020001, 110, true));
    EXPECT_FALSE(GameComm::hasEnoughMoney(10030001, 51, true));
    EXPECT_FALSE(GameComm::hasEnoughMoney(10130001, 9, true));
    // With false as the last argument the refusal gives no tip, so only two of the three refusals
    // show one.
    EXPECT_FALSE(GameComm::hasEnoughMoney(10010001, 101, false));
    EXPECT_THAT(shown.tips, ElementsAre("text120", "text763"));

    // The third need, 60, is met by the first gold alone. The fourth asks for 61 and fails,
    // although both golds together would be 110.
    const articleItem needs[] = {{10040001, 9999}, {10050001, 500}, {10020001, 60}, {10020001, 61}};
    EXPECT_TRUE(GameComm::JudgeArticlesIsEoungh(needs, 3));
    EXPECT_FALSE(GameComm::JudgeArticlesIsEoungh(needs, 99));

    // A price of 0 gives 99 instead of a division by zero. At 30 each, 100 coins buy 3, rounded
    // down.
    EXPECT_EQ(GameComm::howManyCanBuy(10010001, 0), 99);
    EXPECT_EQ(GameComm::howManyCanBuy(10010001, 30), 3);
    role.setAttr(attr::kGoldSys, INT_MAX);
    // Adding the other 50 gold to INT_MAX would overflow an int; the answer has to stay at
    // INT_MAX.
    EXPECT_EQ(GameComm::howManyCanBuy(10040001, 1), INT_MAX);
}

TEST_F(RoleTest, PartnerTitleIsTheNameAndTheKindOfBond)
{
    packageNumberedTexts();
    EXPECT_EQ(GameComm::getRelationName(3), "");
    notice([](auto& r) { r.mutable_playerfriend()->set_relation(2), r.mutable_playerfriend()->set_nickname("Mei"); });
    EXPECT_EQ(GameComm::getRelationName(3), "Meitext481");
    EXPECT_THAT(shown.calls, ElementsAre("onUpdateRelation"));
}

using ServerParametersTest = ModelTest;

TEST_F(ServerParametersTest, NextStartOverlaysTheStoredTableWithWhatChanged)
{
    VXGameConf::getInstance()->initDefault();
    EXPECT_FALSE(VXGameConf::getInstance()->isReceived());
    receiveParameter("petMaxLevel", 80, 41);
    receiveParameter("worldchat", 10, 42);
    // Acts as the end of the program: what the next instance knows must come from storage.
    removeAllSingletons();

    auto& conf = *VXGameConf::getInstance();
    // A new instance holds no parameters until initDefault() has read the stored table.
    EXPECT_EQ(conf.getParam("petMaxLevel"), 0);
    conf.initDefault();
    // The request names 42, the newest stamp received, so that the answer needs to hold only later
    // changes.
    EXPECT_EQ(lastSent<gm::req_game_conf>().updatetime(), 42);
    receiveParameter("worldchat", 20, 43);
    EXPECT_TRUE(conf.isReceived());
    // The last answer carried worldchat alone, so 80 can only come from the stored table.
    EXPECT_EQ(conf.getParam("petMaxLevel"), 80);
    EXPECT_EQ(conf.getParam("worldchat"), 20);
}

} // namespace
