/*
 * Launches the real application and checks how it fits the screen, prepares its files, keeps the
 * game clock and reacts to lost connections. Most tests call launch(), raise an event such as a
 * closed server connection, and read the questions that the fake screens recorded; answering one
 * sets off the end of the game or the way back to login. The logic managers are singletons apart
 * from the application, so the teardown tests create them first and then look at which ones are
 * left. The notices at the end are catalogue entries that play over the main scene instead of the
 * fakes.
 */
#include "app/GameApp.h"

#include "device/Analytics.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "gamebase/GameManager.h"
#include "gamebase/SQLiteDB.h"
#include "gamebase/Text.h"
#include "logic/activity/VXGameTurnTableMgr.h"
#include "logic/battle/VXGameBuffMgr.h"
#include "logic/chat/VXGameChatMessagePool.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/rewards/VXGameFundMgr.h"
#include "proto/msg_account.pb.h"
#include "support/Catalogue.h"
#include "support/EngineTest.h"
#include "support/FakeScreens.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using screens::SceneKind;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class App : public EngineTest {
protected:
    // The fakes and the application go before the engine beneath them is torn down.
    void TearDown() override
    {
        shown.reset();
        app.reset();
        EngineTest::TearDown();
    }

    // May be called again within a test. The old application is reset first, because make_unique
    // would otherwise build the new one while the old one still lives. The fakes come after the
    // first frames, so they record only what is asked from then on.
    void launch()
    {
        shown.reset();
        app.reset();
        app = std::make_unique<GameApp>();
        ASSERT_TRUE(app->launch());
        frames();
        shown.emplace();
    }

    void loseServer() { app->onGameServerEvent({1, ConnectionEvent::kClosed}); }
    static void logInElsewhere() { GameManager::getInstance()->dispatch(vx::rsp_account_relogin()); }

    std::vector<std::string> dialogs() const
    {
        std::vector<std::string> texts;
        for (const auto& question : shown->questions)
            texts.push_back(question.text);
        return texts;
    }

    std::unique_ptr<GameApp> app;
    std::optional<FakeScreens> shown;
};

TEST_F(App, FitsTheDesignSizeToTheFrame)
{
    // The side that is short of 16:9 keeps its design length and the other grows. 2340x1080 keeps
    // the height of 720: 1080 / 720 = 1.5, 2340 / 1.5 = 1560, and 1560 / 1280 = 1.21875. 1024x768
    // keeps the width of 1280: 1024 / 1280 = 0.8, 768 / 0.8 = 960, and 960 / 720 = 1.3333.
    const struct {
        engine::Size frame, design;
        float scaleX, scaleY;
    } cases[] = {
        {{1920, 1080}, {1280, 720}, 1, 1},
        {{2340, 1080}, {1560, 720}, 1.21875f, 1},
        {{1024, 768}, {1280, 960}, 1, 1.3333333f},
    };
    for (const auto& expected : cases) {
        app.reset();
        engine::director().setFrameSize(expected.frame);
        launch();
        EXPECT_FLOAT_EQ(engine::winSize().width, expected.design.width);
        EXPECT_FLOAT_EQ(engine::winSize().height, expected.design.height);
        EXPECT_FLOAT_EQ(app->getDesignScaleX(), expected.scaleX);
        EXPECT_FLOAT_EQ(app->getDesignScaleY(), expected.scaleY);
    }
}

TEST_F(App, LaunchPrefersWrittenFilesAndEmptiesThePushQueue)
{
    // The written file and the queue must be there before launch(), which is what deals with them.
    engine::files::writePath(engine::files::writablePath() + "str/tip_str.txt", "written");
    engine::files::makeFolders(dataFolder() + "databases");
    SQLiteDB pushes;
    ASSERT_TRUE(pushes.open(dataFolder() + "databases/notify.db"));
    ASSERT_TRUE(pushes.exec("CREATE TABLE notify(id); INSERT INTO notify VALUES(1);"));

    launch();

    EXPECT_EQ(engine::files::read("str/tip_str.txt"), "written");
    auto rows = pushes.query("SELECT * FROM notify");
    EXPECT_FALSE(rows.query().fetch_row());
    EXPECT_THAT(engine::files::readPath(engine::files::writablePath() + "analytics.log").value(),
                testing::HasSubstr("start desktop\n"));
}

TEST_F(App, ANetworkBreakWaitsForTheForegroundAndAMainLayerThenEndsTheGame)
{
    launch();
    app->enterBackground();
    EXPECT_FALSE(engine::director().isAnimating());
    app->NetWorkNotify();
    // Back in the foreground, but with no main layer running, the break has to go on waiting.
    shown->running = SceneKind::None;
    app->enterForeground();
    frames(3);
    EXPECT_THAT(dialogs(), IsEmpty());

    shown->running = SceneKind::Main;
    frames(3);
    // The lost server has a text of its own, 47; the single entry below shows that it adds no
    // second question to the network's.
    loseServer();
    ASSERT_THAT(dialogs(), ElementsAre(text({837})));
    EXPECT_EQ(shown->questions[0].zOrder, 10);

    shown->answer(false);
    EXPECT_TRUE(engine::director().hasEnded());
    EXPECT_EQ(device::analyticsJournal().back(), "end");
}

TEST_F(App, ANetworkBreakDuringAnUpdateIsDropped)
{
    launch();
    app->setUpdateInProgress(true);
    app->NetWorkNotify();
    app->setUpdateInProgress(false);
    // Coming back to the foreground is when a waiting break would show, so this tells a dropped
    // break from a postponed one. The lost server that follows asks nothing either.
    app->enterBackground();
    app->enterForeground();
    frames(3);
    loseServer();
    EXPECT_THAT(dialogs(), IsEmpty());
}

TEST_F(App, TheReloginDialogHidesTheLostServerThatFollowsIt)
{
    launch();
    logInElsewhere();
    loseServer();
    EXPECT_THAT(dialogs(), ElementsAre(text({964})));

    // Once the relogin question is answered, a lost server may ask again. The list then holds 47
    // alone, as an answered question leaves it.
    shown->answer(false);
    shown->waiting = true;
    loseServer();
    EXPECT_THAT(dialogs(), ElementsAre(text({47})));
    EXPECT_FALSE(shown->waiting);
}

TEST_F(App, OnlyAnUnfinishedLoadingIsTornDownOnTheWayToLogin)
{
    launch();
    for (const SceneKind scene : {SceneKind::Main, SceneKind::Fight, SceneKind::Loading}) {
        shown->running = scene;
        VXGameBuffMgr::getInstance();
        VXGameChatMessagePool::getInstance()->onActive();
        loseServer();
        shown->answer(true);
        // Comparing two conditions checks both directions: the manager must be gone after a
        // loading and must still exist after the main scene or a battle. existing() looks without
        // creating, which getInstance() would do.
        EXPECT_EQ(VXGameBuffMgr::existing() == nullptr, scene == SceneKind::Loading);
        const auto* chatHandler = GameManager::getInstance()->findMsgHandler("gm.rsp_room_chatmsg");
        EXPECT_EQ(chatHandler == nullptr, scene == SceneKind::Loading);
    }
}

// The relogin notice and a lost server tear a loading session down by two lists that differ.
TEST_F(App, ALoadingSessionEndsByTheListOfItsCause)
{
    struct Case {
        bool relogin;
        // The names of the managers that survive, in the order in which the loop below collects
        // them.
        const char* kept;
    };
    for (const auto& [relogin, kept] : {Case{true, "guide turntable fund"}, Case{false, "formations"}}) {
        launch();
        shown->running = SceneKind::Loading;
        // All four exist before the session ends, so a missing one was removed by the teardown.
        VXGameGuideMgr::getInstance();
        VXGameTurnTableMgr::getInstance();
        VXGameFundMgr::getInstance();
        VXGameAreaMgr::getInstance();
        if (relogin)
            logInElsewhere();
        else
            loseServer();
        shown->answer(true);

        std::vector<std::string> left;
        for (const auto& [name, exists] : {std::pair{"guide", VXGameGuideMgr::existing() != nullptr},
                                           {"turntable", VXGameTurnTableMgr::existing() != nullptr},
                                           {"fund", VXGameFundMgr::existing() != nullptr},
                                           {"formations", VXGameAreaMgr::existing() != nullptr}}) {
            if (exists)
                left.emplace_back(name);
        }
        EXPECT_EQ(fmt::format("{}", fmt::join(left, " ")), kept) << relogin;
        // Survivors would outlive this application and reach later tests. All four are removed,
        // including those that the teardown has already taken.
        VXGameGuideMgr::removeSelf();
        VXGameTurnTableMgr::removeSelf();
        VXGameFundMgr::removeSelf();
        VXGameAreaMgr::removeSelf();
    }
}

TEST_F(App, TheGameClockCountsFromItsLatestBase)
{
    launch();
    app->setSystemTime(1000);
    app->addSystemTime(2.9f);
    // 1000 + 2.9 gives 1002: the fraction is cut off, not rounded.
    EXPECT_EQ(app->getSystemTime(), 1002);

    // The new base also discards the 2.9 s counted so far. Ten hours of frames add 36000 s, and
    // the 30 extra frames, half a second, keep the sum clear of a whole second. A plain float sum
    // would drift here: above 32768 its steps are 1/256 s, so a frame of 1/60 s would count as
    // 4/256.
    app->setSystemTime(5000);
    for (int frame = 0; frame < 10 * 3600 * 60 + 30; ++frame)
        app->addSystemTime(kFrameSeconds);
    EXPECT_EQ(app->getSystemTime(), 41000);
}

// The application's own notices, over the main scene.
const Catalogue notices("app", {
                                   {"network_broken", "Play on while the network drops", Setting::MainScene,
                                    [](ScreenTest& test) {
                                        GameApp::getInstance()->NetWorkNotify();
                                        test.frames(2);
                                    }},
                                   {"relogin", "Play on while the account logs in elsewhere", Setting::MainScene,
                                    [](ScreenTest& test) {
                                        // Comes from the server's side, whereas logInElsewhere()
                                        // hands the message straight to the dispatcher.
                                        test.push(vx::rsp_account_relogin());
                                        test.frames(2);
                                    }},
                                   {"server_lost", "Play on while the game server goes away", Setting::MainScene,
                                    [](ScreenTest& test) {
                                        test.dropConnection();
                                        test.seconds(1);
                                    }},
                               });

} // namespace
