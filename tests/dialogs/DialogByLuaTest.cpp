/*
 * Runs dialogs whose content comes from a Lua script. DialogByLua::create registers the new dialog
 * as the shared one, and the script runs when the dialog enters the stage and finds it through
 * shareDialogLua. Server answers are dispatched through the hub and may call back into the script,
 * until removeSelf ends the dialog. The scripts are written to the test's data folder and share
 * one Lua engine, so their globals outlive a single dialog.
 */
#include "dialogs/script/DialogByLua.h"
#include "dialogs/daily/DialogActive.h"
#include "engine/Files.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/msg_comm.pb.h"
#include "lua/LuaEngine.h"
#include "proto/msg_fund.pb.h"
#include "script/VXTaskLua.h"
#include "support/Catalogue.h"
#include "support/LogCapture.h"
#include "support/ScreenTest.h"

namespace {

const Catalogue screens("script", {
                                      {"marriage", "Main menu > Marriage", Setting::LoggedIn,
                                       opens<DialogByLua>(1, "conf/DialogMarry.lua", DialogByLua::kPlain,
                                                          DialogByLua::Placing::Centred)},
                                  });

class DialogByLuaTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::LoggedIn);
        // Placed in front of the other search paths, the data folder lets a script be named just
        // as the game names its own, such as conf/test.lua.
        engine::files::prependSearchPath(dataFolder());
    }

    // A failed assertion leaves only this helper, so the test itself would go on without the
    // script.
    void write(const std::string& name, std::string_view text)
    {
        ASSERT_TRUE(engine::files::writePath(dataFolder() + name, text));
    }
};

TEST_F(DialogByLuaTest, TheScriptBuildsTheDialogOnceItHasEntered)
{
    write("conf/test.lua", R"(
        local dialog = DialogByLua:shareDialogLua()
        local label = engine.Label:create("Built by the script", 22)
        label:setTag(77)
        dialog:addChild(label)
        dialog:setName("rank")
    )");
    auto* dialog = DialogByLua::create(2, "conf/test.lua", DialogByLua::kPlain);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogByLua::shareDialogLua(), dialog);
    EXPECT_EQ(VXTaskLua::shareTaskLua()->getDialogByLua(), dialog);
    // So far the dialog is only registered. The script has not run, and its label with the tag 77
    // appears when show() makes the dialog enter.
    EXPECT_EQ(dialog->childByTag(77), nullptr);
    show(dialog);
    EXPECT_NE(dialog->childByTag(77), nullptr);
    EXPECT_STREQ(dialog->getName(), "rank");
    EXPECT_EQ(dialog->getTouchPriority(), -2000);
    EXPECT_TRUE(shows("text:Built by the script"));

    DialogByLua::removeSelf();
    // A removed dialog may live on until the frame ends, so its label can only be looked for after
    // this.
    frames();
    EXPECT_EQ(DialogByLua::shareDialogLua(), nullptr);
    EXPECT_EQ(VXTaskLua::shareTaskLua()->getDialogByLua(), nullptr);
    EXPECT_FALSE(shows("text:Built by the script"));
}

TEST_F(DialogByLuaTest, AMissingOrFailingScriptLeavesTheDialogEmpty)
{
    write("conf/broken.lua", "error('nothing here')");
    // One script does not exist and the other raises an error as soon as it runs. In both cases
    // the dialog must still open, just without children.
    for (const char* script : {"conf/none.lua", "conf/broken.lua"}) {
        auto* dialog = show(DialogByLua::create(1, script, DialogByLua::kPlain));
        EXPECT_EQ(dialog->childCount(), 0) << script;
        DialogByLua::removeSelf();
        frames();
    }
}

TEST_F(DialogByLuaTest, TheCreateTypeChoosesTheScreen)
{
    // The types 7 and -1 belong to no screen and must fall back to the plain dialog, which still
    // reports the type it was given.
    const struct {
        int type;
        const char* screen; // None: the plain dialog.
    } cases[] = {
        {DialogByLua::kPlain, nullptr},
        {DialogByLua::kActivities, "DialogActive"},
        {DialogByLua::kOnlineAward, "DialogOnLine"},
        {DialogByLua::kCheckIn, "DialogCheckIn"},
        {DialogByLua::kTurnTable, "DialogTurnTable"},
        {DialogByLua::kMonthCharge, "DialogMonthCharge"},
        {DialogByLua::kGrowthFund, "DialogFund"},
        {7, nullptr},
        {-1, nullptr},
    };
    // These dialogs are created but not shown, so the missing script does not matter here.
    // Creating one is enough to register it, and removeSelf has to clear it before the next round.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.type);
        auto* dialog = DialogByLua::create(2, "conf/none.lua", each.type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(DialogByLua::shareDialogLua(), dialog);
        EXPECT_EQ(dialog->getCreateType(), each.type);
        EXPECT_EQ(dialog->getTouchPriority(), -2000);
        // On a dereferenced pointer typeid gives the class of the object itself, not the declared
        // DialogByLua.
        EXPECT_EQ(screenName(typeid(*dialog)), each.screen ? each.screen : "DialogByLua");
        DialogByLua::removeSelf();
    }
}

TEST_F(DialogByLuaTest, TheScoreIsLaidOutFromItsLowestDigit)
{
    auto* dialog = DialogByLua::create(1, "conf/none.lua", DialogByLua::kPlain);
    auto* score = dialog->createScoreNode(305);
    ASSERT_EQ(score->childCount(), 3);
    // Every digit takes 13 points, so three make 39. Their middles lie at 6.5, 19.5 and 32.5.
    EXPECT_EQ(score->size(), (engine::Size{39, 22}));
    // Children are the digits from the lowest: 5 at the right end, 3 at the left.
    EXPECT_FLOAT_EQ(score->children()[0]->x(), 32.5f);
    EXPECT_FLOAT_EQ(score->children()[2]->x(), 6.5f);
    // Zero still has one digit. Splitting off digits only while the number is above zero would
    // leave this node empty.
    EXPECT_EQ(dialog->createScoreNode(0)->size(), (engine::Size{13, 22}));
}

TEST_F(DialogByLuaTest, AScriptWindowsCloseButtonSitsOnItsTopRightCorner)
{
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second);
        auto* dialog = show(DialogByLua::create(2, "conf/none.lua", DialogByLua::kPlain));
        engine::Node* window =
            second ? dialog->createTitleWithSecondBg(nullptr, {600, 400}) : dialog->createTitleWithBg("", {600, 400});
        dialog->addChild(window);
        // The close menu is the last child of the window's first child, and the button is the
        // menu's first child.
        const auto* menu = dynamic_cast<const engine::Menu*>(window->children()[0]->children().back().get());
        ASSERT_NE(menu, nullptr);
        // The dialog itself has -2000. Lower values hear a touch first, so the button gets it
        // ahead of its own dialog.
        EXPECT_EQ(menu->touchPriority(), -2001);
        const engine::Node& close = *menu->children()[0];
        const engine::Vec2 middle = close.toWorld(close.center());
        // The button's middle lies 15 points in from the right and upper edges of a window of 600
        // by 400.
        EXPECT_EQ(window->toLocal(middle), (engine::Vec2{585, 385}));
        // A weak reference does not keep the dialog alive, so it turns empty only when the dialog
        // is really destroyed.
        const engine::WeakRef<DialogByLua> alive = dialog;
        tap(middle);
        frames();
        EXPECT_FALSE(alive.get());
        DialogByLua::removeSelf();
    }
}

TEST_F(DialogByLuaTest, TheScrollArrowsShowWhereMoreLies)
{
    stage();
    auto* view = engine::ScrollView::create({200, 50});
    // With 600 points of content in a view of 200, the offset runs from 0 at the left end to -400
    // at the right end.
    view->setContentSize({600, 50});
    auto* shadow = CCShadowInScroll::create({200, 50}, {600, 50});
    view->setDelegate(shadow);
    stage().addChild(view);
    stage().addChild(shadow);
    view->setContentOffset({-400, 0});
    EXPECT_FALSE(shadow->rightIndicator()->isVisible());
    view->setContentOffset({-100, 0});
    EXPECT_TRUE(shadow->rightIndicator()->isVisible());
    EXPECT_FALSE(shadow->leftIndicator()->isVisible());
    view->setContentOffset({0, 0});
    EXPECT_TRUE(shadow->leftIndicator()->isVisible());
    view->removeFromParent();
    shadow->removeFromParent();
}

TEST_F(DialogByLuaTest, AScriptDialogHearsNothingOnceItIsRemoved)
{
    // The counter is a global that is never reset, so it carries on when the second dialog uses
    // the same script. The test therefore compares it with a value read just before each answer.
    write("conf/fund.lua", R"(
        function updateLayer()
            updates = (updates or 0) + 1
        end
        function countUpdates()
            return updates or 0
        end
    )");
    const auto updates = [] { return lua::LuaEngine::shared().call("countUpdates").integer; };
    auto* fund = DialogByLua::create(2, "conf/fund.lua", DialogByLua::kGrowthFund);
    ASSERT_NE(fund, nullptr);
    show(fund);
    vx::rsp_myfund answer;
    const auto shown = updates();
    hub().dispatch(answer);
    EXPECT_EQ(updates(), shown + 1);

    // Removed, it may live on to the end of the frame, while a second script dialog with its script takes its place.
    const engine::Ref<DialogByLua> kept = fund;
    DialogByLua::removeSelf();
    const engine::Ref<DialogByLua> second = DialogByLua::create(2, "conf/fund.lua", DialogByLua::kPlain);
    const auto replaced = updates();
    hub().dispatch(answer);
    EXPECT_EQ(updates(), replaced) << "the removed fund still redrew the open dialog";
    DialogByLua::removeSelf();
}

TEST_F(DialogByLuaTest, AScriptThatRegistersOnEachRedrawHearsEachNameSpaceAnswerOnce)
{
    // The first line keeps a count that already exists, so running the script again would not hide
    // what was heard.
    write("conf/names.lua", R"(
        heard = heard or 0
        function redraw()
            DialogByLua:shareDialogLua():regiserNameSpaceDelegate()
        end
        function onRspNameSpcae()
            heard = heard + 1
        end
        function countHeard()
            return heard
        end
    )");
    show(DialogByLua::create(2, "conf/names.lua", DialogByLua::kPlain));
    auto& lua = lua::LuaEngine::shared();
    // Registering three times must leave one listener: the first answer has to raise the count to
    // 1, not to 3. The second answer raises it to 2, so the registration is not used up by an
    // answer either.
    for (int redraw = 0; redraw < 3; ++redraw)
        ASSERT_TRUE(lua.call("redraw").ok);
    gm::rsp_namespace answer;
    hub().dispatch(answer);
    EXPECT_EQ(lua.call("countHeard").integer, 1);
    hub().dispatch(answer);
    EXPECT_EQ(lua.call("countHeard").integer, 2);

    DialogByLua::removeSelf();
    frames();
    hub().dispatch(answer);
    EXPECT_EQ(lua.call("countHeard").integer, 2) << "a closed dialog still heard the answer";
}

} // namespace
