// The talk windows of NPCs whose scripts drive an activity: Merchant Tansy's hand-in, King Oak's challenge, the
// prison, and scripts that arrive from the server.

#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCNpcRefreshControl.h"
#include "Scene/map/NpcDialogs.h"
#include "dialogs/arena/DialogWorldBoss.h"
#include "dialogs/daily/DialogNpcComm.h"
#include "engine/MenuItem.h"
#include "gamebase/Requests.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_citymaster.pb.h"
#include "proto/msg_prison.pb.h"
#include "proto/msg_slts.pb.h"
#include "server/features/Inventory.h"
#include "support/Catalogue.h"
#include "support/LogCapture.h"
#include "support/MainSceneTest.h"
#include <filesystem>

#include <gmock/gmock.h>

namespace {

// NPC talks are followed from the first page to the request that an answer sends, with the NPC's
// own script or one handed in as a string. Opening, tapping and server messages are each followed
// by a look at the window, the tips or the requests. Items are changed on the server's side, so a
// settle has to pass before the client counts them. Scripts that reach for files are judged by the
// log and by whether a file appears.
constexpr int kTansy = 1002;
constexpr int kQuill = 1007;
constexpr int kKingOak = 1009;
constexpr int kRose = 14000001;

// The NPC's dialog as the map opens it; null when nothing opened in its slot.
engine::Node* talkTo(int npcId, const std::optional<std::string>& script = std::nullopt)
{
    auto& map = *CCMyMap::shareMyMap();
    // The slot is emptied first. Without this a window from an earlier talk would be found below,
    // and null could no longer mean that nothing opened.
    map.parent()->removeChildByTag(CCMyMap::kNpcDialogTag);
    openNpcDialog(map.parent(), npcId, script);
    return map.parent()->childByTag(CCMyMap::kNpcDialogTag);
}

void askTansy(ScreenTest& test)
{
    talkTo(kTansy);
    test.tap("text:What do you need?");
    test.settle();
}

void askTansysPay(ScreenTest& test)
{
    talkTo(kTansy);
    test.tap("text:What will you pay?");
    test.settle();
}

// The hand-in answer stands on the second page, so the question has to be asked first. It succeeds
// with the sample role as it starts, whose twenty roses cover the three that are asked for.
void handIn(ScreenTest& test)
{
    askTansy(test);
    test.tap("text:Hand in");
    test.settle();
}

const Catalogue screens(
    "npc_talk",
    {
        {"hand_in", "Tap Merchant Tansy", Setting::MainScene, {[](ScreenTest&) { talkTo(kTansy); }, {"DialogNpcComm"}}},
        {"hand_in_asked", "Tap Merchant Tansy > What do you need?", Setting::MainScene, askTansy},
        // Her answers lie beneath the popup, which takes every touch.
        {"hand_in_pay",
         "Tap Merchant Tansy > What will you pay?",
         Setting::MainScene,
         {askTansysPay, {"DialogAwardInfo"}},
         {"class:DialogNpcComm"}},
        {"hand_in_done", "Tap Merchant Tansy > What do you need? > Hand in", Setting::MainScene, handIn},
        {"city_master", "Tap King Oak", Setting::MainScene, [](ScreenTest&) { talkTo(kKingOak); }},
    });

class NpcTalk : public MainSceneTest {
protected:
    // The window is looked up afresh on each call, so a closed talk gives null and not a stale
    // pointer.
    DialogNpcComm* talk() const { return find<DialogNpcComm>("class:DialogNpcComm"); }
};

TEST(NpcTalkTexts, PrisonTimesAndLeaveCosts)
{
    // Up to and including 3600 seconds the first number is in minutes, with 45 seconds counting as
    // 1. From 3601 it is in whole hours, rounded down, and the second number changes with the
    // unit.
    EXPECT_EQ(DialogNpcComm::prisonTime(45), std::pair(1, 638));
    EXPECT_EQ(DialogNpcComm::prisonTime(3600), std::pair(60, 638));
    EXPECT_EQ(DialogNpcComm::prisonTime(3601), std::pair(1, 300));
}

TEST_F(NpcTalk, TheCollectPageLeadsToTheHandInWhichNeedsWhatItAsksFor)
{
    // The sample role starts with twenty roses.
    ASSERT_TRUE(sandbox::take(session(), {{kRose, 20}}));
    // The roses are taken on the server's side, and the client must learn of it before the talk,
    // because the client itself refuses the hand-in: the tip appears and no request goes out.
    settle();
    talkTo(kTansy);
    ASSERT_NE(talk(), nullptr);
    EXPECT_EQ(talk()->activityKind(), DialogNpcComm::kCollectKind);
    tap("text:What do you need?");
    settle();
    EXPECT_EQ(lastSent<vx::req_dbdr_collect>().activityid(), 4);
    EXPECT_TRUE(shows("text:Bring me three roses."));
    tap("text:Hand in");
    settle();
    EXPECT_THAT(tips(), testing::Contains(testing::HasSubstr("You lack items.")));
    EXPECT_EQ(sentCount<vx::req_dbdr_over>(), 0);

    // Three is the exact number asked for, and the same page is still open, so the refusal has not
    // used up the answer.
    sandbox::give(session(), {{kRose, 3}});
    settle();
    tap("text:Hand in");
    settle();
    EXPECT_EQ(lastSent<vx::req_dbdr_over>().activityid(), 4);
    EXPECT_TRUE(talk()->isContentFixed());
    EXPECT_EQ(VXGameActivityMgr::getInstance()->getInfoById(4)->getObjActivityBase(), nullptr)
        << "the step is dropped once handed in";
}

TEST_F(NpcTalk, TansysPayIsExplainedInAPopupThatATapBesideClosesWhileTheTalkStays)
{
    talkTo(kTansy);
    tap("text:What will you pay?");
    settle();
    ASSERT_TRUE(shows("class:DialogAwardInfo"));
    // The button ran the script again, which laid out the answers afresh.
    EXPECT_EQ(findAll("text:What will you pay?").size(), 1U);
    EXPECT_EQ(findAll("text:Not now.").size(), 1U);

    tap(engine::Vec2{640, 200});
    settle();
    EXPECT_FALSE(shows("class:DialogAwardInfo"));
    EXPECT_NE(talk(), nullptr) << "the touch that closed the popup is swallowed";
    // This shows that the answers beneath the popup take touches again once it is gone.
    tap("text:What do you need?");
    settle();
    EXPECT_EQ(lastSent<vx::req_dbdr_collect>().activityid(), 4);
}

TEST_F(NpcTalk, TheCityMasterIsChallengedAndATalkWithoutAnActivityIgnoresTheHandIn)
{
    talkTo(kKingOak);
    ASSERT_NE(talk(), nullptr);
    auto button = engine::make<engine::MenuItem>();
    // The button belongs to no parent, so this reference keeps it alive through the call.
    const engine::Ref<engine::MenuItem> kept = button;
    button->setTag(2);
    // The handler is called directly because King Oak's page has no such button to tap. Without an
    // activity behind the talk, tag 2 must send nothing.
    talk()->ClickBtn(*button);
    settle();
    EXPECT_EQ(sentCount<vx::req_dbdr_over>(), 0);
    tap("text:I challenge you!");
    settle();
    const auto challenge = lastSent<vx::req_citymaster_challenge>();
    EXPECT_EQ(std::tuple(challenge.mapid(), challenge.npcid(), challenge.opt()), std::tuple(101, kKingOak, 1));
    EXPECT_EQ(talk(), nullptr);
}

TEST_F(NpcTalk, ThePrisonAnswerStatesTheSentenceAndThePriceOfLeaving)
{
    talkTo(kKingOak);
    ASSERT_NE(talk(), nullptr);
    // The prison answer is pushed while an ordinary talk is open, and that window takes on its
    // text and buttons.
    vx::rsp_leave_prison answer;
    answer.set_evilvalue(120);
    // One second over the hour is the smallest value shown in hours, hence "1 h" below.
    answer.set_remaintime(3601);
    answer.set_leavecostcoin(20000);
    push(answer);
    EXPECT_TRUE(shows("text:Your evil is 120"));
    EXPECT_TRUE(shows("text:1 h"));
    EXPECT_TRUE(shows("text:Pay to leave now (20k coins)"));
    // The selector leaves out the price, as part of a text is enough to find it.
    tap("text:Pay to leave now");
    settle();
    EXPECT_EQ(sentCount<vx::req_leave_prison_confirm>(), 1);
    EXPECT_EQ(talk(), nullptr);
}

TEST_F(NpcTalk, AServersScriptRunsInTheSandboxAlsoWhenAButtonRunsItAgain)
{
    const std::string marker = dataFolder() + "escaped.txt";
    // The script runs once to open the window, where type 1 lays out the button, and again for the
    // tap. The file call sits in clickBtn, so the opening succeeds and the tap is what reaches it.
    const std::string script = "local host = VXTaskLua:shareTaskLua()\n"
                               "host:setDialogType(6, -1)\n"
                               "if host:getLuaType() == 1 then host:createBtn('Open', 4) end\n"
                               "function clickBtn(tag) io.open('" +
                               marker + "', 'w'):write('x') end\n";
    talkTo(kKingOak, script);
    ASSERT_NE(talk(), nullptr) << "the server's script is used in place of the file";
    EXPECT_FALSE(shows("text:I challenge you!"));
    // Capture starts after the window has opened, so the count covers the tap alone. The script's
    // use of io ends in one logged error and no file.
    LogCapture log;
    tap("text:Open");
    settle();
    EXPECT_EQ(log.count("io"), 1) << testing::PrintToString(log.lines());
    EXPECT_FALSE(std::filesystem::exists(marker));

    log.clear();
    // Here the call is made while the window is being opened, so the failing script leaves no
    // dialog in the slot, in contrast to the one above.
    EXPECT_EQ(talkTo(kKingOak, "local host = VXTaskLua:shareTaskLua() host:setDialogType(6, -1) "
                               "if host:getLuaType() == 1 then os.execute('touch " +
                                   marker + "') end"),
              nullptr);
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    EXPECT_FALSE(std::filesystem::exists(marker));

    talkTo(kKingOak, "short");
    EXPECT_TRUE(shows("text:I challenge you!")) << "ten characters or fewer: the file's script";
}

TEST_F(NpcTalk, TheStrangerThatADigDrawsCannotReachTheFiles)
{
    // The request makes the server send an NPC that was not on the map, and its script comes with
    // it. The settle is needed before FindNpc can see it.
    send(ownRequest<vx::req_vxslts_killmonster>());
    settle();
    auto* stranger = CCMyMap::shareMyMap()->FindNpc(2104);
    ASSERT_NE(stranger, nullptr);
    LogCapture log;
    CCMyMap::shareMyMap()->setSelectNpc(-1);
    // The script is read from the NPC itself and handed on as a server's script. It fails during
    // opening, which gives null and a single log line.
    EXPECT_EQ(talkTo(2104, dynamic_cast<CCNpcRefreshControl*>(stranger)->getScript()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    EXPECT_FALSE(std::filesystem::exists("stolen.txt"));
    EXPECT_FALSE(shows("class:DialogNpcComm"));
}

TEST_F(NpcTalk, TheScholarOpensTheWorldBoss)
{
    // The returned node is not used, because this NPC's script leads to a window of another class,
    // which is looked up by that class after settling.
    talkTo(kQuill);
    settle();
    EXPECT_TRUE(shows("class:DialogWorldBoss"));
    EXPECT_TRUE(shows("text:Red Dragon"))
        << "the boss of the stand-in's answer, whom the fight sets against the player";
}

} // namespace
