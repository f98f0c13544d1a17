#include "script/VXTaskLua.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "support/ScreenTest.h"

namespace {

class VXTaskLuaTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::MainScene);
    }

    void TearDown() override
    {
        VXTaskLua::removeTaskLua();
        ScreenTest::TearDown();
    }

    VXTaskLua& host() { return *VXTaskLua::shareTaskLua(); }

    // A talk dialog as the host sees it: a layer with the tag-3000 background. Its parts go on the layer.
    engine::Node& talkDialog()
    {
        auto* layer = engine::Layer::create();
        auto* background = engine::Node::create();
        background->setSize({845, 380});
        layer->addChild(background, {}, VXTaskLua::kBackgroundTag);
        mainLayer().addChild(layer);
        host().setTaskLayer(layer, [this](engine::MenuItem& item) { tapped_ = item.tag(); });
        host().setLuaType(VXTaskLua::kTalkDialog);
        return *layer;
    }

    int tapped_ = -1;
};

TEST_F(VXTaskLuaTest, ALayerGoingAwayClearsOnlyItsOwnRegistration)
{
    auto* first = engine::Layer::create();
    auto* second = engine::Layer::create();
    host().setTaskLayer(first, [](engine::MenuItem&) {});
    host().setTaskLayer(second);
    host().clearTaskLayer(first);
    EXPECT_EQ(host().getTaskLayer(), second);
    host().clearTaskLayer(second);
    EXPECT_EQ(host().getTaskLayer(), nullptr);
}

TEST_F(VXTaskLuaTest, TheTalkDialogGetsItsButtonsStackedAndBound)
{
    auto& dialog = talkDialog();
    host().createBtn("First", 4);
    host().createBtn(109, 0, 5);
    auto* menu = dialog.childByTag(VXTaskLua::kAnswerMenuTag);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->childCount(), 2);
    auto* first = dynamic_cast<engine::MenuItem*>(menu->childByTag(4));
    auto* second = menu->childByTag(5);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Step = 40 + 15.5, the pair centred on the menu's middle.
    EXPECT_FLOAT_EQ(first->y() - second->y(), 55.5f);
    EXPECT_FLOAT_EQ((first->y() + second->y()) / 2, menu->height() / 2);
    first->activate();
    EXPECT_EQ(tapped_, 4);

    host().clearDialog(4);
    EXPECT_EQ(dialog.childByTag(VXTaskLua::kAnswerMenuTag), nullptr);
}

TEST_F(VXTaskLuaTest, TheTalkDialogShowsTextsAndRewards)
{
    auto& dialog = talkDialog();
    host().setRichText("Hello there");
    host().setArticlesAndCount(10010001, 500);
    host().setArticlesAndCount(13000008, 2);
    EXPECT_NE(dialog.childByTag(VXTaskLua::kTextTag), nullptr);
    auto* rewards = dialog.childByTag(VXTaskLua::kRewardTag);
    ASSERT_NE(rewards, nullptr);
    EXPECT_NE(rewards->childByTag(0), nullptr);
    EXPECT_NE(rewards->childByTag(1), nullptr);
    host().clearDialog(3003);
    EXPECT_EQ(dialog.childByTag(VXTaskLua::kTextTag), nullptr);
    host().clearDialog(8);
    EXPECT_NE(dialog.childByTag(VXTaskLua::kRewardTag), nullptr);
}

TEST_F(VXTaskLuaTest, TheTaskMenuIsLeftAloneUnderTheOtherScriptKind)
{
    talkDialog();
    // A talk dialog is not a task menu: nothing is forwarded to it.
    EXPECT_FALSE(host().createMarrayBtn(1));
    EXPECT_EQ(host().createDailyMenuItem(1), 0);
    host().createMenuItem(1, 0, "type=1");
    EXPECT_FALSE(host().isExistLayer());
}

TEST_F(VXTaskLuaTest, TheTalkDialogBuildersLeaveALayerWithoutItsBackgroundAlone)
{
    auto* dialogue = engine::Layer::create();
    auto* panel = engine::Node::create();
    dialogue->addChild(panel);
    mainLayer().addChild(dialogue);
    for (const int kind : {VXTaskLua::kTaskLayer, VXTaskLua::kTalkDialog}) {
        host().setTaskLayer(dialogue, [](engine::MenuItem&) {});
        host().setLuaType(kind);
        host().showWait();
        host().clearDialog(0);
        host().clearDialog(-1);
        EXPECT_EQ(dialogue->parent(), &mainLayer());
        EXPECT_EQ(panel->parent(), dialogue);
        EXPECT_EQ(dialogue->childByTag(VXTaskLua::kWaitTag), nullptr);
    }

    auto& talk = talkDialog();
    host().showWait();
    EXPECT_NE(talk.childByTag(VXTaskLua::kWaitTag), nullptr);
    host().clearDialog(-1);
    EXPECT_EQ(talk.parent(), nullptr);
}

TEST_F(VXTaskLuaTest, EveryKindOfTalkMessageReadsAsUnsentWhenTheSendFails)
{
    constexpr int kCollecting = 4;
    talkDialog();
    const auto* activity = VXGameActivityMgr::getInstance()->getInfoById(kCollecting);
    ASSERT_NE(activity, nullptr);
    ASSERT_EQ(activity->getObjActivityBase(), nullptr) << "the activity would take a collect request";

    dropConnection();
    EXPECT_FALSE(host().sendMsg(0, ""));
    EXPECT_FALSE(host().sendMsg(1, ""));
    EXPECT_FALSE(host().sendMsg(2, "actId=4"));
}

TEST_F(VXTaskLuaTest, ListsAreReadUpToTheirCountAndNoFurther)
{
    EXPECT_EQ(VXTaskLua::analyzeString("3,7,\t8,9,10"), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(VXTaskLua::analyzeString("5,7,8"), (std::vector<int>{7, 8}));
    EXPECT_EQ(VXTaskLua::analyzeString("0"), std::vector<int>{});
    EXPECT_EQ(VXTaskLua::analyzeString(""), std::vector<int>{});
    // A dialogue's count is of lines: the task id and two values for each line follow it.
    EXPECT_EQ(VXTaskLua::analyzeString("2,7,0,101,1001,102,5", 2, 1), (std::vector<int>{7, 0, 101, 1001, 102}));
    EXPECT_EQ(VXTaskLua::commandId(7), 1);
    EXPECT_EQ(VXTaskLua::commandId(12), 8);
    EXPECT_EQ(VXTaskLua::commandId(23), 23);
}

} // namespace
