// A connection that breaks at any moment of the way in, of a map change and of a battle: the player is told, goes back
// to the login scene, and plays again.

#include "Scene/SceneLoading.h"
#include "engine/Director.h"
#include "fight/FightBaseHandler.h"
#include "fight/SceneFight.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/loading/LoadingSteps.h"
#include "proto/obj_player.pb.h"
#include "server/Accounts.h"
#include "server/features/Battles.h"
#include "support/ScreenTest.h"

#include <fmt/format.h>

namespace {

constexpr char kLoginButton[] = "tag:10901";
constexpr char kEnterButton[] = "tag:10602";
constexpr char kPlayButton[] = "picture:rolecreate/enter_n.png";
constexpr char kLoginScene[] = "class:SceneLogin";
constexpr char kMainScene[] = "class:SceneMain";
constexpr char kQuestion[] = "class:DialogCommon";
constexpr TextId kServerLost{47};
constexpr int kMapChangeStages = 6;
constexpr int kStepsPerTest = 7;
// Integer division sets the number of tests, so a remainder would go uncut without a word: 22
// steps would make 3 tests for steps 0 to 20 and leave out step 21.
static_assert(LoadingSteps::kStepCount % kStepsPerTest == 0, "every step is cut");

enum class Cut { Closed, ServerRestarted };

class ConnectionFaults : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        launch();
    }

    // The dialog's class does not tell which question it asks, so the first 12 bytes of the text
    // are looked for as well.
    bool asksServerLost() const { return shows(kQuestion) && shows("text:" + text(kServerLost).substr(0, 12)); }
    SceneLoading* loading() const { return find<SceneLoading>("class:SceneLoading"); }

    // A failed ASSERT returns from this function only; the caller runs on to its next line.
    void await(std::string_view selector)
    {
        ASSERT_TRUE(runUntil([&] { return shows(selector); }, 10)) << selector << " did not appear";
    }

    // From the login scene that has just come up.
    void play(std::string_view until)
    {
        tapWhenShown(kLoginButton);
        auto& accounts = server().accounts();
        // A test plays more than once. The role is added only while the account has none on this
        // server, so a later play does not give it a second one.
        if (accounts.rolesOf(kUserId, kServerId).empty()) {
            auto record = server().table<vx::ObjPlayer>("account/new_role");
            record.set_userid(kUserId);
            record.set_nickname(kNickname);
            // Without the first day's gift, whose box would take the touches that answer the question.
            record.clear_loginboxid();
            accounts.addRole(kServerId, record);
        }
        tapWhenShown(kEnterButton);
        tapWhenShown(kPlayButton);
        await(until);
    }

    void tapWhenShown(std::string_view selector)
    {
        await(selector);
        tap(selector);
        settle();
    }

    void cut(Cut how)
    {
        if (how == Cut::Closed)
            dropConnection();
        else
            restartServer();
    }

    // The question stays on top of whatever runs, and its answer leads back to the login scene.
    void expectBackToLogin()
    {
        // The client needs some time to notice the cut and raise the question.
        seconds(1);
        ASSERT_TRUE(asksServerLost());
        answerQuestion(true);
        await(kLoginScene);
        // A player id of 0 shows that the client has let go of the old role, not just changed the
        // scene.
        EXPECT_EQ(ownPlayerId(), 0);
        EXPECT_FALSE(shows(kQuestion));
    }
};

class LoadingCut : public ConnectionFaults, public testing::WithParamInterface<int> {};

TEST_P(LoadingCut, LeadsBackToLoginAndInAgainAtEveryStep)
{
    // Parameter 2 covers steps 14 to 20.
    const int first = GetParam() * kStepsPerTest;
    play("class:SceneLoading");
    for (int step = first; step < first + kStepsPerTest; ++step) {
        SCOPED_TRACE(fmt::format("step {}", step));
        // The wait also stops at a later step, so that a step passed over fails at once in the
        // comparison below instead of running out the time.
        ASSERT_TRUE(runUntil([&] { return loading()->getStep() >= step; }, 5));
        ASSERT_EQ(loading()->getStep(), step);
        // Seven is odd, so the kind of cut that a test begins with alternates: the first closes
        // the connection at step 0, the second restarts the server at step 7.
        cut(step % 2 == 0 ? Cut::Closed : Cut::ServerRestarted);
        expectBackToLogin();
        // Starts the fresh loading that the next round cuts one step later. After the last round
        // nothing cuts it, and it must run through to the main scene.
        play("class:SceneLoading");
    }
    await(kMainScene);
    EXPECT_FALSE(shows(kQuestion));
}

INSTANTIATE_TEST_SUITE_P(Steps, LoadingCut, testing::Range(0, LoadingSteps::kStepCount / kStepsPerTest));

class MapChangeCut : public ConnectionFaults, public testing::WithParamInterface<std::tuple<int, Cut>> {};

TEST_P(MapChangeCut, LeadsBackToLoginAndInAgainAtEveryStage)
{
    const auto [stage, how] = GetParam();
    play(kMainScene);
    // The target is the map the role already stands on, so the change needs no other map.
    screens::scenes().pushMapChange(ownRole().getAttr(attr::kMapId), {1200, 800});
    // Stage n is cut after n frames. The check that follows makes sure that the map change is
    // still on screen by then.
    frames(stage);
    ASSERT_TRUE(shows("class:SceneChangeScene"));
    cut(how);
    expectBackToLogin();
    play(kMainScene);
    EXPECT_FALSE(shows(kQuestion));
}

// Range leaves out its end, hence the + 1: stages 1 to 6 with two cuts each make 12 tests.
INSTANTIATE_TEST_SUITE_P(Stages, MapChangeCut,
                         testing::Combine(testing::Range(1, kMapChangeStages + 1),
                                          testing::Values(Cut::Closed, Cut::ServerRestarted)));

// The moments of a battle: its opening effect, its first and a later step, and its result.
enum class Moment { Opening, FirstStep, LaterStep, Result };

// Null until the battle scene runs, which the polling in hasReached() has to expect.
FightBaseHandler* playback()
{
    SceneFight* scene = SceneFight::running();
    return scene ? scene->getFightHandler() : nullptr;
}

// A battle that lasts, or one that the first blow ends.
sandbox::BattlePlan battleFor(Moment moment)
{
    sandbox::BattlePlan plan;
    const int hp = moment == Moment::Result ? 1 : 50000;
    plan.enemies = {{.index = 13, .memberId = 8001, .name = "Slime", .hp = hp, .maxHp = hp, .attack = 1}};
    return plan;
}

bool hasReached(const ScreenTest& test, Moment moment)
{
    switch (moment) {
    case Moment::Opening:
        return test.shows("class:LayerEnterFightEffect");
    case Moment::FirstStep:
        return playback() && playback()->getStep() > 0;
    case Moment::LaterStep:
        // The wait ends at the first poll that holds, so this cut comes at step 3 or soon after,
        // while FirstStep cuts as soon as the count leaves 0.
        return playback() && playback()->getStep() > 2;
    case Moment::Result:
        return test.shows("class:FightResultDialog");
    }
    return false;
}

class BattleCut : public ConnectionFaults, public testing::WithParamInterface<std::tuple<Moment, Cut>> {};

TEST_P(BattleCut, LeadsBackToLoginAndInAgainAtEveryMoment)
{
    const auto [moment, how] = GetParam();
    play(kMainScene);
    sandbox::startBattle(session(), battleFor(moment));
    ASSERT_TRUE(runUntil([&] { return hasReached(*this, moment); }, 60));
    cut(how);
    expectBackToLogin();
    // Only the login scene may be left; a battle or main scene still stacked beneath it would
    // raise the count.
    EXPECT_EQ(engine::director().sceneCount(), 1);
    play(kMainScene);
    // The new login must not lead back into the battle that was cut.
    EXPECT_FALSE(shows("class:SceneFight") || shows(kQuestion));
}

INSTANTIATE_TEST_SUITE_P(Moments, BattleCut,
                         testing::Combine(testing::Values(Moment::Opening, Moment::FirstStep, Moment::LaterStep,
                                                          Moment::Result),
                                          testing::Values(Cut::Closed, Cut::ServerRestarted)));

} // namespace
