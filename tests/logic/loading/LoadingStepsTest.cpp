/*
 * Drives the loading sequence against a test server and checks what it asks for, in which order,
 * and what it leaves behind. begin() logs in and builds the steps, loadUpTo() or loadEagerly()
 * alternates frames with advance(), and leave() or logOut() ends the session so that begin() can
 * follow again. The server's journal holds the requests, and replaying them shows which answers a
 * second login makes shorter. WorldWithoutMap stands in for the map, so a test decides when the
 * figure is ready and can read back the stages loaded.
 */
#include "logic/loading/LoadingSteps.h"

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/chat/VXGameChatMessagePool.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/msg_account.pb.h"
#include "proto/obj_scenedata.pb.h"
#include "server/Sockets.h"
#include "support/FakeScreens.h"
#include "support/GameTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The role on this server is named Tester2, which tells it apart from the role that was cut short
// before it.
constexpr int kOtherServerId = 2;

struct WorldWithoutMap : LoadingSteps::World {
    bool isOwnFigureReady() override { return figureReady; }
    void loadMapStage(int stage) override { stages.push_back(stage); }

    // The room list is reset before the presence is reported, so the scene room is entered on a
    // fresh list. The place is sent as a serialised record with map 0 and point 0,0 set
    // explicitly.
    void enterSceneRoom() override
    {
        vx::obj_scenedata place;
        place.set_mapid(0);
        place.mutable_point()->set_point_x(0);
        place.mutable_point()->set_point_y(0);
        auto& rooms = roleData<VXGamePlayerRoomList>();
        rooms.initDefaultValue();
        VXGameChatMessagePool::getInstance()->onActive();
        rooms.presence("ROOM_SCENE", VXGamePlayerRoomList::Presence::In, place.SerializeAsString());
    }

    bool figureReady = true;
    std::vector<int> stages;
};

class ModelLoading : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch();
        shown.emplace();
        shown->running = screens::SceneKind::Loading;
        shown->hasMainScene = shown->hasHud = shown->hasFigure = false;
    }

    // The screens go before the base fixture is torn down. As a member they would otherwise live
    // on until after TearDown().
    void TearDown() override
    {
        shown.reset();
        GameTest::TearDown();
    }

    void begin(int serverId = kServerId)
    {
        // Past the login scene, which would otherwise connect by itself.
        engine::director().replaceScene(engine::Scene::create());
        shown->mapId = 0;
        logIn(serverId);
        // emplace() replaces the steps of an earlier login, so a second begin() in one test does
        // not go on from the old counter.
        steps.emplace(world);
        LoadingSteps::loadCatalogue();
    }

    // Takes one step per round at most and gives up after 75 rounds, naming the requests still
    // unanswered. Step 0 returns at once without running a frame. The assertion ends this helper
    // and not the calling test.
    void loadUpTo(int step = LoadingSteps::kStepCount)
    {
        for (int frame = 0; frame < 75 && steps->counter() < step; ++frame) {
            frames();
            steps->advance();
        }
        ASSERT_EQ(steps->counter(), step) << "unanswered: " << testing::PrintToString(unanswered());
    }

    // The steps that are taken without waiting for an answer.
    std::vector<int> loadEagerly()
    {
        std::vector<int> early;
        for (int frame = 0; frame < 75 && !steps->isFinished(); ++frame) {
            // No frame runs between these calls, so a step that passes here had no time to get an
            // answer. The counter has already moved on when advance() returns true, hence the
            // minus one.
            while (steps->advance())
                early.push_back(steps->counter() - 1);
            frames();
            // A step that passes after the frames may have waited for its answer, so it is not
            // recorded.
            steps->advance();
        }
        EXPECT_TRUE(steps->isFinished()) << "stuck at step " << steps->counter();
        return early;
    }

    // Ends the session by a pushed notice or by a lost connection. Either way exactly one question
    // must be open, and confirming it completes the exit.
    void leave(bool byReloginNotice)
    {
        if (byReloginNotice)
            push(vx::rsp_account_relogin());
        else
            dropConnection();
        ASSERT_EQ(shown->questions.size(), 1u);
        shown->answer(true);
    }

    // A later request of the same type overwrites the earlier one, so one set of bytes remains per
    // type. The map also sorts the types by name.
    std::map<std::string, std::string> requestsByType()
    {
        std::map<std::string, std::string> requests;
        for (const sandbox::Envelope& request : server().journal().requests)
            requests[request.type] = request.bytes;
        return requests;
    }

    // Hands the request straight to the server and measures how much its answer adds to the link's
    // queue, without the client taking part.
    std::uint64_t answerBytes(const sandbox::Envelope& request)
    {
        const std::uint64_t before = session().link()->bytesQueued();
        server().handle(session(), request);
        return session().link()->bytesQueued() - before;
    }

    std::optional<FakeScreens> shown;
    WorldWithoutMap world;
    std::optional<LoadingSteps> steps;
};

TEST_F(ModelLoading, AsksForTheWholeModelInOrder)
{
    world.figureReady = false;
    begin();
    loadUpTo(5);
    // Everything asked for so far is answered first, so the refusal below can come from the
    // missing figure and not from a late answer.
    settle();
    EXPECT_FALSE(steps->advance());
    world.figureReady = true;
    loadUpTo();

    EXPECT_THAT(world.stages, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(unanswered(), IsEmpty());
    // The comparison is exact in order and number: vx.req_getmyzf has to appear twice in a row.
    EXPECT_EQ(fmt::format("{}", fmt::join(sentTypes(), " ")),
              "gm.req_articles gm.req_myarticles vx.req_map vx.req_mapentry vx.req_mapnpc vx.req_npc "
              "vx.req_monstertype vx.req_monster vx.req_shop vx.req_vip vx.req_myvip vx.req_vip_privilege "
              "vx.req_obj_skill vx.req_obj_upgrade_skill vx.req_skill gm.req_mytask gm.req_dbtask gm.req_email "
              "vx.req_mypet vx.req_skill_book_mem vx.req_pet_fightspan gm.req_roster gm.req_enemy vx.req_rank_all "
              "vx.req_achieve vx.req_plunder_title vx.req_myachieve vx.req_achieve_award vx.req_arena "
              "vx.req_my_gang vx.req_gang_conf vx.req_dailytasktype vx.req_mydailytasktype vx.req_mywelfare "
              "vx.req_mycheckin vx.req_oranment_strong_rule vx.req_synthesis_rule vx.req_marry_ring_conf "
              "vx.req_marry_ready vx.req_equips vx.req_buff gm.req_game_conf vx.req_online_mem vx.req_online "
              "gm.req_room_presence vx.req_myactivity vx.req_activityplan vx.req_announcement vx.req_guide_content "
              "vx.req_my_guide vx.req_ornament_smelit vx.req_myoptact vx.req_cycle_charge_conf "
              "vx.req_mycycle_charge vx.req_zfeffect vx.req_getmyzf vx.req_getmyzf vx.req_zfupgrade "
              "vx.req_myapprentice vx.req_pet_exp_lv vx.req_my_seven_day vx.req_myaccruredcharge "
              "vx.req_opt_synthesis vx.req_my_festival vx.req_offpush vx.req_rides vx.req_myride "
              "vx.req_family_buy_conf vx.req_family_conf vx.req_family_bag");
}

TEST_F(ModelLoading, ASecondLoginSendsTheStoredStampsAndGetsNoRows)
{
    begin();
    loadUpTo();
    const auto first = requestsByType();
    logOut();

    begin();
    loadUpTo();
    std::vector<std::string> stamped;
    for (const auto& [type, bytes] : requestsByType()) {
        // Both requests are answered in the same session, so a shorter answer to the newer one
        // means that its contents made the server leave rows out. A type that the first login did
        // not send makes at() throw and fails the test.
        if (answerBytes({type, bytes}) < answerBytes({type, first.at(type)}))
            stamped.push_back(type);
    }
    EXPECT_EQ(fmt::format("{}", fmt::join(stamped, " ")),
              "gm.req_articles gm.req_dbtask gm.req_game_conf vx.req_achieve vx.req_achieve_award vx.req_arena "
              "vx.req_buff vx.req_dailytasktype vx.req_family_buy_conf vx.req_gang_conf vx.req_guide_content "
              "vx.req_map vx.req_mapentry vx.req_mapnpc vx.req_marry_ring_conf vx.req_monster vx.req_monstertype "
              "vx.req_npc vx.req_obj_skill vx.req_obj_upgrade_skill vx.req_offpush vx.req_online_mem "
              "vx.req_ornament_smelit vx.req_pet_exp_lv vx.req_pet_fightspan vx.req_plunder_title vx.req_rides "
              "vx.req_synthesis_rule vx.req_vip vx.req_zfeffect vx.req_zfupgrade");
    // The articles were among the shortened answers, so this template has to come from what the
    // first login stored.
    EXPECT_NE(findTemplate(60010001), nullptr);
}

constexpr int kStepsPerRun = 10;
class ModelLoadingCutShort : public ModelLoading, public testing::WithParamInterface<int> {};

// The map stages and the menu buttons need no answer, and the parameters, notices and push schedule are the same for
// every role. Any other step that does not wait has found what the last role left behind.
TEST_P(ModelLoadingCutShort, LeavesNothingToTheNextRole)
{
    // A parameter of 20 covers steps 20 to 29. The loop stops at the first failure, as later
    // rounds would start from a broken state.
    for (int step = GetParam(); step < GetParam() + kStepsPerRun && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        // Odd steps leave by the notice and even ones by a dropped connection, so each run tries
        // both ways out.
        const bool byReloginNotice = step % 2 == 1;
        begin();
        loadUpTo(step);
        leave(byReloginNotice);

        begin(kOtherServerId);
        // The listed steps may pass without waiting but need not, hence a subset and not an equal
        // list.
        EXPECT_THAT(loadEagerly(), testing::IsSubsetOf({27, 28, 29, 30, 31, 32, 37, 24, 34, 46}));
        EXPECT_EQ(ownRole().getNickname(), "Tester2");
        leave(byReloginNotice);
    }
}

// The end of the range is exclusive, so the added one lets a run begin at the last count itself.
INSTANTIATE_TEST_SUITE_P(AtEachStep, ModelLoadingCutShort,
                         testing::Range(0, LoadingSteps::kStepCount + 1, kStepsPerRun));

} // namespace
