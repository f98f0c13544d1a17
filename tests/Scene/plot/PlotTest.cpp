// The plot files, and the two layers that play them on the map of the real main scene.

#include "ControlExt/CCPublicMsgNodeMgr.h"
#include "Scene/SceneMain.h"
#include "Scene/map/CCMonsterControl.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCNpcControl.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/plot/CCPlotLayer.h"
#include "Scene/plot/CCPlotOnlyDialogueLayer.h"
#include "Scene/plot/PlotScript.h"
#include "engine/Files.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "support/LogCapture.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kFarmer = 1006; // stands on the field, not in town
// The task that the held-task cases count on: its number is also the argument of exitCamera in the
// scripts, and the id the finish report must carry.
constexpr int kHeldTask = 101;

// Dereferences the shared map unchecked, so it may only be called once the main scene has been set
// up; the plain PlotScript tests have none.
CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

CCMyPlayer& player()
{
    return *CCMyPlayer::getMyPlayer();
}

// A semicolon inside a line leaves a ";" entry after its statement, which marks the next one as
// part of the same step, while CR LF ends a statement without an entry. A slash ends the parsing
// and drops its own line, a last line without CR LF is lost, and an empty line sticks to the front
// of the next statement. A lone CR or LF splits nothing.
TEST(PlotScript, StatementsAndTheirJoins)
{
    const struct {
        std::string_view file;
        std::vector<std::string> statements;
    } cases[] = {
        {"enterCamera(0,0,0);createNpc(2001,400,300)\r\ndeleteNpc(2001)\r\n",
         {"enterCamera(0,0,0)", ";", "createNpc(2001,400,300)", "deleteNpc(2001)"}},
        {"// a note\r\nnext()\r\n", {}},
        {"next()\r\nabc(1/2)\r\nnext()\r\n", {"next()"}},
        {"next()\r\nlastTime(900)", {"next()"}},
        {"next()\r\n\r\nnext()\r\n", {"next()", "\r\nnext()"}},
        {"a\nb;c\rd\r\n", {"a\nb", ";", "c\rd"}},
        {";;x;\r\n", {";;x", ";"}},
    };
    for (const auto& [file, statements] : cases)
        EXPECT_EQ(plot::parseFile(file), statements) << file;
}

TEST(PlotScript, NamesAndArguments)
{
    auto parsed = plot::parseString("moveNpc(0, 500,x,-3,7abc)");
    EXPECT_EQ(parsed.name, "moveNpc");
    // A blank before a number is skipped, text without a number gives 0, and digits count up to
    // the first other character, so 7abc gives 7.
    EXPECT_THAT(parsed.arguments, ElementsAre(0, 500, 0, -3, 7));
    EXPECT_EQ(plot::parseString("(next)").name, "(next)");
    EXPECT_THAT(plot::parseString("next()").arguments, IsEmpty());
    // Nine arguments are given and seven are kept.
    EXPECT_EQ(plot::parseString("f(1,2,3,4,5,6,7,8,9)").arguments.size(), 7u);
    // Arguments pass through a float, which cannot hold 2^24 + 1, so the value becomes 2^24.
    EXPECT_EQ(plot::getAttribute("16777217"), 16777216.0f);
}

TEST(PlotScript, AnArgumentBeyondAnIntIsCutToOneThatConvertsBack)
{
    const std::string digits(120, '9');
    // 2147483520 is 2^31 - 128, the largest float below 2^31. Even 2147483647 would round up to
    // 2^31 as a float, which no int can hold, so it is cut to the same value.
    EXPECT_EQ(plot::getAttribute(digits), 2147483520.0f);
    EXPECT_EQ(plot::getAttribute("-" + digits), -2147483520.0f);
    EXPECT_EQ(plot::getAttribute("2147483647"), 2147483520.0f);
    const auto lines = plot::parseDialogueFile(digits + ";101;-" + digits + ";102;");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].speaker, 2147483520);
    EXPECT_EQ(lines[1].speaker, -2147483520);
}

// The third line has no semicolon after 103 and is dropped. The line break and blank before 2001
// do not disturb the speaker's number.
TEST(PlotScript, DialogueLinesNeedBothSeparators)
{
    const auto lines = plot::parseDialogueFile("0;101;\r\n 2001;102;\r\n7;103");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].speaker, 0);
    EXPECT_EQ(lines[0].textId, "101");
    EXPECT_EQ(lines[1].speaker, 2001);
    EXPECT_EQ(lines[1].textId, "102");
}

class Plot : public MainSceneTest {
protected:
    void SetUp() override
    {
        // The main scene has to stand before the sent messages are cleared, so that the counts
        // below cover only what a plot sends.
        MainSceneTest::SetUp();
        clearSent();
    }

    // Writes the script under the writable path, where create finds it by its relative name, and
    // runs some frames so that the first step has taken effect on return. The map holds the layer,
    // so a plot that has ended may leave the returned pointer dangling; hold a Ref to use it
    // beyond that.
    CCPlotLayer* play(std::string_view script)
    {
        engine::files::writePath(engine::files::writablePath() + "map/101/task_plot_90.txt", script);
        auto* layer = CCPlotLayer::create("map/101/task_plot_90.txt");
        map().addChild(layer, 3);
        frames();
        return layer;
    }

    // Looks only at the map's direct children, which is where play puts its layer.
    static bool hasPlot()
    {
        for (const auto& child : map().children()) {
            if (dynamic_cast<CCPlotLayer*>(child.get()))
                return true;
        }
        return false;
    }
    static bool hudShown() { return mainScene().getOtherLayer()->isVisible(); }
};

TEST_F(Plot, StepsWaitForTheirTimeOrATouchAndTheLastEndsAtOnce)
{
    auto* plot = play("enterCamera(0,0,0);createNpc(1006,1400,900)\r\n"
                      "lastTime(100)\r\n"
                      "lastTime(3000)\r\n"
                      "deleteNpc(1006)\r\n");
    EXPECT_TRUE(plot->isCinemaOn());
    EXPECT_FALSE(hudShown());
    EXPECT_NE(map().FindNpc(kFarmer), nullptr);
    // A step without a lastTime of its own lasts 2000 ms.
    EXPECT_EQ(plot->getStepTime(), 2000);

    seconds(1.9f);
    EXPECT_EQ(plot->getStepTime(), 2000);
    seconds(0.2f);
    // lastTime(100) is raised to 500 ms. The tap that follows comes about 0.4 s into this step,
    // still too early to count.
    EXPECT_EQ(plot->getStepTime(), 500);

    seconds(0.3f);
    tap(Vec2{640, 360});
    EXPECT_EQ(plot->getStepTime(), 500) << "a touch within 500 ms does nothing";
    seconds(0.3f);
    tap(Vec2{640, 360});
    EXPECT_EQ(plot->getStepTime(), 3000);

    // This outlasts the 3000 ms step. deleteNpc then stands in the last step, which runs and ends
    // the plot without a wait.
    seconds(3.1f);
    EXPECT_EQ(map().FindNpc(kFarmer), nullptr);
    EXPECT_FALSE(hasPlot());
    EXPECT_TRUE(hudShown());
}

TEST_F(Plot, ExitCameraReportsTheTaskOnceAndPutsTheCameraBack)
{
    // Both positions must be read before play, because enterCamera shifts the map picture during
    // the first step.
    const Vec2 camera = map().getPngMap()->position();
    const Vec2 standing = player().position();
    play("enterCamera(0,1800,1400)\r\n"
         "exitCamera(101)\r\n");
    EXPECT_NE(map().getPngMap()->position(), camera);
    seconds(2.1f);
    EXPECT_FALSE(hasPlot());
    EXPECT_EQ(map().getPngMap()->position(), camera);
    EXPECT_EQ(player().position(), standing);
    const auto reports = sent<gm::req_task_operate>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].taskid(), kHeldTask);
    EXPECT_EQ(reports[0].opttask(), gm::req_task_operate::OPERTASK_FINISH);
}

TEST_F(Plot, WithoutTheCameraItEndsWhereItBegan)
{
    const Vec2 camera = map().getPngMap()->position();
    // No enterCamera here: moveCamera alone shifts the picture, and the end of the plot must still
    // put it back.
    play("moveCamera(2400,1600,0)\r\nexitCamera(0)\r\n");
    seconds(0.6f);
    EXPECT_NE(map().getPngMap()->position(), camera);
    seconds(2);
    EXPECT_FALSE(hasPlot());
    EXPECT_EQ(map().getPngMap()->position(), camera);
}

TEST_F(Plot, BubblesLastOneStepAndUnknownStatementsAreSkipped)
{
    // Has to exist before the plot starts, to catch the line logged for abc(1).
    LogCapture log;
    play("createNpc(1006,1400,900)\r\n"
         "createDialogue(1,1006,35,1,1);abc(1)\r\n"
         "next()\r\n"
         "exitCamera(0)\r\n");
    seconds(2.1f);
    auto* farmer = map().FindNpc(kFarmer);
    ASSERT_NE(farmer, nullptr);
    auto* bubble = farmer->childByTag<engine::Sprite>(CCPlotLayer::kBubbleTag);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isFlippedX());
    EXPECT_LT(bubble->x(), farmer->width() / 2);
    EXPECT_EQ(log.count("func is error"), 1);
    // At about 4.2 s the next() step is running and the plot is not over, so it is the change of
    // step that took the bubble away.
    seconds(2.1f);
    EXPECT_EQ(farmer->childByTag(CCPlotLayer::kBubbleTag), nullptr);
}

// In createDialogue the first argument picks the kind of speaker: 1 an NPC, 2 a monster, 0 the
// player. The monster is found by its id 5, while 8002 picks its picture. The player's bubble
// belongs to the last step, so it must go in the very step that makes it.
TEST_F(Plot, AMonstersBubbleShowsItsFigureAndNoBubbleOutlivesThePlot)
{
    play("createMonster(5,8002,1400,900,0)\r\n"
         "createDialogue(2,5,35,0,0)\r\n"
         "createDialogue(0,0,35,0,0)\r\n");
    seconds(2.1f);
    auto* monster = map().FindMonster(5);
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(monster->childByTag(CCPlotLayer::kBubbleTag), nullptr);
    EXPECT_TRUE(shows("picture:monster/monster_8002/head.png"));
    seconds(2.1f);
    EXPECT_FALSE(hasPlot()) << "the last step ends the plot at once";
    EXPECT_EQ(player().childByTag(CCPlotLayer::kBubbleTag), nullptr);
    EXPECT_EQ(monster->childByTag(CCPlotLayer::kBubbleTag), nullptr);
}

TEST_F(Plot, ACardStaysForItsTimeOrATouch)
{
    auto* plot = play("playCG(40,1)\r\nplayCG(41,0)\r\nexitCamera(0)\r\n");
    EXPECT_TRUE(plot->isCardShown());
    EXPECT_FALSE(hudShown());
    // Cards take touches at once, without the 500 ms wait of other steps: the first tap stops the
    // scrolling, the second moves on to card 41, which then runs out by its own time.
    tap(Vec2{640, 360});
    EXPECT_TRUE(plot->isCardShown()) << "the first touch only ends the scrolling";
    tap(Vec2{640, 360});
    EXPECT_TRUE(plot->isCardShown()) << "the next card";
    seconds(2.1f);
    EXPECT_FALSE(hasPlot());
    EXPECT_TRUE(hudShown());
}

TEST_F(Plot, ABattleIsAskedForAndEndsThePlot)
{
    // createNpc is joined to the same step, yet must not run once enterBattle has ended the plot.
    play("enterBattle(103);createNpc(1006,1400,900)\r\nnext()\r\n");
    EXPECT_FALSE(hasPlot());
    EXPECT_EQ(map().FindNpc(kFarmer), nullptr);
    const auto command = lastSent<vx::req_vxcmd>();
    EXPECT_EQ(command.cmdid(), 5);
    EXPECT_EQ(command.param(), "type=1&taskid=103");
}

TEST_F(Plot, ATaskThatIsNotHeldAbandonsThePlot)
{
    play("checkTask(7);createNpc(1006,1400,900)\r\nexitCamera(0)\r\n");
    EXPECT_FALSE(hasPlot());
    EXPECT_EQ(map().FindNpc(kFarmer), nullptr);
    // Longer than a 2000 ms step, so a plot that went on regardless would have reached its
    // exitCamera by now.
    seconds(3);
    EXPECT_EQ(sentCount<gm::req_task_operate>(), 0);
}

TEST_F(Plot, APlotEndsOnceAndLetsGoOfTheScreen)
{
    // An empty script ends at its first step, before the layer has a parent.
    play("");
    EXPECT_FALSE(hasPlot());

    // The Ref keeps the layer alive after the first ExitCamera has taken it off the map, so that
    // the second call can be made and must send no further report.
    engine::Ref<CCPlotLayer> plot = play("lastTime(5000)\r\nexitCamera(101)\r\n");
    plot->ExitCamera(101);
    plot->ExitCamera(101);
    EXPECT_EQ(sentCount<gm::req_task_operate>(), 1);

    // Removed from outside in the middle of a step, without ExitCamera, the layer must still give
    // up its hold on touches.
    play("lastTime(5000)\r\nexitCamera(0)\r\n")->removeFromParent();
    frames();
    const Vec2 before = player().position();
    tap(Vec2{900, 200});
    seconds(1);
    EXPECT_NE(player().position(), before) << "the map takes touches again";
}

TEST_F(Plot, ABroadcastThatArrivesWhileTheSceneIsPlayedIsSeenOverTheHiddenHud)
{
    auto* bar = mainScene().childByTag<MsgNode>(CCPublicMsgNodeMgr::kBarTag);
    ASSERT_NE(bar, nullptr);
    auto& queue = *CCPublicMsgNodeMgr::getInstance();
    // Empties the queue first, so that the count and the bar's visibility below depend on the one
    // broadcast appended later.
    while (queue.onPlayNextMsg()) {
    }
    // The messages of the arrival pass, and the bar goes.
    for (int second = 0; second < 30 && bar->isVisible(); ++second)
        seconds(1);
    ASSERT_FALSE(bar->isVisible());
    // The first step lasts 2 s, so the HUD is still hidden when the bar is checked 1.1 s after the
    // broadcast.
    play("enterCamera(0,0,0)\r\nlastTime(100)\r\n");
    ASSERT_FALSE(mainScene().getOtherLayer()->isVisible()) << "the scene hides the HUD";
    GameRoomChatMsg broadcast;
    broadcast.type = gm::CHAT_TYPE_SYSTEM;
    broadcast.content = "{type:1,content:The guild war begins at eight./}";
    queue.appendMsg(&broadcast);
    seconds(1.1f);
    EXPECT_EQ(queue.queuedCount(), 0);
    EXPECT_TRUE(bar->isVisible()) << "the message passes in sight";
}

class DialoguePlot : public Plot {
protected:
    // This layer hangs on the main scene instead of the map, so hasPlot does not see it. The task
    // id is set before the first frames run.
    CCPlotOnlyDialogueLayer* talk(std::string_view script, int taskId)
    {
        engine::files::writePath(engine::files::writablePath() + "map/101/task_plot_91.txt", script);
        auto* layer = CCPlotOnlyDialogueLayer::create("map/101/task_plot_91.txt");
        layer->setTaskId(taskId);
        mainScene().addChild(layer, 3);
        frames();
        return layer;
    }
};

TEST_F(DialoguePlot, EachTouchShowsTheNextSpeakerAndTheLastWalksToTheTask)
{
    // Speaker 0 is the player's own role; another number names an NPC.
    auto* plot = talk("0;101;\r\n1006;102;\r\n", kHeldTask);
    EXPECT_TRUE(shows("text:" + ownRole().getNickname()));
    const Vec2 before = player().position();
    tap(Vec2{100, 100});
    EXPECT_EQ(plot->getIndex(), 1);
    EXPECT_TRUE(shows("text:Farmer Barley"));
    EXPECT_EQ(player().position(), before) << "touches never reach the map";
    tap(Vec2{100, 100});
    EXPECT_FALSE(shows("class:CCPlotOnlyDialogueLayer"));
    seconds(1);
    EXPECT_NE(player().position(), before);
}

TEST_F(DialoguePlot, ATextIdAfterABlankOrALineBreakIsItsNumber)
{
    // Only semicolons separate here: the second text id stands on a line of its own and still
    // belongs to speaker 1006.
    auto* plot = talk("0; 3001;\r\n1006;\r\n3002;", 0);
    EXPECT_TRUE(shows("text:Stop!"));
    tap(Vec2{100, 100});
    EXPECT_EQ(plot->getIndex(), 1);
    EXPECT_TRUE(shows("text:I will see"));
}

TEST_F(DialoguePlot, WithoutATaskItOnlyCloses)
{
    talk("1006;102;", 0);
    const Vec2 before = player().position();
    tap(Vec2{100, 100});
    EXPECT_FALSE(shows("class:CCPlotOnlyDialogueLayer"));
    // Gives a walk the time to show; with task id 0 the player must stay where he is.
    seconds(1);
    EXPECT_EQ(player().position(), before);
}

} // namespace
