// The welfare screens over the real main scene with the sample role: check-in, the award for time on line, the prize
// wheel and its ten spins, the growth fund, the month card and gift codes.

#include "ControlExt/CCTimeCountDown.h"
#include "dialogs/welfare/DialogCDKey.h"
#include "dialogs/welfare/DialogCheckIn.h"
#include "dialogs/welfare/DialogFund.h"
#include "dialogs/welfare/DialogMonthCharge.h"
#include "dialogs/welfare/DialogOnLine.h"
#include "dialogs/welfare/DialogTurnTable.h"
#include "dialogs/welfare/DilaogTenTimeTurn.h"
#include "engine/CharMapLabel.h"
#include "engine/EditBox.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "logic/rewards/VXGameCheckInMgr.h"
#include "logic/rewards/VXGameOnLineMgr.h"
#include "lua/LuaEngine.h"
#include "proto/msg_cdkey.pb.h"
#include "proto/msg_checkin.pb.h"
#include "proto/msg_fund.pb.h"
#include "proto/msg_online.pb.h"
#include "proto/msg_operationactivity.pb.h"
#include "proto/obj_optact_turntable.pb.h"
#include "proto/obj_player.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>
#include <limits>
#include <lua.hpp>

using testing::ElementsAre;

namespace {

// The path chooses the script, while the kind passed to DialogByLua::create chooses the C++ class
// that runs it, so a test can run a script of its own under a real dialog class.
constexpr char kCheckIn[] = "conf/DialogCheckin.lua";
constexpr char kOnline[] = "conf/DialogAwardOnLine.lua";
constexpr char kWheel[] = "conf/40001.lua";
constexpr char kFund[] = "conf/61025.lua";

// One entry that is drawn and has no time left is enough for the online dialog to say that every
// award of the day is taken.
void takeEveryOnlineAward(ScreenTest& test)
{
    vx::rsp_online done;
    auto* award = done.add_objs();
    award->set_indexid(0);
    award->set_remaintime(0);
    award->set_status(vx::obj_online::STA_DRAW);
    test.push(done);
}

// The ten spins open over the wheel, so the wheel comes first. The last two seconds let the
// prizes, revealed one by one, all appear.
void openTenTurns(ScreenTest& test)
{
    DialogTurnTable::open(1, kWheel);
    test.settle();
    DilaogTenTimeTurn::open(2);
    test.settle();
    test.seconds(2);
}

const Catalogue screens(
    "welfare",
    {
        {"check_in", "Main menu > Welfare > Check in", Setting::MainScene, opens<DialogCheckIn>(1)},
        {"online", "Main menu > Welfare > Online", Setting::MainScene, opens<DialogOnLine>(1)},
        {"online_all_taken", "Main menu > Welfare > Online, every award taken", Setting::MainScene,
         opens<DialogOnLine>([](ScreenTest& test) {
             // Pushed before the dialog opens, so that its first drawing already has this state.
             takeEveryOnlineAward(test);
             DialogOnLine::open(1);
             test.settle();
         })},
        {"wheel", "The Lucky Wheel's button of the top row", Setting::MainScene, opens<DialogTurnTable>(1, kWheel)},
        {"wheel_ten_turns", "The Lucky Wheel > Ten spins", Setting::MainScene, opens<DilaogTenTimeTurn>(openTenTurns)},
        {"fund", "Main menu > Support > Fund", Setting::MainScene, opens<DialogFund>(1, kFund)},
        {"month_card", "Main menu > Support > Monthly", Setting::MainScene, opens<DialogMonthCharge>(1)},
        {"gift_code", "Main menu > Welfare > Code", Setting::MainScene, opens<DialogCDKey>(1)},
    });

class WelfareScreens : public MainSceneTest {
protected:
    // Puts the test's data folder at the front of the search path, so a script written here is
    // found before another of the same name. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void write(const std::string& name, std::string_view text)
    {
        engine::files::prependSearchPath(dataFolder());
        ASSERT_TRUE(engine::files::writePath(dataFolder() + name, text));
    }

    // Reads a global of the Lua state that the dialogs' scripts run in. A global that is missing
    // or no number reads as 0, and the pop leaves the stack as it was.
    static int luaInteger(const char* name)
    {
        auto* state = lua::LuaEngine::shared().state();
        lua_getglobal(state, name);
        const int value = static_cast<int>(lua_tointeger(state, -1));
        lua_pop(state, 1);
        return value;
    }
};

TEST_F(WelfareScreens, ACheckInIsSentForTheScriptsDayAndTheCalendarRebuildsWhereItWas)
{
    auto* dialog = show(DialogByLua::create(1, kCheckIn, DialogByLua::kCheckIn));
    ASSERT_NE(dynamic_cast<DialogCheckIn*>(dialog), nullptr);
    // Before any check-in the clicked day is today; sending one moves it to the day sent, as seen
    // below.
    EXPECT_EQ(dialog->getClickDayId(), 4) << "today";
    EXPECT_EQ(dialog->getLastOffset(), (engine::Vec2{1, 1}));
    EXPECT_EQ(dialog->getCheckInCycle(), 28);
    EXPECT_EQ(dialog->getCurScore(), 400) << "days 0, 1 and 3: 100 + 200, then 100";

    // Fills the gap at day 2. The second argument is the calendar's offset, to be handed back
    // after the rebuild, and the third is the point where the coin effect starts.
    dialog->sendCheckInMessage(2, {0, -90}, {300, 200});
    EXPECT_TRUE(isWaiting());
    settle();
    EXPECT_EQ(lastSent<vx::req_checkin>().checkindex(), 2);
    EXPECT_EQ(dialog->getClickDayId(), 2);
    EXPECT_EQ(dialog->getStatusByDayId(2), VXGameCheckInMgr::kChecked);
    // Each day of an unbroken run is worth 100 more than the one before, and a gap starts again at
    // 100. With day 2 filled, days 0 to 3 give 100 + 200 + 300 + 400 = 1000.
    EXPECT_EQ(dialog->getCurScore(), 1000) << "days 0 to 3 unbroken";
    EXPECT_EQ(dialog->getLastOffset(), (engine::Vec2{0, -90})) << "handed back to the rebuilt calendar";
    EXPECT_FALSE(isWaiting());

    auto* coin = find<engine::Sprite>("picture:checkin/jbbc0001.png");
    ASSERT_NE(coin, nullptr) << "the coin effect plays";
    // Half the width and the whole height of the 98 x 42 button picture past the coin point.
    EXPECT_EQ(coin->position(), (engine::Vec2{300 + 49, 200 + 42}));
    seconds(1.4f);
    EXPECT_FALSE(shows("picture:checkin/jbbc0001.png")) << "gone after its frames and the fade";
}

TEST_F(WelfareScreens, TheOnlineCountdownRunsToZeroAndThenTheAwardCanBeTaken)
{
    vx::rsp_online waiting;
    auto* award = waiting.add_objs();
    award->set_indexid(0);
    // 3725 = 1 x 3600 + 2 x 60 + 5, shown as 01:02:05.
    award->set_remaintime(3725);
    award->set_status(vx::obj_online::STA_DO);
    push(waiting);
    auto* dialog = show(DialogByLua::create(1, kOnline, DialogByLua::kOnlineAward));
    EXPECT_TRUE(shows("text:01:02:05"));
    EXPECT_FALSE(shows("text:Take"));

    // The pointer still leads into the same message, so changing it here changes what the next
    // push carries.
    award->set_remaintime(2);
    push(waiting);
    EXPECT_TRUE(shows("text:00:00:02")) << "the script drew again on the new state";
    // One second more than the countdown needs, so its end does not hang on the exact frame.
    seconds(3);
    // The state last pushed still said STA_DO; the test pushes nothing more, and the end of the
    // countdown makes the award ready.
    EXPECT_EQ(VXGameOnLineMgr::getInstance()->getStatus(), VXGameOnLineMgr::kReady);
    EXPECT_TRUE(shows("text:Take")) << "drawn again at the end of the countdown";
    // The script draws again inside the same dialog; no new one takes its place.
    EXPECT_EQ(DialogByLua::shareDialogLua(), dialog);

    takeEveryOnlineAward(*this);
    EXPECT_TRUE(shows("text:You have taken every award for today."));
}

// The script asks for the count-down whatever the time left: one below 0 starts at 0 and ends at once.
TEST_F(WelfareScreens, ANegativeTimeLeftCountsDownFromZeroAndTheAwardIsReady)
{
    // -1 is the nearest value below zero. The smallest int has no positive counterpart, so code
    // that negates it would overflow.
    for (const int remaining : {-1, std::numeric_limits<int>::min()}) {
        vx::rsp_online waiting;
        auto* award = waiting.add_objs();
        award->set_indexid(0);
        award->set_remaintime(remaining);
        award->set_status(vx::obj_online::STA_DO);
        push(waiting);
        auto* dialog = show(DialogByLua::create(1, kOnline, DialogByLua::kOnlineAward));
        // The test asks for the countdown itself, as the script would, and adds it to the dialog.
        auto* countDown = dialog->initTimeDowm();
        ASSERT_NE(countDown, nullptr);
        dialog->addChild(countDown);
        EXPECT_EQ(countDown->label().text(), "00:00:00") << remaining;
        seconds(1.5f);
        // The label has to stay at zero after the time has passed, not run on below it.
        EXPECT_EQ(countDown->label().text(), "00:00:00") << remaining;
        EXPECT_EQ(VXGameOnLineMgr::getInstance()->getStatus(), VXGameOnLineMgr::kReady) << remaining;
        dialog->removeFromParent();
        settle();
    }
}

TEST_F(WelfareScreens, TheFundShowsItsPriceAndBuysOnlyWhenThePlayerSaysYes)
{
    DialogFund::open(1, kFund);
    settle();
    EXPECT_TRUE(shows("text:The fund costs 1000 sapphires."));
    // Forgets what was sent while the dialog opened, so the counts below belong to the taps alone.
    clearSent();
    tap("text:Buy");
    settle();
    // The first tap only brings up the question; the request waits for the answer Yes.
    EXPECT_EQ(sentCount<vx::req_buy_fund>(), 0);
    EXPECT_TRUE(shows("text:Buy the growth fund for 1000 sapphires?"));
    tap("text:No");
    settle();
    EXPECT_EQ(sentCount<vx::req_buy_fund>(), 0);
    EXPECT_FALSE(shows("text:Buy the growth fund"));

    // Asking again after a No shows that the refusal left the dialog usable, and that one Yes
    // sends exactly one request.
    tap("text:Buy");
    settle();
    tap("text:Yes");
    settle();
    EXPECT_EQ(sentCount<vx::req_buy_fund>(), 1);
    EXPECT_TRUE(shows("text:You own the fund. Its boxes come day by day."));
}

TEST_F(WelfareScreens, TheWheelRebuildsOnItsFirstStateAndAfterADrawOnly)
{
    // This script does nothing but count its calls and keep the number it is given. The "or 0"
    // keeps the count if the script is loaded a second time, so a reload cannot hide an extra
    // call.
    write("conf/40009.lua", R"(
        reInits = reInits or 0
        function reInit(number) reInits = reInits + 1; given = number end
    )");
    auto* dialog = show(DialogByLua::create(1, "conf/40009.lua", DialogByLua::kTurnTable));
    ASSERT_NE(dynamic_cast<DialogTurnTable*>(dialog), nullptr);
    // The dialog asks for the wheel's state itself when it opens, and the answer to that causes
    // the first reInit.
    EXPECT_EQ(sentCount<vx::req_operationactivity>(), 1);
    EXPECT_EQ(luaInteger("reInits"), 1);
    EXPECT_EQ(luaInteger("given"), 9) << "what the script is called with";

    // A state that nobody asked for, sent from the server's side: it must not rebuild the wheel.
    session().send(vx::rsp_operationactivity());
    settle();
    EXPECT_EQ(luaInteger("reInits"), 1) << "a second state without a draw";

    dialog->reqTakeAward(0);
    settle();
    EXPECT_EQ(lastSent<vx::req_optact_turntable_draw>().scoretype(), 0);
    // The count goes from 1 to 2, so a draw rebuilds the wheel once.
    EXPECT_EQ(luaInteger("reInits"), 2) << "the state that follows the draw";
}

// The pictures and texts under a node, in drawing order.
void collectShown(const engine::Node& node, std::vector<std::string>& out)
{
    // The three checks are independent, not else-if, so a node that passes more than one gives an
    // entry for each. Sprites without a picture are left out.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && !sprite->picture().empty())
        out.push_back("picture:" + sprite->picture());
    if (const auto* label = dynamic_cast<const engine::Label*>(&node))
        out.push_back("text:" + label->text());
    if (const auto* digits = dynamic_cast<const engine::CharMapLabel*>(&node))
        out.push_back("text:" + digits->text());
    // The node's own entries come before those of its children, and the children follow in their
    // stored order.
    for (const auto& child : node.children())
        collectShown(*child, out);
}

// The entries have the same "picture:" and "text:" prefixes as the names given to tap() and
// shows(). The node itself is included, not only what is under it.
std::vector<std::string> shown(const engine::Node& node)
{
    std::vector<std::string> out;
    collectShown(node, out);
    return out;
}

class TenTurns : public WelfareScreens {
protected:
    // Opens the ten spins over the wheel and lets no time pass afterwards, so each test decides
    // how far the reveal gets. EXPECT is used because gtest's ASSERT cannot stand in a function
    // that returns a value.
    DilaogTenTimeTurn& open()
    {
        show(DialogByLua::create(1, kWheel, DialogByLua::kTurnTable));
        auto* turns = DilaogTenTimeTurn::open(2);
        EXPECT_NE(turns, nullptr);
        return *turns;
    }

    // Has to be called before open(), since opening the dialog already sends the request that this
    // answers. The pairs are article id and count; an empty list is a success without prizes.
    void answerWith(const std::vector<std::pair<int, int>>& prizes)
    {
        vx::rsp_optact_turntable_tentime_click answer;
        answer.set_result(true);
        for (const auto& [article, count] : prizes) {
            auto* item = answer.add_itemlist();
            item->set_articlesid(article);
            item->set_count(count);
        }
        // The local message has the same name as the fixture's method and hides it, so the call
        // needs this->.
        this->answer<vx::req_optact_turntable_tentime_click>(answer);
    }
};

TEST_F(TenTurns, TheTenPrizesAreRevealedOneAfterAnotherAndButtonsWaitForTheLast)
{
    auto& turns = open();
    // Two frames are enough for the answer to build the grid, and too few for a second prize to
    // appear.
    frames(2);
    ASSERT_NE(turns.prizeGrid(), nullptr);
    EXPECT_EQ(turns.prizeCount(), 10);
    EXPECT_TRUE(turns.isShowing());
    EXPECT_EQ(turns.prizeGrid()->childCount(), 10);

    // All ten cells are in the grid from the start, and a cell gets its content only when its
    // prize is revealed. Counting the cells with children therefore gives the progress, which
    // childCount() of the grid cannot.
    const auto drawn = [&] {
        int count = 0;
        for (const auto& cell : turns.prizeGrid()->children())
            count += cell->childCount() > 0;
        return count;
    };
    EXPECT_EQ(drawn(), 1) << "the first at once";
    seconds(0.9f);
    // Fits a step of 0.2 seconds: prizes at 0, 0.2, 0.4, 0.6 and 0.8 make five by 0.9. The tenth
    // comes at 1.8, so one more second completes the grid.
    EXPECT_EQ(drawn(), 5);
    // During the reveal the button answers with a tip only, and the dialog stays open.
    tap("text:OK");
    EXPECT_THAT(tips(), ElementsAre(text(TextId{996})));
    EXPECT_TRUE(shows("class:DilaogTenTimeTurn"));
    seconds(1);
    EXPECT_EQ(drawn(), 10);
    EXPECT_FALSE(turns.isShowing());

    // The first row holds the first five, on top.
    const auto& cells = turns.prizeGrid()->children();
    // Columns are 150 apart and rows 140: the tenth cell is in the fifth column of the second row,
    // at 75 + 4 x 150 = 675 and 210 - 140 = 70.
    EXPECT_EQ(cells[0]->position(), (engine::Vec2{75, 210}));
    EXPECT_EQ(cells[9]->position(), (engine::Vec2{675, 70}));

    // Opening the dialog has already sent one request, so the check compares with the count before
    // the tap.
    const int before = sentCount<vx::req_optact_turntable_tentime_click>();
    tap("text:" + text(TextId{1272}));
    EXPECT_EQ(sentCount<vx::req_optact_turntable_tentime_click>(), before + 1) << "the panel stays, the grid refills";
    EXPECT_EQ(turns.prizeGrid()->childCount(), 10);

    // The second spin has a reveal of its own, and OK closes the dialog only once that is over.
    seconds(2);
    tap("text:OK");
    frames(2);
    EXPECT_FALSE(shows("class:DilaogTenTimeTurn"));
}

TEST_F(TenTurns, ASuccessWithoutPrizesCanStillBeClosed)
{
    // With no prizes there is no last reveal to release the buttons, so the dialog must not count
    // as showing at all, or OK would never close it.
    answerWith({});
    auto& turns = open();
    settle();
    EXPECT_EQ(turns.prizeCount(), 0);
    EXPECT_FALSE(turns.isShowing());
    tap("text:OK");
    frames(2);
    EXPECT_FALSE(shows("class:DilaogTenTimeTurn"));
}

TEST_F(TenTurns, CountsAndIconsFollowTheirRanges)
{
    // The counts lie around 10000, where the display changes: 12345 becomes 1 and the unit text,
    // 9999 is still written in full, and 10000 is the first to use the unit.
    answerWith({{19000001, 12345}, {18000001, 9999}, {10020001, 10000}});
    auto& turns = open();
    settle();
    // Three prizes are out well within a second; before that the later cells would still be empty.
    seconds(1);
    const auto& cells = turns.prizeGrid()->children();
    // An ASSERT, because the lines below index the cells.
    ASSERT_EQ(cells.size(), 3u);
    const std::string unit = text(TextId{3});
    // Checks for a superset, as a cell may hold other pictures or texts besides these.
    EXPECT_THAT(shown(*cells[0]), testing::IsSupersetOf(std::vector<std::string>{
                                      "picture:skill/book_1.png", "text:1", "text:" + unit, "text:Book of Bite I"}));
    EXPECT_THAT(shown(*cells[1]), testing::Contains("text:9999"));
    // The article id decides the picture's folder: 19000001 takes its icon from skill/, 18000001
    // from equip/.
    EXPECT_THAT(shown(*cells[1]), testing::Contains(testing::StartsWith("picture:equip/")));
    EXPECT_THAT(shown(*cells[1]), testing::Not(testing::Contains("text:" + unit)));
    EXPECT_THAT(shown(*cells[2]), testing::Contains("text:" + unit)) << "10000 is shown in units";
}

// An answer of many prizes replaces the grid of as many in time of their number.
TEST_F(TenTurns, ManyPrizesReplaceAsManyInTheirLength)
{
    auto& turns = open();
    settle();
    const auto replacing = growsWithLength(20'000, [&](int count) {
        vx::rsp_optact_turntable_tentime_click answer;
        answer.set_result(true);
        for (int i = 0; i < count; ++i) {
            auto* item = answer.add_itemlist();
            item->set_articlesid(10080001);
            // The counts run from 1 to 9, so each is drawn as plain digits without the unit.
            item->set_count(1 + i % 9);
        }
        // The first call only fills the grid and is not timed. The second, timed, has to clear
        // that many cells and build as many again, so a removal whose cost rises with the cells
        // left would show.
        turns.onRspTenTimeTurn(answer);
        const double start = threadSeconds();
        turns.onRspTenTimeTurn(answer);
        const double took = threadSeconds() - start;
        EXPECT_EQ(turns.prizeGrid()->childCount(), count);
        return took;
    });
    EXPECT_TRUE(replacing);
}

TEST_F(TenTurns, AnUnansweredRequestClosesTheDialogOnlyBeforeItsPanelIsBuilt)
{
    open();
    // Lets the first reveal finish, since the button for another spin does nothing useful before
    // that.
    seconds(2);
    // From here on requests get no answer, both for the repeated spin and for the dialog opened
    // further down.
    ignore<vx::req_optact_turntable_tentime_click>();
    tap("text:" + text(TextId{1272}));
    // Longer than the dialog waits for an answer: the same 21 seconds close the dialog without a
    // panel at the end of this test.
    seconds(21);
    EXPECT_TRUE(shows("class:DilaogTenTimeTurn")) << "with a panel it stays";
    tap("text:OK");
    frames(2);

    // No answer comes this time either, so no panel is ever built, and giving up the wait has to
    // close the dialog; otherwise an empty one would remain.
    DilaogTenTimeTurn::open(2);
    frames(2);
    EXPECT_TRUE(shows("class:DilaogTenTimeTurn"));
    seconds(21);
    EXPECT_FALSE(shows("class:DilaogTenTimeTurn")) << "the wait gave up, and so does the dialog";
}

TEST_F(TenTurns, WithoutTheCostNothingIsSentAndTheDialogCloses)
{
    show(DialogByLua::create(1, kWheel, DialogByLua::kTurnTable));
    // Both gold fields go to zero and the role is sent again, so that the client knows it cannot
    // pay before the dialog opens.
    serverRole().record().set_goldsys(0);
    serverRole().record().set_golduser(0);
    session().sendRole();
    settle();
    clearSent();
    DilaogTenTimeTurn::open(2);
    frames(2);
    // The client checks the cost itself: it shows one tip and closes without asking the server.
    EXPECT_EQ(sentCount<vx::req_optact_turntable_tentime_click>(), 0);
    EXPECT_FALSE(shows("class:DilaogTenTimeTurn"));
    ASSERT_EQ(tips().size(), 1u);
    // Only the end of the tip is compared; what stands before it is left open.
    EXPECT_THAT(tips()[0], testing::EndsWith(text(TextId{122})));
}

TEST_F(WelfareScreens, AGiftCodeIsRedeemedOnceAndTheEmptyBoxAsksForOne)
{
    auto* dialog = show(DialogCDKey::create(1));
    auto* prompt = find<engine::Label>("text:Enter a gift code");
    ASSERT_NE(prompt, nullptr);
    // Compares the prompt's right edge with the box's left edge; touching is allowed, overlapping
    // is not.
    EXPECT_LE(prompt->worldBox().right(), dialog->editBox().worldBox().x) << "the prompt stays clear of the box";

    // With the box still empty the button shows the tip, and no request may go out.
    tap("picture:CDKey/get.png");
    EXPECT_THAT(tips(), ElementsAre("Enter a gift code"));
    EXPECT_EQ(sentCount<vx::req_cdkey_award>(), 0);

    dialog->editBox().setText("WELCOME");
    tap("picture:CDKey/get.png");
    settle();
    EXPECT_EQ(lastSent<vx::req_cdkey_award>().cdkey(), "WELCOME");
    // An accepted code is cleared from the box, so a second tap would find it empty and not send
    // the code again.
    EXPECT_EQ(dialog->editBox().text(), "");

    dialog->editBox().setText("WRONG");
    tap("picture:CDKey/get.png");
    settle();
    EXPECT_EQ(dialog->editBox().text(), "WRONG") << "a refused code stays for correction";
}

} // namespace
