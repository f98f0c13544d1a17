// The application against the stand-in, from the launch to each way in which a session ends.

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "proto/msg_heart.pb.h"
#include "proto/msg_presence.pb.h"
#include "support/FakeScreens.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

namespace {

constexpr TextId kServerLost{47};
constexpr TextId kLoggedInElsewhere{964};

// Matches exactly one question with this text, so one asked twice fails as well.
auto asks(TextId message)
{
    return ElementsAre(Field(&screens::Question::text, text(message)));
}

// Each test begins logged in. The fake screens are made after the launch and dropped before the
// game is torn down, so they live only while it runs.
class SessionTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch();
        shown.emplace();
        enterGame();
    }

    void TearDown() override
    {
        shown.reset();
        GameTest::TearDown();
    }

    // Past the login scene, which would otherwise connect by itself.
    void enterGame()
    {
        engine::director().replaceScene(engine::Scene::create());
        logIn();
    }

    void expectHeartbeat()
    {
        EXPECT_TRUE(runUntil([&] { return sentCount<vx::req_heart>() > 0; }, 10.1F));
    }

    std::optional<FakeScreens> shown;
};

TEST_F(SessionTest, ALoginElsewhereDuringLoadingIsToldOnceAndTheRoleCanReturn)
{
    shown->running = screens::SceneKind::Loading;
    vx::req_presence entry;
    entry.set_playerid(kPlayerId);
    // Plays a second client: another visit to the server enters with the same player id.
    server().handle(server().visit(serverRole()), sandbox::Envelope::of(entry));
    settle();
    ASSERT_THAT(shown->questions, asks(kLoggedInElsewhere));

    shown->answer(true);
    EXPECT_EQ(ownPlayerId(), 0);

    enterGame();
    EXPECT_EQ(ownPlayerId(), kPlayerId);
    // The return takes up the same role and does not add a second player.
    EXPECT_EQ(server().players().size(), 1u);
    expectHeartbeat();
}

TEST_F(SessionTest, ALostConnectionEndsTheWaitAndANewLoginWorks)
{
    // Stands for a wait in progress, which the lost connection has to end, as no answer will come.
    shown->waiting = true;
    restartServer();
    settle();
    EXPECT_FALSE(shown->waiting);
    ASSERT_THAT(shown->questions, asks(kServerLost));
    EXPECT_FALSE(send(ownRequest<vx::req_heart>()));

    shown->answer(true);
    enterGame();
    EXPECT_EQ(ownPlayerId(), kPlayerId);
    expectHeartbeat();
}

TEST_F(SessionTest, NothingRunsInTheBackgroundAndWhatHappenedThereShowsAfterwards)
{
    app().enterBackground();
    // More than twice the 10.1 seconds within which a heartbeat is otherwise expected, so the
    // silence is no accident of timing.
    seconds(25);
    EXPECT_THAT(sentTypes(), IsEmpty());
    app().enterForeground();
    expectHeartbeat();

    app().enterBackground();
    dropConnection();
    // The loss is not shown yet; the question comes with the first frames after the return.
    EXPECT_THAT(shown->questions, IsEmpty());
    app().enterForeground();
    frames();
    EXPECT_THAT(shown->questions, asks(kServerLost));
}

} // namespace
