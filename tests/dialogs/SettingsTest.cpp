/*
 * Drives the settings dialogs the way a player would, by taps, drags and typing, and checks the
 * tips, stored values, sent requests and pixels that result. The openers at the top put the server
 * role, notices or app settings in place before a dialog appears, and both the screen catalogue
 * and some of the tests use them. The fixture enters the game logged in, and its helpers find
 * nodes by selector and screen position. State passes between steps through the scripted server
 * role and the shared settings instance, so each test prepares its data before it shows a dialog.
 */
#include "device/Settings.h"
#include "app/bridges/CCChargeHelper.h"
#include "dialogs/settings/DialogAccountManager.h"
#include "dialogs/settings/DialogChangeName.h"
#include "dialogs/settings/DialogChangePlayer.h"
#include "dialogs/settings/DialogCustomerService.h"
#include "dialogs/settings/DialogPassWordLock.h"
#include "dialogs/settings/DialogSetting.h"
#include "dialogs/settings/DialogSettingNotice.h"
#include "dialogs/settings/LockDialogs.h"
#include "engine/EditBox.h"
#include "engine/Image.h"
#include "engine/MenuItem.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "logic/notices/VXGameSetNoticeMgr.h"
#include "proto/msg_account.pb.h"
#include "proto/msg_announ.pb.h"
#include "proto/msg_fight.pb.h"
#include "proto/msg_passwordlock.pb.h"
#include "proto/msg_player_rename.pb.h"
#include "proto/obj_player.pb.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr engine::Size kAccountPage{401, 246.2f};
constexpr char kOk[] = "picture:commBtn/sure.png";

// The state goes into the server's record first, then to the client with the role, and only after
// settling does the panel open, so the panel is built from the new state.
void openLock(ScreenTest& test, int state)
{
    test.serverRole().record().set_passstate(state);
    test.session().sendRole();
    test.settle();
    DialogPassWordLock::open(1);
    test.settle();
}

// Builds the catalogue row for a window reached through the lock panel. The opener captures by
// value because it runs long after this function has returned. The button's tag becomes a
// selector, so a tag of 100001 would be tapped as "tag:100001".
template <class LockDialog>
ScreenRow lockDialogRow(const char* name, int state, int button)
{
    return {name, "Password lock > a button", Setting::LoggedIn, opens<LockDialog>([=](ScreenTest& test) {
                openLock(test, state);
                test.tap("tag:" + std::to_string(button));
            })};
}

void openNotices(ScreenTest& test)
{
    VXGameSetNoticeMgr::getInstance()->initDefaultData();
    test.settle();
    DialogSettingNotice::open(catalogueHost(), 2);
    test.settle();
}

// Settings offers its support button only in the base edition, whose contact number the pack holds.
void openSupport(ScreenTest& test)
{
    // A failed ASSERT leaves this function but not its caller. The app id has to be in place
    // before the helper is initialised and the dialog opened.
    ASSERT_EQ(device::settings::set("app_id", "9200"), std::nullopt);
    CCChargeHelper::getInst()->init();
    ASSERT_NE(DialogCustomerService::open(catalogueHost(), 2), nullptr);
    test.settle();
}

// Each lock row pairs a window with a state in which the panel offers its button: setting needs no
// lock, unlocking and appealing need a locked role, changing and removing need an unlocked one.
const Catalogue
    screens("settings",
            {
                {"dialog", "Main menu > Settings", Setting::LoggedIn, opens<DialogSetting>(1)},
                {"account", "Settings > Account", Setting::LoggedIn, opensOn<DialogAccountManager>(2, false)},
                {"channel_account", "Settings > Account, with a channel's account", Setting::LoggedIn,
                 opensOn<DialogAccountManager>(2, true)},
                {"change_player", "Settings > Log out", Setting::LoggedIn, opensOn<DialogChangePlayer>(2), {kOk}},
                {"notices", "Settings > Notices", Setting::LoggedIn, opens<DialogSettingNotice>(openNotices)},
                {"support", "Settings > Support, in the base edition", Setting::LoggedIn,
                 opens<DialogCustomerService>(openSupport)},
                {"rename", "Bag > a renaming card > Use", Setting::LoggedIn,
                 opens<DialogChangeName>(3, DialogChangeName::kRole)},
                {"lock", "The lock among the message tips", Setting::LoggedIn,
                 opens<DialogPassWordLock>([](ScreenTest& test) { openLock(test, kLocked); })},
                lockDialogRow<DialogSetPassWord>("lock_set", kNoLock, DialogPassWordLock::kSetTag),
                lockDialogRow<DialogUnLockPassWord>("lock_unlock", kLocked, DialogPassWordLock::kUnlockTag),
                lockDialogRow<DialogComplyUnLock>("lock_appeal", kLocked, DialogPassWordLock::kAppealTag),
                lockDialogRow<DialogChangePassWord>("lock_change", kUnlocked, DialogPassWordLock::kChangeTag),
                lockDialogRow<DialogCancelPassWord>("lock_remove", kUnlocked, DialogPassWordLock::kCancelTag),
            });

class SettingsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::LoggedIn);
    }

    // The matches from the top of the screen down, and in a row from the left.
    std::vector<engine::Node*> inReadingOrder(std::string_view selector)
    {
        auto nodes = findAll(selector);
        // World y grows upwards, so negating it puts the highest first, with x breaking ties.
        // Centres (y, left x) of (300, 200), (300, 50) and (100, 10) sort as second, first, third.
        // The y comparison is exact, so nodes count as one row only when their centres are equal.
        std::ranges::sort(
            nodes, {}, [](engine::Node* node) { return std::pair(-node->worldBox().center().y, node->worldBox().x); });
        return nodes;
    }

    // Types the entries into the edit boxes in reading order. Surplus boxes are left alone, while
    // more entries than boxes makes at() throw.
    void fillIn(std::initializer_list<std::string_view> entries)
    {
        const auto boxes = inReadingOrder("class:ReportingEditBox");
        for (std::size_t i = 0; const std::string_view entry : entries) {
            tap(boxes.at(i++));
            type(entry);
        }
    }

    std::string lastTip() { return tips().empty() ? "" : tips().back(); }
    // Reads the shared instance, which shows a change as soon as it is made, whether or not it has
    // been saved.
    static int value(const char* key) { return GameSetConf::getInstance()->getSetConf(key); }
};

TEST_F(SettingsTest, ChangesHoldAtOnceAndReachTheFileWhenTheDialogCloses)
{
    // Starts from 7, neither 0 nor 1, to show that one tap on the switch still leaves exactly 1.
    GameSetConf::getInstance()->addSetConf(setting::kMusic, 7);
    show(DialogSetting::create(1));
    tap("picture:set/btn_off.png");
    EXPECT_EQ(value(setting::kMusic), 1);

    const engine::Rect bar = find("picture:set/volume_bg.png")->worldBox();
    drag({bar.right() - 1, bar.center().y}, {bar.x + 67, bar.center().y});
    EXPECT_EQ(value(setting::kVolume), 25);

    tap(inReadingOrder("tag:100").at(2));
    EXPECT_EQ(lastSent<vx::req_setfriendlypk>().friendlypk(), 0);

    // A freshly built GameSetConf still reports 100 while the shared one holds 25, which proves
    // that the drag alone saved nothing. After closing, a fresh one reports 25 too.
    EXPECT_EQ(GameSetConf().getSetConf(setting::kVolume), 100);
    tap("picture:commBtn/close_n.png");
    frames();
    EXPECT_EQ(GameSetConf().getSetConf(setting::kVolume), 25);
}

TEST_F(SettingsTest, BlockingTeamsAndJoiningAtOnceExcludeEachOther)
{
    show(DialogSetting::create(1));
    const auto both = [] { return std::pair(value(setting::kShieldTeam), value(setting::kAutoTeam)); };
    // Both points are taken before the first tap, so later taps land on the same boxes whatever
    // pictures these show by then.
    const engine::Vec2 block = inReadingOrder("tag:100").at(0)->worldBox().center();
    const engine::Vec2 join = inReadingOrder("picture:set/square.png").at(0)->worldBox().center();

    tap(block);
    EXPECT_EQ(both(), std::pair(1, 0));
    tap(join);
    EXPECT_EQ(both(), std::pair(0, 1));
    tap(block);
    EXPECT_EQ(both(), std::pair(1, 0));
    EXPECT_EQ(findAll("picture:set/select.png").size(), 3u);
}

TEST_F(SettingsTest, TheAccountPageRefusesBadEntries)
{
    show(DialogAccountManager::create(kAccountPage, 2, false));
    // Only the first case names its type; the bare braces after it take the same one. The rounds
    // share one page, so the second case relies on its empty entry replacing the "a" left by the
    // first.
    for (const auto& [first, second, tip] : {std::tuple{"", "a", "Enter a password."},
                                             {"a", "", "Enter the password again."},
                                             {"a", "b", "The two passwords differ."},
                                             {"密", "密", "Use only plain letters, digits and signs."}}) {
        fillIn({first, second});
        tap(kOk);
        EXPECT_EQ(lastTip(), tip);
    }
    EXPECT_EQ(sentCount<vx::req_changepasswd>(), 0);
}

TEST_F(SettingsTest, ANewPasswordIsStoredEvenWhenThePageClosedBeforeTheAnswer)
{
    // Keeps the request unanswered, so that the reply can be pushed by hand once the page is gone.
    ignore<vx::req_changepasswd>();
    show(DialogAccountManager::create(kAccountPage, 2, false));
    fillIn({"fresh", "fresh"});
    tap(kOk);
    tap("picture:commBtn/cancel.png");
    frames();
    ASSERT_FALSE(shows("class:DialogAccountManager"));

    vx::rsp_changepasswd answer;
    answer.set_ret(true);
    push(answer);

    // A new GameUser loaded from local storage shows what was saved, not what the running session
    // holds in memory.
    GameUser stored;
    stored.loadLocal();
    EXPECT_EQ(stored.getPassword(), "fresh");
    EXPECT_EQ(stored.getAccountByUserId(kUserId)->getPassword(), "fresh");
}

TEST_F(SettingsTest, TheLockIsSetDemandedUnlockedAndRemoved)
{
    show(DialogPassWordLock::create(1));
    tap("tag:100001");
    // Both boxes get the same text, so a mismatch can't be what raises the tip. "abc" is one short
    // of the minimum of 4, and "abcd" below just meets it.
    for (const auto& [entry, tip] : {std::pair{"", "Enter a password."}, {"abc", "Use at least 4 characters."}}) {
        fillIn({entry, entry});
        tap("text:OK");
        EXPECT_EQ(lastTip(), tip);
    }
    fillIn({"abcd", "abcd"});
    tap("text:OK");
    settle();
    EXPECT_TRUE(shows("text:This role is locked."));

    // The server's demand brings up a window with a single entry, hence one string where setting
    // the lock took two.
    vx::rsp_tip demand;
    demand.set_result(true);
    push(demand);
    fillIn({"abcd"});
    tap("text:OK");
    settle();
    EXPECT_EQ(lastSent<vx::req_unlock>().password(), "abcd");

    tap("tag:100006");
    tap("text:OK");
    settle();
    EXPECT_EQ(ownRole().getPassState(), kNoLock);
    EXPECT_TRUE(shows("tag:100001"));
}

TEST_F(SettingsTest, TheLocksWindowsLeaveThePanelAroundThemUndimmed)
{
    // Left of the windows, which are 420 wide, on the panel, which is 630 wide; both centred on the screen.
    constexpr int kX = 360;
    // The panel shows (630 - 420) / 2 = 105 on each side of a window, and the sampled column must
    // stay within the left strip.
    constexpr int kRow = 360;
    const std::pair<int, int> windows[] = {
        {kNoLock, DialogPassWordLock::kSetTag},      {kLocked, DialogPassWordLock::kUnlockTag},
        {kLocked, DialogPassWordLock::kAppealTag},   {kUnlocked, DialogPassWordLock::kChangeTag},
        {kUnlocked, DialogPassWordLock::kCancelTag},
    };
    for (const auto& [state, button] : windows) {
        openLock(*this, state);
        auto* panel = find<DialogPassWordLock>("class:DialogPassWordLock");
        ASSERT_NE(panel, nullptr);
        const engine::Color before = screenshot().pixel(kX, kRow);
        tap("tag:" + std::to_string(button));
        // Without proof that the window opened, an unchanged pixel would mean nothing.
        ASSERT_TRUE(shows("picture:farm/articleBg.png")) << button;
        EXPECT_EQ(screenshot().pixel(kX, kRow), before) << button;
        // The next round opens a panel of its own, so this one must go first or the selector could
        // match the old one.
        panel->close();
        settle();
    }
}

TEST_F(SettingsTest, AnAppealShowsItsPeriodAndCanBeWithdrawn)
{
    openLock(*this, kLocked);
    tap("tag:100003");
    tap("text:Appeal");
    settle();
    EXPECT_TRUE(shows("text:Until three days on"));
    tap("tag:100005");
    settle();
    EXPECT_EQ(ownRole().getPassState(), kLocked);
}

TEST_F(SettingsTest, OnlyNoticesInForceAreListed)
{
    const int now = kStartTime;
    vx::rsp_announcement board;
    // The start is inclusive and the end exclusive: "Over" ends exactly now and is left out, while
    // "Endless" begins exactly now and is listed. An end of 0 means no end, so "Early" is held
    // back by its start alone.
    for (const auto& [title, begin, end] :
         {std::tuple{"Over", 1, now}, {"Early", now + 60, 0}, {"Endless", now, 0}, {"Running", 1, now + 60}}) {
        auto* notice = board.add_annoucement();
        notice->set_title(title);
        notice->set_content("Words");
        notice->set_begintime(begin);
        notice->set_endtime(end);
    }
    // The reply must be ready before the notices are opened.
    answer<vx::req_announcement>(board);
    openNotices(*this);
    for (const auto& [title, listed] :
         {std::pair{"text:Over", false}, {"text:Early", false}, {"text:Endless", true}, {"text:Running", true}})
        EXPECT_EQ(shows(title), listed) << title;
}

TEST_F(SettingsTest, ANameGoesToTheDelegateOrElseToTheServer)
{
    std::vector<std::string> handed;
    show(DialogChangeName::create(1, DialogChangeName::kPet))->setDelegate(MakeDelegate([&](const std::string& name) {
        handed.push_back(name);
    }));
    // The space gets "a b" refused with a tip, and the same dialog then takes the second name.
    // "Whiskers" reaches the delegate cut to five characters.
    for (const char* name : {"a b", "Whiskers"}) {
        fillIn({name});
        tap(kOk);
    }
    EXPECT_THAT(handed, ElementsAre("Whisk"));
    EXPECT_THAT(tips(), ElementsAre("That name is not allowed."));

    // With no delegate set, the name goes out as a request. A role name keeps six characters, one
    // more than a pet's, so "Marigold" is sent as "Marigo".
    show(DialogChangeName::create(1, DialogChangeName::kRole));
    fillIn({"Marigold"});
    tap(kOk);
    EXPECT_EQ(lastSent<vx::req_player_rename>().nickname(), "Marigo");
}

} // namespace
