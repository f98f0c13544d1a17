#include "engine/Director.h"
#include "fight/FightBaseHandler.h"
#include "fight/FightBaseNode.h"
#include "fight/FightBtnSkill.h"
#include "fight/FightTeam.h"
#include "fight/SceneFight.h"
#include "gamebase/SceneTags.h"
#include "proto/msg_fight.pb.h"
#include "server/features/Battles.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <random>

namespace {

FightBaseHandler* driver()
{
    SceneFight* scene = SceneFight::running();
    return scene ? scene->getFightHandler() : nullptr;
}

bool isBackOnTheMap()
{
    return engine::director().sceneCount() == 1 && engine::director().runningScene() &&
           engine::director().runningScene()->tag() == tags::kMainScene;
}

sandbox::BattleFighter lasting(int index, int type, int memberId, const char* name)
{
    return {
        .index = index, .type = type, .memberId = memberId, .name = name, .hp = 90000, .maxHp = 100000, .attack = 1};
}

// A battle that goes on for as long as a screen is looked at, with lasting effects on every side. Each side stands
// spread over its slots as a formation puts its pets: nobody has another fighter of its side to run through on the
// way to its target, or standing where an attacker stops, and nobody stands under the skill bar at the lower right.
sandbox::BattlePlan longBattle(int kind)
{
    sandbox::BattlePlan plan;
    plan.kind = kind;
    plan.ownPower = 1;
    plan.buffChance = 100;
    plan.mostRounds = 1000;
    // A world boss's bars take the upper left, so there the pets stand in the lowest row.
    plan.allies = kind == 5 ? std::vector{lasting(6, 2, 9001, "Snowdrop"), lasting(0, 2, 9002, "Cinder")}
                            : std::vector{lasting(2, 2, 9001, "Snowdrop"), lasting(6, 2, 9002, "Cinder")};
    plan.enemies = kind == 5 ? std::vector{lasting(13, 4, 8010, "Horned Lord"), lasting(15, 4, 8008, "Red Dragon")}
                             : std::vector{lasting(13, 3, 8009, "Bandit"), lasting(9, 3, 8002, "Grey Wolf"),
                                           lasting(15, 3, 8001, "Green Slime")};
    return plan;
}

ScreenRow battleRow(const char* name, const char* reachedBy, int kind)
{
    return {name, reachedBy, Setting::MainScene, [kind](ScreenTest& test) {
                sandbox::startBattle(test.session(), longBattle(kind));
                ASSERT_TRUE(test.runUntil([] { return driver() && driver()->getStep() > 0; }));
                test.seconds(0.6f);
            }};
}

const Catalogue screens("fight", {
                                     battleRow("battle", "Walk up to a monster of the field", 0),
                                     battleRow("world_boss", "Fight a world boss", 5),
                                 });

} // namespace

class BattlePlaybackTest : public MainSceneTest {
protected:
    struct Played {
        bool ended = false;
        bool hpChecked = false;
    };

    // Plays the battle that the stand-in has begun, in frames of the lengths given, until the map is back.
    Played playOut(const std::function<float()>& frameLength, float limit = 900)
    {
        Played played;
        bool fought = false;
        for (float time = 0; time < limit;) {
            const float length = frameLength();
            setFrameSeconds(length);
            frame();
            time += length;
            FightBaseHandler* playing = driver();
            fought |= playing != nullptr;
            if (playing && playing->isOver() && !played.hpChecked) {
                played.hpChecked = true;
                expectServersHp(*playing);
            }
            if (fought && isBackOnTheMap() && !shows("class:LayerEnterFightEffect")) {
                played.ended = true;
                break;
            }
        }
        setFrameSeconds(kFrameSeconds);
        return played;
    }

    void expectServersHp(const FightBaseHandler& playing)
    {
        const auto* fighters = sandbox::battleFighters(session());
        ASSERT_NE(fighters, nullptr);
        for (const auto& shown : playing.getFightTeam()->getTeammates()) {
            const auto held = std::ranges::find(*fighters, shown->getSlot(), &sandbox::BattleFighter::index);
            ASSERT_NE(held, fighters->end()) << "slot " << shown->getSlot();
            EXPECT_EQ(shown->getHp(), held->hp) << "slot " << shown->getSlot();
        }
    }
};

// Two hundred battles, in shards of 25 that run side by side; each shard has every kind of battle.
constexpr int kBattles = 200;
constexpr int kBattlesPerShard = 25;

class RandomBattles : public BattlePlaybackTest, public testing::WithParamInterface<int> {};

TEST_P(RandomBattles, OfEveryKindPlayToTheEndWithTheServersHp)
{
    std::mt19937 lengths(5 + GetParam());
    const auto someFrame = [&] {
        constexpr float kLengths[] = {1.0f / 60, 1.0f / 30, 0.05f, 0.1f, 0.2f};
        return kLengths[std::uniform_int_distribution<int>(0, 4)(lengths)];
    };

    const auto first = static_cast<std::uint32_t>(1 + GetParam() * kBattlesPerShard);
    for (std::uint32_t seed = first; seed < first + kBattlesPerShard; ++seed) {
        SCOPED_TRACE(testing::Message() << "battle " << seed);
        sandbox::startBattle(session(), sandbox::randomBattle(seed));
        const Played played = playOut(someFrame);
        ASSERT_TRUE(played.ended);
        EXPECT_TRUE(played.hpChecked);
        EXPECT_FALSE(sandbox::isInBattle(session()));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomBattles, testing::Range(0, kBattles / kBattlesPerShard));

TEST_F(BattlePlaybackTest, WithoutAutoFightThePlayersTurnWaitsUpToTenSecondsForAChoice)
{
    sandbox::BattlePlan plan;
    plan.ownPower = 1;
    plan.mostRounds = 1000;
    plan.enemies = {lasting(13, 3, 8001, "Green Slime")};
    const auto held = [this](int index, int sandbox::BattleFighter::*field) {
        const auto* fighters = sandbox::battleFighters(session());
        const auto fighter = std::ranges::find(*fighters, index, &sandbox::BattleFighter::index);
        return fighter == fighters->end() ? -1 : (*fighter).*field;
    };
    const auto awaitTurn = [this] {
        const int readies = sentCount<vx::req_fight_ready>();
        ASSERT_TRUE(runUntil([&] { return sentCount<vx::req_fight_ready>() > readies; }, 60));
    };

    sandbox::startBattle(session(), plan);
    awaitTurn();
    const int untouched = held(13, &sandbox::BattleFighter::hp);
    seconds(9);
    EXPECT_EQ(held(13, &sandbox::BattleFighter::hp), untouched) << "the turn waits for a choice";
    seconds(1.5f);
    EXPECT_LT(held(13, &sandbox::BattleFighter::hp), untouched) << "and is played with a strike after 10 s";

    // A turn with enough SP for a skill, which the player pays for when the turn is played.
    const auto clickable = [this]() -> engine::Node* {
        for (engine::Node* button : findAll("class:FightBtnSkill")) {
            const auto* each = static_cast<FightBtnSkill*>(button);
            if (each->isUsable() && each->getStatus() == FightBtnSkill::kClickable)
                return button;
        }
        return nullptr;
    };
    engine::Node* skill = nullptr;
    for (int turn = 0; turn < 5 && !skill; ++turn) {
        awaitTurn();
        skill = clickable();
    }
    ASSERT_NE(skill, nullptr);
    const int sp = held(4, &sandbox::BattleFighter::sp);
    tap(skill);
    settle();
    EXPECT_EQ(sentCount<vx::req_fight_useskill>(), 1);
    EXPECT_LT(held(4, &sandbox::BattleFighter::sp), sp) << "a choice plays the turn at once";
}
