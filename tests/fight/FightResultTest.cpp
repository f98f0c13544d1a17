/*
 * Plays battle messages into the model and checks the screens that answer them: the result dialog
 * after a battle and the intro before one between players. The scene message goes in first and its
 * own intro is removed, then the finishing record with its loot; both the catalogue rows and the
 * tests take this path. Dialogs are created after the messages, because the outcome reaches them
 * through the model and not as an argument. Whether a result is up is read from the number of
 * scenes on the director's stack.
 */
#include "Scene/hud/HudCommon.h"
#include "engine/Director.h"
#include "fight/FightResultDialog.h"
#include "fight/LayerEnterFightEffect.h"
#include "gamebase/SceneTags.h"
#include "logic/battle/VXGameFightMgr.h"
#include "proto/msg_fight.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using Battle = vx::rsp_fight_scene;
using hud::kGangWarMap;
using hud::kIceMap;

namespace {

// The defaults make a plain victory without loot on the present map, so a case written as {} is a
// complete one.
struct Outcome {
    bool won = true;
    Battle::SCENE_TYPE kind = Battle::NORMAL;
    std::vector<std::pair<int, int>> loots{};
    int mapId = 0; // 0 stays on the present map.
};

// Gives the model a battle, and takes the intro away before it can start the fight.
void announce(ScreenTest& test, Battle::SCENE_TYPE kind)
{
    Battle battle;
    battle.set_ret(Battle::OK);
    battle.set_battleid(1);
    battle.set_playerindex(0);
    battle.set_sceneattr(0);
    battle.set_scenetype(kind);
    // The sample role against Briar, with their figures, levels and power as the world gives them.
    for (const auto& [leader, figure, name, level, power] :
         {std::tuple{battle.mutable_self(), 2, "Tester", 30, 8600}, {battle.mutable_target(), 1, "Briar", 38, 12900}}) {
        leader->set_type(static_cast<vx::MEMBERTYPE>(1));
        leader->set_memberid(figure);
        leader->set_name(name);
        leader->set_level(level);
        leader->set_fightvalue(power);
    }
    test.push(battle);
    // The lookup is dereferenced unchecked, so the push must have put the intro on the screen by
    // the time it returns.
    test.find("class:LayerEnterFightEffect")->removeFromParent();
}

void finish(ScreenTest& test, const Outcome& outcome)
{
    // A map change has to be over before the battle is announced. Besides the map number the wait
    // asks for a single scene, since isUp counts scenes and one left over would upset it.
    if (outcome.mapId != 0 && outcome.mapId != hud::currentMapId()) {
        hud::enterMap(outcome.mapId);
        ASSERT_TRUE(test.runUntil(
            [&] { return hud::currentMapId() == outcome.mapId && engine::director().sceneCount() == 1; }));
        test.settle();
    }
    announce(test, outcome.kind);
    vx::rsp_fight_finish record;
    record.set_ret(outcome.won ? record.WIN : record.DEFEAT);
    record.set_type(record.TYPE_NORMAL);
    // The same id that announce gave the battle, so that the record belongs to it.
    record.set_battleid(1);
    for (const auto& [id, count] : outcome.loots) {
        auto& loot = *record.add_loots();
        loot.set_articlesid(id);
        loot.set_count(count);
    }
    test.push(record);
}

ScreenRow resultRow(const char* name, Outcome outcome)
{
    // The outcome is captured by value, because the opener runs long after this function has
    // returned.
    return {name, "The end of a battle", Setting::MainScene, opens<FightResultDialog>([=](ScreenTest& test) {
                finish(test, outcome);
                FightResultDialog::open(catalogueHost(), 1);
                test.settle();
                // One second is past the 0.8 at which a gang war's rows are checked to be there,
                // and well before the 3.3 at which the shortest results close.
                test.seconds(1);
            })};
}

const Catalogue
    screens("result",
            {
                resultRow("victory",
                          {.loots = {{10050001, 320}, {10060001, 80}, {10010001, 500}, {10080001, 2}, {12010001, 1}}}),
                resultRow("plundered", {false, Battle::PLUNDER_PASSIVE, {{10010001, 900}}}),
                resultRow("gang_war", {true, Battle::PK, {{10300001, 12}, {10300002, 5}, {10300003, 20}}, kGangWarMap}),
                resultRow("ice_reflected", {true, Battle::PLUNDER, {{10200004, 1}, {10200001, 25}}, kIceMap}),
                {"versus", "The start of a battle between players", Setting::MainScene,
                 opens<LayerEnterFightEffect>([](ScreenTest& test) {
                     announce(test, Battle::PK);
                     LayerEnterFightEffect::open(catalogueHost(), Battle::PK);
                     test.settle();
                     test.seconds(0.8f);
                 })},
            });

class FightResultTest : public MainSceneTest {
protected:
    // In a scene of its own, as in a battle.
    void showResult(const Outcome& outcome)
    {
        finish(*this, outcome);
        auto* scene = engine::Scene::create();
        scene->add(engine::Layer::create(), 0, tags::kMainLayer)->addChild(FightResultDialog::create(1));
        engine::director().pushScene(scene);
        frames();
    }

    // The main scene counts one and the result's scene the second; closing the dialog takes the
    // count back to one.
    static bool isUp() { return engine::director().sceneCount() == 2; }
};

TEST_F(FightResultTest, EachOutcomeShowsItsPanelAndClosesByItself)
{
    const struct {
        Outcome outcome;
        const char* shown;
        float closesAfter;
    } cases[] = {
        {{}, "picture:fight/txt_zdtj.png", 3.3f},
        {{.loots = {{10600001, 1}}}, "picture:fight/createDtnpc.png", 4.3f},
        {{true, Battle::PLUNDER, {{10010001, 70}}}, "text:Coins won", 3.3f},
        {{true, Battle::PK_PASSIVE}, "text:Opponent beaten", 3.3f},
        {{false, Battle::PLUNDER_POLICE}, "text:You were arrested", 3.3f},
        {{true, Battle::NORMAL, {{10200003, 1}, {10200099, 9}}, kIceMap}, "picture:fight/trible.png", 4.3f},
        {{false, Battle::PK, {{10200004, 1}, {10200001, 9}}, kIceMap}, "picture:fight/fallToWin.png", 3.3f},
    };
    for (const auto& [outcome, shown, closesAfter] : cases) {
        SCOPED_TRACE(shown);
        showResult(outcome);
        // Looks 0.1 seconds before the given time and 0.2 after it: for 3.3 the dialog must be up
        // at 3.2 and gone at 3.5.
        seconds(closesAfter - 0.1f);
        EXPECT_TRUE(isUp());
        EXPECT_TRUE(shows(shown));
        seconds(0.3f);
        // An assertion, because a scene left standing would make the next case count three.
        ASSERT_FALSE(isUp());
    }
}

TEST_F(FightResultTest, AKillStreakComesBeforeTheGangWarsRows)
{
    showResult({true, Battle::PK, {{10300001, 3}, {10300003, 20}}, kGangWarMap});
    // The streak's picture stands alone at 0.6 seconds, and the rows have joined it by 0.8.
    seconds(0.6f);
    EXPECT_TRUE(shows("picture:fight/txt_ls.png"));
    EXPECT_FALSE(shows("text:Guild Merit"));
    seconds(0.2f);
    EXPECT_TRUE(shows("text:Guild Merit"));
}

TEST_F(FightResultTest, ATapClosesItOnlyOnceItIsComplete)
{
    // The first tap comes before the panel has finished appearing and must be ignored; 0.4 seconds
    // later the same tap closes it.
    showResult({});
    tap(engine::Vec2{640, 360});
    EXPECT_TRUE(isUp());
    seconds(0.4f);
    tap(engine::Vec2{640, 360});
    EXPECT_FALSE(isUp());
}

TEST_F(FightResultTest, TheAttackerStandsOnTheLeftOfTheIntro)
{
    for (const auto& [kind, ownOnLeft, title] : {std::tuple{Battle::PLUNDER, true, "picture:fight/txt_dj.png"},
                                                 {Battle::PLUNDER_POLICE, false, "picture:fight/txt_zy.png"}}) {
        announce(*this, kind);
        const engine::Ref<engine::Node> intro = show(LayerEnterFightEffect::create(kind));
        seconds(1);
        EXPECT_EQ(find("text:Lv 30 Tester")->worldBox().x < find("text:Lv 38 Briar")->worldBox().x, ownOnLeft);
        EXPECT_TRUE(shows(title));
        // Has to go before the next kind is announced, or the lookups could find the old intro and
        // its names.
        intro->removeFromParent();
    }
}

} // namespace
