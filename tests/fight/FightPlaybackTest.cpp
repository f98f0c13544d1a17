/*
 * Plays whole battles from server messages and checks what the client shows, sends and leaves
 * behind. The builders sceneOf, actionOf and finishOf make the messages; begin() announces a
 * battle and waits for its driver, after which the pushed sequences wait in VXGameFightMgr and are
 * played as runUntil() advances frames. A battle must have begun before driver() or fighterAt() is
 * dereferenced, since both reach into the running SceneFight. Tests that play several battles
 * either return to the map between them or let the next battle replace the driver of the last.
 * Later parts cover the fight's chat strip, its sounds, boss bars and guides, and how playing time
 * grows with the input.
 */
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "fight/FightBaseHandler.h"
#include "fight/FightBaseNode.h"
#include "fight/FightBtnSkill.h"
#include "fight/FightTeam.h"
#include "fight/SceneFight.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "proto/msg_fight.pb.h"
#include "proto/msg_guide.pb.h"
#include "proto/msg_player_skill.pb.h"
#include "server/features/Battles.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <limits>

using testing::ElementsAre;

namespace {

using Battle = vx::rsp_fight_scene;
using Finish = vx::rsp_fight_finish;

// The scene, the finish, the "no longer exists" reply and the seqfinish answers all carry this id,
// so they speak of one battle.
constexpr int kBattleId = 31;
constexpr int kOwn = 4;
constexpr int kEnemy = 13;
// The skill that actions use unless told otherwise. Several tests also look up its row in the
// skill table, copy it with one value changed and push the copy.
constexpr int kStrike = 1000;

// Tests fill this by position, so the order of the fields matters: {kEnemy, 3, 800} is slot 13,
// type 3, 800 HP. Only the slot lacks a default, which makes {kEnemy} alone a full opponent.
struct Fighter {
    int index;
    int type = 3;
    int hp = 1000;
    int memberId = 8001;
    // 0 means that no user stands behind the fighter; addMember() then leaves the user and player
    // ids unset.
    int userId = 0;
    const char* name = "Slime";
};

// Serves both the opening line-up of a scene and the line-up that an action reports after it, so a
// fighter is described the same way in both.
void addMember(google::protobuf::RepeatedPtrField<vx::objfightmember>& list, const Fighter& fighter)
{
    auto& member = *list.Add();
    member.set_index(fighter.index);
    member.set_type(static_cast<vx::MEMBERTYPE>(fighter.type));
    member.set_memberid(fighter.memberId);
    member.set_name(fighter.name);
    member.set_hp(fighter.hp);
    // The maximum is the same for all fighters, so a Fighter's HP reads directly as tenths of a
    // percent: 999 is 99.9%.
    member.set_maxhp(1000);
    member.set_sp(0);
    if (fighter.userId != 0) {
        member.set_userid(fighter.userId);
        member.set_playerid(fighter.userId);
    }
}

// The smallest battle: the test's own user in slot 4 and one default opponent in slot 13, both at
// 1000 of 1000 HP.
const std::vector<Fighter> kTwo{{kOwn, 1, 1000, 0, GameTest::kUserId, "Tester"}, {kEnemy}};

// Builds an accepted battle seen from slot kOwn. Tests that need a scene type, a monster group or
// another skill cost change the returned message before they push it.
Battle sceneOf(const std::vector<Fighter>& fighters, int attributes = 0)
{
    Battle battle;
    battle.set_ret(Battle::OK);
    battle.set_battleid(kBattleId);
    battle.set_playerindex(kOwn);
    battle.set_sceneattr(attributes);
    // 50 covers either skill below, at 10 or 30; the auto-fight test counts on finding two usable
    // buttons.
    battle.set_sp(50);
    // The order matters to callers: mutable_skill(1) is skill 1002.
    for (const auto& [id, sp] : {std::pair{1001, 10}, {1002, 30}}) {
        auto& skill = *battle.add_skill();
        skill.set_skillid(id);
        skill.set_skilllevel(1);
        skill.set_needsp(sp);
    }
    for (const Fighter& fighter : fighters)
        addMember(*battle.mutable_member(), fighter);
    return battle;
}

// The change is signed: -200 takes 200 HP away, 100 gives 100 back, and 0 is a blow that alters
// nothing.
struct Blow {
    int target;
    int change;
};

// The outer list holds behaviours, which are played one after another; each inner list holds the
// blows of one behaviour. The same slot may appear twice in a list.
vx::rsp_fight_seq actionOf(int seqId, int attacker, std::vector<std::vector<Blow>> behaviours, int next,
                           const std::vector<Fighter>& after, int skill = kStrike)
{
    vx::rsp_fight_seq action;
    action.set_seqid(seqId);
    action.set_attackindex(attacker);
    action.set_attackafterhp(1000);
    action.set_fightround(1);
    action.set_skillid(skill);
    // mutable_fightinfo() makes the field present even when there are no behaviours, so a test
    // that wants it absent has to clear it afterwards.
    auto& info = *action.mutable_fightinfo();
    for (const auto& blows : behaviours) {
        auto& behaviour = *info.add_behavior();
        for (const Blow& blow : blows) {
            auto& target = *behaviour.add_target();
            target.set_targetindex(blow.target);
            target.set_targetchanghehp(blow.change);
        }
    }
    // A negative value leaves the field unset, so the sequence names nobody as next, which is
    // different from naming an enemy.
    if (next >= 0)
        action.set_nextattackerindex(next);
    // With an empty list the action reports no line-up, and the HP seen afterwards can come only
    // from the blows themselves.
    for (const Fighter& fighter : after)
        addMember(*action.mutable_member(), fighter);
    return action;
}

Finish finishOf(Finish::RESULT result = Finish::WIN, Finish::TYPE type = Finish::TYPE_NORMAL, int escapeIndex = -1)
{
    Finish finish;
    finish.set_ret(result);
    finish.set_type(type);
    finish.set_battleid(kBattleId);
    // Slots count from 0 here, so the default of -1 stands for a finish in which nobody escaped
    // and leaves the field out.
    if (escapeIndex >= 0)
        finish.set_escapeindex(escapeIndex);
    return finish;
}

// Gives null while no fight scene runs. The wait in begin() relies on that, because it polls
// before the scene is up; the other callers dereference the result and need a battle that has
// begun.
FightBaseHandler* driver()
{
    SceneFight* scene = SceneFight::running();
    return scene ? scene->getFightHandler() : nullptr;
}

} // namespace

// Holds the waits that the tests share. They poll frame by frame, so a test states which condition
// it needs and not how long an animation takes.
class FightPlaybackTest : public MainSceneTest {
protected:
    // Announces the battle and waits until the driver has begun.
    void begin(const Battle& battle)
    {
        push(battle);
        // The driver already exists while the start tip is on show, so both are checked. A failed
        // ASSERT leaves only this helper: the test itself carries on, and may then meet a null
        // driver.
        ASSERT_TRUE(runUntil([] { return driver() && !SceneFight::running()->childByTag(SceneFight::kStartTipTag); }));
    }

    bool resultShows()
    {
        return runUntil([this] { return shows("class:FightResultDialog"); }, 60);
    }

    static bool isBackOnTheMap()
    {
        // The fight scene lies on top of the map, giving two scenes. Checking the count as well as
        // the tag makes sure that the fight has gone and the main scene is what remains.
        return engine::director().sceneCount() == 1 && engine::director().runningScene()->tag() == tags::kMainScene;
    }

    static FightBaseNode* fighterAt(int slot) { return driver()->getFightTeam()->getTeammate(slot); }

    // Plays the queued sequence and gives the fighter's HP as it stood in the last frame before the sequence was done.
    int hpAsTheSequenceEnds(int slot)
    {
        // Stays -1 if no sequence is queued at the first check, so a sequence that never started
        // can't pass for one that left 0 HP.
        int hp = -1;
        EXPECT_TRUE(runUntil([&] {
            // The queue is looked at before the HP is read. In the frame in which the sequence has
            // gone the last sample is kept, so nothing that follows the sequence can alter the
            // result.
            if (VXGameFightMgr::getInstance()->getSeqType(0) == VXGameFightMgr::kNoSeq)
                return true;
            hp = fighterAt(slot)->getHp();
            return false;
        }));
        return hp;
    }
};

// Sequence 2 names slot 4 as next, sequence 3 names the enemy and sequence 4 names nobody, so only
// 2 is answered with a ready request. The finish of the battle is reported once, after all three.
TEST_F(FightPlaybackTest, OnlyASequenceThatNamesThePlayerNextIsFollowedByReady)
{
    begin(sceneOf(kTwo));
    const std::vector<Fighter> hurt{kTwo[0], {kEnemy, 3, 800}};
    push(actionOf(2, kEnemy, {{{kOwn, 0}}}, kOwn, kTwo));
    push(actionOf(3, kOwn, {{{kEnemy, -200}}}, kEnemy, hurt));
    push(actionOf(4, kEnemy, {{{kOwn, 0}}}, -1, hurt));
    push(finishOf());

    ASSERT_TRUE(resultShows());
    std::vector<int> ready;
    for (const auto& request : sent<vx::req_fight_ready>())
        ready.push_back(request.seqid());
    EXPECT_THAT(ready, ElementsAre(2));
    EXPECT_EQ(sentCount<vx::req_fight_seqfinish>(), 1);
    EXPECT_EQ(fighterAt(kEnemy)->getHp(), 800);
}

TEST_F(FightPlaybackTest, TwoBlowsOnOneFighterTakeTwoHitRounds)
{
    const std::vector<Fighter> three{kTwo[0], {3, 2}, {5, 2}, {kEnemy}};
    begin(sceneOf(three));
    // Slot 3 is struck twice in the first behaviour, so its second blow moves to pass 1, while
    // slot 5 is struck once and stays in pass 0. The second behaviour is there only to give the
    // test a moment to look.
    push(actionOf(2, kEnemy, {{{3, -10}, {3, -20}, {5, -30}}, {{5, -5}}}, -1, three));
    push(finishOf());

    std::vector<int> passes;
    ASSERT_TRUE(runUntil([&] {
        VXGameFightSeq* action = VXGameFightMgr::getInstance()->getFight(0);
        // Once behaviour 1 is current, the passes of behaviour 0 are settled, and the sequence is
        // still queued so that they can be read.
        if (!action || driver()->getBehaviorIndex() != 1)
            return false;
        passes.clear();
        for (const auto& target : action->getFightInfo()->getFightBehaviorByIndex(0)->getObjTargets())
            passes.push_back(target.playedPass);
        return true;
    }));
    EXPECT_THAT(passes, ElementsAre(0, 1, 0));
    EXPECT_TRUE(resultShows());
}

// A fighter that strikes back twice does so in two hit rounds, and the second blow waits its spacing.
TEST_F(FightPlaybackTest, ASecondCounterBlowOfOneFighterLandsAHitSpacingLater)
{
    constexpr int kReactionHitsStep = 8;
    begin(sceneOf(kTwo));
    // The attacker is the player, since a counter-blow changes the HP of the one who attacked:
    // slot 4 goes from 1000 to 900 and then to 800.
    vx::rsp_fight_seq action = actionOf(2, kOwn, {{{kEnemy, -10}}}, -1, kTwo);
    for (int i = 0; i < 2; ++i) {
        auto& reaction = *action.mutable_fightinfo()->add_react();
        reaction.set_skillid(kStrike);
        reaction.set_targetindex(kEnemy);
        reaction.set_attackchangehp(-100);
    }
    push(action);

    // When each round's hits began, and when the attacker's bar showed each blow.
    float now = 0;
    // -1 marks a moment not seen yet, so each time is written once, in the first frame that meets
    // its condition.
    std::array<float, 2> began{-1, -1};
    std::array<float, 2> landed{-1, -1};
    ASSERT_TRUE(runUntil([&] {
        now += kFrameSeconds;
        const int round = driver()->getHitRound();
        if (driver()->getStep() == kReactionHitsStep && round >= 0 && round < 2 && began[round] < 0)
            began[round] = now;
        for (const int blow : {0, 1}) {
            // Blow 0 has landed at 900 HP or less, blow 1 at 800 or less.
            if (landed[blow] < 0 && fighterAt(kOwn)->getHp() <= 900 - 100 * blow)
                landed[blow] = now;
        }
        return landed[1] >= 0;
    }));
    // If the second round was never seen its start is still -1, and the difference below would
    // mean nothing.
    ASSERT_GE(began[1], 0);
    EXPECT_NEAR(landed[0] - began[0], 0, 0.02);
    // The spacing is measured from the start of the second round, not from the first blow. The
    // tolerance allows for times that are known only to the frame.
    EXPECT_NEAR(landed[1] - began[1], 0.24, 0.02);
}

// The whirling blade shows its later strokes as a share more than its first; a first stroke of the largest change
// still gives a number.
TEST_F(FightPlaybackTest, TheLaterStrokesOfTheWhirlingBladeShowAtMostTheLargestChange)
{
    constexpr int kWhirlingBlade = 330101;
    begin(sceneOf(kTwo));
    vx::rsp_obj_skill table;
    // A copy of the ordinary strike's row under the blade's id gives the playback a complete
    // skill, so the id alone brings in the handling of later strokes.
    for (const auto& skill : server().table<vx::rsp_obj_skill>("skills/table").skills()) {
        if (skill.skillid() == kStrike)
            (*table.add_skills() = skill).set_skillid(kWhirlingBlade);
    }
    ASSERT_EQ(table.skills_size(), 1);
    push(table);
    // The first stroke is already the largest int, so adding any share to it would pass the range.
    // Two further strokes of 0 make the later numbers appear.
    push(actionOf(2, kOwn, {{{kEnemy, std::numeric_limits<int>::max()}}, {{kEnemy, 0}}, {{kEnemy, 0}}}, -1, kTwo,
                  kWhirlingBlade));
    push(finishOf());
    EXPECT_TRUE(resultShows());
}

TEST_F(FightPlaybackTest, TheBarLosesTheCostOfTheOwnSkillWhateverTheServerSaysItCosts)
{
    // Taking the smallest int away from the bar's 50 points would overflow, so the playback has to
    // cope with that cost; 30 is the ordinary case beside it.
    for (const int cost : {std::numeric_limits<int>::min(), 30}) {
        SCOPED_TRACE(cost);
        Battle battle = sceneOf(kTwo);
        battle.mutable_skill(1)->set_needsp(cost);
        begin(battle);
        push(actionOf(2, kOwn, {{{kEnemy, -10}}}, -1, kTwo, 1002));
        push(finishOf());
        EXPECT_TRUE(resultShows());
        // The result has to be tapped away and the map reached before the next cost is tried, so
        // each round starts from the same place.
        tap("class:FightResultDialog");
        ASSERT_TRUE(runUntil([] { return isBackOnTheMap(); }));
    }
}

TEST_F(FightPlaybackTest, AStrikerStopsAtAnyDistanceTheSkillTableGives)
{
    begin(sceneOf(kTwo));
    vx::rsp_obj_skill table;
    for (const auto& skill : server().table<vx::rsp_obj_skill>("skills/table").skills()) {
        if (skill.skillid() != kStrike)
            continue;
        auto& changed = *table.add_skills() = skill;
        // The row keeps separate values for male and female, and each gets one end of the int
        // range. Only the distance differs from a working skill, so reaching the result means the
        // strike was played through.
        changed.mutable_male()->set_distance(std::numeric_limits<int>::max());
        changed.mutable_female()->set_distance(std::numeric_limits<int>::min());
    }
    // Makes sure the table held the strike. Without this check an empty table would be pushed and
    // the test would pass on unchanged data.
    ASSERT_EQ(table.skills_size(), 1);
    push(table);
    push(actionOf(2, kOwn, {{{kEnemy, -10}}}, -1, kTwo));
    push(finishOf());
    EXPECT_TRUE(resultShows());
}

TEST_F(FightPlaybackTest, AStrikerStepsTowardAnyTargetTheServerNames)
{
    begin(sceneOf(kTwo));
    vx::rsp_obj_skill table;
    for (const auto& skill : server().table<vx::rsp_obj_skill>("skills/table").skills()) {
        if (skill.skillid() == kStrike)
            (*table.add_skills() = skill).set_attackpos(4);
    }
    ASSERT_EQ(table.skills_size(), 1);
    push(table);
    int seqId = 2;
    // The first three targets are slots without a fighter in this battle, two of them at the ends
    // of the int range. The last is a real one. All four sequences have to end before the result
    // can show.
    for (const int target : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 18, kEnemy})
        push(actionOf(seqId++, kOwn, {{{target, -10}}}, -1, kTwo));
    push(finishOf());
    EXPECT_TRUE(resultShows());
}

// Each of these would start nothing that reports back.
TEST_F(FightPlaybackTest, WhatCannotBePlayedIsSkippedAndThePlaybackGoesOn)
{
    begin(sceneOf(kTwo));
    const std::vector<Fighter> hurt{kTwo[0], {kEnemy, 3, 600}};

    vx::rsp_fight_seq bare = actionOf(2, kEnemy, {}, -1, kTwo);
    // actionOf() has already made the fight info present, so it must be cleared to give a sequence
    // that lacks it altogether.
    bare.clear_fightinfo();
    push(bare);
    push(actionOf(3, kEnemy, {{{kOwn, -10}}}, -1, kTwo, 987654));
    // The blow on empty slot 15 shares a behaviour with a real one on the enemy, so skipping the
    // first must not drop the second: 1000 - 400 leaves 600. The reaction and the revival also
    // name empty slots.
    vx::rsp_fight_seq nobody = actionOf(4, kOwn, {{{15, -10}, {kEnemy, -400}}}, -1, hurt);
    auto& react = *nobody.mutable_fightinfo()->add_react();
    react.set_skillid(kStrike);
    react.set_targetindex(16);
    auto& revive = *nobody.mutable_fightinfo()->add_revive();
    revive.set_skillid(kStrike);
    revive.set_targetindex(17);
    push(nobody);
    // Here it is the attacker's slot that is empty.
    push(actionOf(5, 11, {{{kOwn, -10}}}, -1, hurt));
    push(finishOf());

    ASSERT_TRUE(resultShows());
    EXPECT_EQ(fighterAt(kEnemy)->getHp(), 600);
}

TEST_F(FightPlaybackTest, AnEscapeOfASideWithoutFightersLeavesTheFight)
{
    // The only enemy starts at 0 HP, so the side that escapes has nobody to run off. The fight
    // still has to end, report itself once and return to the map without a tap.
    begin(sceneOf({kTwo[0], {kEnemy, 3, 0}}));
    push(finishOf(Finish::DEFEAT, Finish::TYPE_ESCAPE, kEnemy));
    EXPECT_TRUE(runUntil(isBackOnTheMap, 10));
    EXPECT_EQ(sentCount<vx::req_fight_seqfinish>(), 1);
}

// A guide group without steps makes no overlay, and must not trouble the tracker either.
TEST_F(FightPlaybackTest, BackOnTheMapTheTrackerOffersTheGuideThatFollowsTheBattle)
{
    constexpr int kAfterBattle = 7;
    for (const auto& [group, step] : {std::pair{7701, ""}, {7702, "click tips:(0,20)(Well fought.)"}}) {
        SCOPED_TRACE(group);
        vx::obj_guide_content steps;
        if (*step)
            steps.add_content(step);
        vx::rsp_guide_content guides;
        // Gives 1 and then 2, so the second list is newer than the first. The guide ids, 61 and
        // 62, differ as well.
        guides.set_lastupdatetime(group - 7700);
        auto& guide = *guides.add_guidecontent();
        guide.set_guideid(group - 7640);
        guide.set_guidetype(kAfterBattle);
        // The guide is tied to the battle by this number, which is also set as the battle's
        // monster group below.
        guide.set_conditionid(group);
        guide.set_needreport(1);
        // The steps travel as a serialized message inside a field of another message, and so does
        // the button content.
        guide.set_guidecontent(steps.SerializeAsString());
        guide.set_btncontent(vx::obj_btn_content().SerializeAsString());
        push(guides);

        Battle battle = sceneOf({kTwo[0], {kEnemy, 3, 0}});
        battle.set_monstergroupid(group);
        begin(battle);
        EXPECT_FALSE(shows("class:DialogGuideLayer"));
        push(finishOf(Finish::DEFEAT, Finish::TYPE_ESCAPE, kEnemy));
        ASSERT_TRUE(runUntil(isBackOnTheMap, 10));
        // The tracker makes its offer after the map is back, so one more frame is played before
        // looking.
        frame();
        EXPECT_EQ(shows("text:Well fought."), *step != 0);
    }
}

TEST_F(FightPlaybackTest, ABattleThatNoLongerExistsEndsTheFight)
{
    begin(sceneOf(kTwo));
    push(actionOf(2, kEnemy, {{{kOwn, -10}}}, -1, kTwo));
    Battle gone;
    gone.set_ret(Battle::NOT_EXIST);
    gone.set_battleid(kBattleId);
    gone.set_playerindex(0);
    gone.set_sceneattr(0);
    // Arrives while a sequence is still waiting to be played. No finish message follows, so this
    // reply alone must end the fight.
    push(gone);
    EXPECT_TRUE(runUntil(isBackOnTheMap, 5));
}

TEST_F(FightPlaybackTest, WhileOthersPlayOnOnlyATeammateIsNamed)
{
    constexpr int kMate = 19001;
    const std::vector<Fighter> team{kTwo[0], {3, 1, 1000, 2, kMate, "Fern"}, {kEnemy}, {12, 1, 1000, 3, 19002, "Elm"}};
    for (const auto& [waitedFor, named] : {std::pair{kMate, true}, {19002, false}}) {
        SCOPED_TRACE(waitedFor);
        // Replaces the sandbox's usual answer with one that says the battle isn't over for
        // everyone and names a single member still playing. The id is captured by value because
        // the handler runs later, from the server side.
        answer<vx::req_fight_seqfinish>([waitedFor](sandbox::Session& session, const vx::req_fight_seqfinish&) {
            vx::rsp_fight_seqfinish answer;
            answer.set_battleid(kBattleId);
            answer.set_ret(false);
            auto& member = *answer.add_member();
            member.set_userid(waitedFor);
            member.set_playerid(waitedFor);
            member.set_finish(false);
            session.send(answer);
        });
        begin(sceneOf(team));
        push(finishOf());
        // The waiting node is made in both cases. Waiting for it first keeps the check for the
        // absent name from passing merely because the answer hasn't arrived.
        ASSERT_TRUE(runUntil([] { return driver()->childByTag(FightBaseHandler::kWaitingTag) != nullptr; }));
        EXPECT_EQ(shows("text:Waiting for Fern to finish..."), named);
        EXPECT_EQ(shows("picture:main/tipbg.png"), named);
        EXPECT_FALSE(shows("class:FightResultDialog"));
        // This answer never lets the fight finish, so the test removes the scene itself before the
        // next case.
        engine::director().popScene();
        settle();
    }
}

TEST_F(FightPlaybackTest, AnAnswerInWhichEveryoneHasFinishedTakesTheEarlierWaitingLineAway)
{
    constexpr int kMate = 19001;
    const std::vector<Fighter> team{kTwo[0], {3, 1, 1000, 2, kMate, "Fern"}, {kEnemy}};
    const auto waiting = [](bool fernFinished) {
        vx::rsp_fight_seqfinish answer;
        answer.set_battleid(kBattleId);
        answer.set_ret(false);
        auto& member = *answer.add_member();
        member.set_userid(kMate);
        member.set_playerid(kMate);
        member.set_finish(fernFinished);
        return answer;
    };
    answer<vx::req_fight_seqfinish>(waiting(false));
    begin(sceneOf(team));
    push(finishOf());
    ASSERT_TRUE(runUntil([this] { return shows("text:Waiting for Fern to finish..."); }));

    // The answer still says false while its only member has finished. The waiting node therefore
    // stays, emptied of its line and picture, and the result is still held back.
    push(waiting(true));
    EXPECT_NE(driver()->childByTag(FightBaseHandler::kWaitingTag), nullptr);
    EXPECT_FALSE(shows("text:Waiting for Fern"));
    EXPECT_FALSE(shows("picture:main/tipbg.png"));
    EXPECT_FALSE(shows("class:FightResultDialog"));
}

TEST_F(FightPlaybackTest, TheAutoFightChoiceIsSentAtTheStartAndASkillTapEndsIt)
{
    // Must be set before the battle begins, because the choice is sent at its start.
    GameSetConf::getInstance()->addSetConf(setting::kAutoFight, 1);
    begin(sceneOf(kTwo));
    ASSERT_EQ(sentCount<vx::req_autofight>(), 1);
    EXPECT_EQ(lastSent<vx::req_autofight>().autofight(), vx::req_autofight::AUTO_TRUE);
    EXPECT_TRUE(shows("picture:fight/cancel.png"));
    EXPECT_TRUE(shows("picture:fight/autopoint.png") || shows("picture:fight/autofight.png"));

    std::vector<engine::Node*> buttons;
    for (engine::Node* button : findAll("class:FightBtnSkill")) {
        if (static_cast<FightBtnSkill*>(button)->isUsable())
            buttons.push_back(button);
    }
    ASSERT_EQ(buttons.size(), 2u);
    // Forgets the request sent at the start, so the checks below concern the taps alone.
    clearSent();
    tap(buttons[0]);
    tap(buttons[1]);
    EXPECT_EQ(lastSent<vx::req_autofight>().autofight(), vx::req_autofight::AUTO_FALSE);
    // Two skills are tapped but one request goes out: the first tap uses up the turn's choice.
    EXPECT_EQ(sentCount<vx::req_fight_useskill>(), 1);
    EXPECT_EQ(GameSetConf::getInstance()->getSetConf(setting::kAutoFight), 0);
}

TEST_F(FightPlaybackTest, EscapeIsRefusedWithATipWhereItCannotBe)
{
    const struct {
        std::vector<Fighter> fighters;
        int attributes;
        const char* tip;
    } cases[] = {
        {kTwo, Battle::NOT_ESCAPE, "text:There is no way out of this battle."},
        {{{kOwn, 1, 0, 0, GameTest::kUserId, "Tester"}, {kEnemy}}, 0, "text:You cannot flee while down."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.tip);
        begin(sceneOf(each.fighters, each.attributes));
        tap("picture:fight/away.png");
        EXPECT_TRUE(shows(each.tip));
        EXPECT_FALSE(shows("picture:commBtn/sure.png"));
        engine::director().popScene();
        settle();
    }
    // Counted over both battles: a refusal neither asks for confirmation nor sends anything.
    EXPECT_EQ(sentCount<vx::req_fight_escape>(), 0);
}

// In the text the number of entries comes first, then layer, call flag, effect id and delay for
// each. "1;2;1;9;50;" is one entry on layer 2 that calls effect 9 after 50. Note that confData
// puts the effect id before the flag.
TEST_F(FightPlaybackTest, EffectListsAreReadEntryByEntry)
{
    const struct {
        const char* text; // null for no file
        int count;
        std::vector<confData> entries;
    } cases[] = {
        {"1;0;0;7;0;", 1, {{0, 7, false, 0, 55, 3}}},
        {"2;1;1;5001;0;2;0;5002;300;", 2, {{1, 5001, true, 0, 55, 3}, {2, 5002, false, 300, 55, 3}}},
        {"2;1;1;5001;0;20;", 2, {{1, 5001, true, 0, 55, 3}, {20, 0, false, 0, 55, 3}}},
        {"1;2;1;9;50;7;7;7;7;", 1, {{2, 9, true, 50, 55, 3}}},
        {"0;", 0, {}},
        {"2000000000;1;0;7;0;", 1, {{1, 7, false, 0, 55, 3}}},
        {nullptr, -7, {}},
    };
    int listId = 990;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text ? each.text : "no file");
        // Each case gets a list id of its own, from 991 to 997, so the last one, which writes no
        // file, can't pick up the text of another.
        ++listId;
        if (each.text) {
            const std::string path = fmt::format("{}fight/effect/conf_{}.txt", engine::files::writablePath(), listId);
            ASSERT_TRUE(engine::files::writePath(path, each.text));
        }
        // An unlikely starting value shows whether parseConf() writes the count: without a file it
        // stays at -7.
        int count = -7;
        const auto entries = SceneFight::parseConf(listId, count, 55, 3);
        EXPECT_EQ(count, each.count);
        ASSERT_EQ(entries.size(), each.entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].layerType, each.entries[i].layerType);
            EXPECT_EQ(entries[i].effectId, each.entries[i].effectId);
            EXPECT_EQ(entries[i].call, each.entries[i].call);
            EXPECT_EQ(entries[i].delayMs, each.entries[i].delayMs);
            EXPECT_EQ(entries[i].skillId, 55);
            EXPECT_EQ(entries[i].ownerIndex, 3);
        }
    }
}

TEST_F(FightPlaybackTest, PercentagesAreWorkedOutWide)
{
    EXPECT_EQ(fightPercent(50, 0), 0);
    EXPECT_EQ(fightPercent(50, -3), 0);
    // 2,000,000,000 times 100 doesn't fit in 32 bits, so the product needs a wider type; the
    // quotient 95.2 is cut to 95. A maximum of zero or less gives 0 instead of a division.
    EXPECT_EQ(fightPercent(2'000'000'000, 2'100'000'000), 95);
    EXPECT_EQ(fightPercent(333, 1000), 33);
}

TEST_F(FightPlaybackTest, BossBarsStackDownFromTheUpperLeftAndNameTheirBossFromAHundredPointsIn)
{
    Battle battle = sceneOf({{kOwn, 1, 1000, 0, GameTest::kUserId, "Tester"},
                             {kEnemy, 4, 900, 8001, 0, "Horned Lord"},
                             {kEnemy + 1, 4, 500, 8002, 0, "Red Dragon"}});
    battle.set_scenetype(Battle::WORLDBOSS);
    begin(battle);

    auto bars = findAll("picture:bossbg.png");
    ASSERT_EQ(bars.size(), 2u);
    // The highest bar comes first, so the checks don't depend on the order in which findAll()
    // gives them.
    std::ranges::sort(bars, std::greater{}, [](const engine::Node* bar) { return bar->y(); });
    const engine::Size plate = bars[0]->size();
    // A bar is drawn at 1.5 times its size and placed by its centre, so half the enlarged plate
    // separates the centre from the screen's edge. The next bar sits one enlarged height lower.
    EXPECT_FLOAT_EQ(bars[0]->x(), 1.5f * plate.width / 2);
    EXPECT_FLOAT_EQ(bars[0]->y(), driver()->height() - 1.5f * plate.height / 2);
    EXPECT_FLOAT_EQ(bars[1]->y(), bars[0]->y() - 1.5f * plate.height);

    const auto words = [](const engine::Node& bar) {
        std::vector<std::string> shown;
        for (const auto& child : bar.children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
                shown.push_back(label->text());
        }
        return shown;
    };
    EXPECT_THAT(words(*bars[0]), testing::UnorderedElementsAre("Horned Lord", "900/1000", "90.0%"));
    EXPECT_THAT(words(*bars[1]), testing::UnorderedElementsAre("Red Dragon", "500/1000", "50.0%"));
    for (const engine::Node* bar : bars) {
        for (const auto& child : bar->children()) {
            const auto* label = dynamic_cast<const engine::Label*>(child.get());
            if (label && (label->text() == "Horned Lord" || label->text() == "Red Dragon")) {
                // The left edge is checked rather than the centre, so names of different lengths
                // must start at the same place.
                EXPECT_FLOAT_EQ(label->box().x, 100) << label->text();
                EXPECT_FLOAT_EQ(label->box().center().y, 80) << label->text();
            }
        }
    }
}

TEST_F(FightPlaybackTest, ABossBarWritesTheTenthOfAPercentThatItsHpLeaves)
{
    Battle battle =
        sceneOf({{kOwn, 1, 1000, 0, GameTest::kUserId, "Tester"}, {kEnemy, 4, 999, 8001, 0, "Horned Lord"}});
    battle.set_scenetype(Battle::WORLDBOSS);
    begin(battle);

    auto* bar = find("picture:bossbg.png");
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> shown;
    for (const auto& child : bar->children()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
            shown.push_back(label->text());
    }
    // 999 of 1000 tells tenths from whole percents: rounding to a whole number would show a full
    // bar for a boss that has been hurt.
    EXPECT_THAT(shown, testing::UnorderedElementsAre("Horned Lord", "999/1000", "99.9%"));
}

TEST_F(FightPlaybackTest, EachKindOfBattleHasItsMusic)
{
    // The arena shares the music of a normal battle, although players meet there; the other kinds
    // between players share one tune.
    const std::pair<Battle::SCENE_TYPE, const char*> cases[] = {
        {Battle::NORMAL, "ZD_Nomal"},       {Battle::PK, "ZD_Pk"},
        {Battle::PK_PASSIVE, "ZD_Pk"},      {Battle::PLUNDER, "ZD_Pk"},
        {Battle::PLUNDER_PASSIVE, "ZD_Pk"}, {Battle::WORLDBOSS, "ZD_boss"},
        {Battle::PLUNDER_POLICE, "ZD_Pk"},  {Battle::ARENA, "ZD_Nomal"},
    };
    for (const auto& [kind, music] : cases) {
        SCOPED_TRACE(kind);
        Battle battle = sceneOf(kTwo);
        battle.set_scenetype(kind);
        begin(battle);
        EXPECT_THAT(engine::audio::audibleMusic(), testing::HasSubstr(music));
        engine::director().popScene();
        settle();
    }
}

TEST_F(FightPlaybackTest, OnlyLongerSoundNamesArePlayedAndADelayedOneWaits)
{
    begin(sceneOf(kTwo));
    SceneFight& scene = *SceneFight::running();
    // A name of three characters and a null name are dropped, and a sound without delay is played
    // at once, so none of these three calls leaves anything pending.
    scene.createSound("abc", 100);
    scene.createSound(nullptr, 100);
    scene.createSound("sound/fight_slash", 0);
    EXPECT_TRUE(scene.pendingSounds().empty());
    scene.createSound("sound/fight_slash", 500);
    EXPECT_THAT(scene.pendingSounds(), ElementsAre("sound/fight_slash.ogg"));
    // A delay of 500 is still waiting after 0.35 seconds and has run out by 0.45, so it can't be
    // read as half a second of playing time.
    seconds(0.35f);
    EXPECT_EQ(scene.pendingSounds().size(), 1u);
    seconds(0.1f);
    EXPECT_TRUE(scene.pendingSounds().empty());

    GameSetConf::getInstance()->addSetConf(setting::kSoundEffect, 0);
    // With sound effects switched off the sound isn't even queued, so turning them on again can't
    // bring it back late.
    scene.createSound("sound/fight_slash", 500);
    EXPECT_TRUE(scene.pendingSounds().empty());
}

// The tracer sound waits for the effect sound's delay and its own; from a server, both may be as long as an int.
TEST_F(FightPlaybackTest, ATracerSoundWhoseDelaysAddUpPastTheLongestWaitsTheLongest)
{
    begin(sceneOf(kTwo));
    vx::rsp_obj_skill table;
    for (const auto& skill : server().table<vx::rsp_obj_skill>("skills/table").skills()) {
        if (skill.skillid() != 1001)
            continue;
        auto& changed = *table.add_skills() = skill;
        // Both sexes get the same values, so the test doesn't depend on which figure the player
        // has.
        for (auto* effects : {changed.mutable_male(), changed.mutable_female()}) {
            effects->mutable_effectsound()->set_delaytime(std::numeric_limits<int>::max());
            effects->mutable_tracerssound()->set_sound("sound/fight_swing");
            effects->mutable_tracerssound()->set_delaytime(std::numeric_limits<int>::max());
        }
    }
    ASSERT_EQ(table.skills_size(), 1);
    push(table);

    // skillEffect() takes no skill id, so the skill has to be given by runPreEffect() first.
    fighterAt(kOwn)->runPreEffect(1001);
    fighterAt(kOwn)->skillEffect();
    seconds(1);
    // Two delays of the largest int wrap to -2 if added as ints, which would no longer be a wait.
    // Both sounds still pending after a second shows that the sum was held at its limit.
    EXPECT_THAT(SceneFight::running()->pendingSounds(), ElementsAre("sound/fight_slash.ogg", "sound/fight_swing.ogg"));
}

TEST_F(FightPlaybackTest, ASecondSceneDuringABattleReplacesTheDriver)
{
    begin(sceneOf(kTwo));
    // A weak reference doesn't keep the driver alive, so it can show at the end that the replaced
    // one was really released.
    const engine::WeakRef<FightBaseHandler> first = driver();
    SceneFight::running()->setChatVisible(false);
    // Pushed directly and not through begin(), which would wait until the start tip checked below
    // had gone.
    push(sceneOf(kTwo));
    EXPECT_NE(driver(), first.get());
    EXPECT_TRUE(SceneFight::running()->childByTag(SceneFight::kStartTipTag));
    EXPECT_TRUE(SceneFight::running()->getChatFrame()->isVisible());
    // The map and one fight scene: the second battle reuses the scene and doesn't stack another.
    EXPECT_EQ(engine::director().sceneCount(), 2);
    frames();
    EXPECT_FALSE(first);
}

TEST_F(FightPlaybackTest, TheChatStripGrowsAndShrinksByItsArrow)
{
    begin(sceneOf(kTwo));
    SceneFight& scene = *SceneFight::running();
    const float height = scene.getChatFrame()->height();
    tap("picture:talk/point.png");
    EXPECT_TRUE(scene.isChatExpanded());
    // The frame and the list inside it grow by the same 292, and the second tap must bring back
    // the exact height.
    EXPECT_FLOAT_EQ(scene.getChatFrame()->height(), height + 292);
    EXPECT_FLOAT_EQ(scene.getChatList()->height(), 71.5f + 292);
    tap("picture:talk/point.png");
    EXPECT_FALSE(scene.isChatExpanded());
    EXPECT_FLOAT_EQ(scene.getChatFrame()->height(), height);
}

namespace {

// The room is the world room whatever the type, so in these tests the type alone decides how the
// fight treats a message.
gm::rsp_room_chatmsg chatOf(gm::ChatType type, int userId, const std::string& content = "{type:1,content:Hello/}")
{
    gm::rsp_room_chatmsg message;
    message.set_roomid(room::kWorld);
    message.set_type(type);
    message.set_from_userid(userId);
    message.set_from_playerid(userId);
    message.set_from_nick("Fern");
    message.set_content(content);
    return message;
}

void arrive(const gm::rsp_room_chatmsg& message)
{
    // Puts the message straight into the room's list instead of sending it from the server. The
    // room must exist, as the result of findRoom() is used unchecked.
    roleData<VXGamePlayerRoomList>().findRoom(message.roomid())->appendChatMsg(message);
}

} // namespace

TEST_F(FightPlaybackTest, TheChatStripKeepsTheLastLinesAndPassesBroadcastsToItsMarquee)
{
    begin(sceneOf(kTwo));
    SceneFight& scene = *SceneFight::running();
    for (int i = 0; i < 31; ++i)
        arrive(chatOf(gm::CHAT_TYPE_WORLD, 19001, fmt::format("{{type:1,content:line {}/}}", i)));
    EXPECT_EQ(scene.getChatList()->container()->childCount(), 31);
    arrive(chatOf(gm::CHAT_TYPE_WORLD, 19001, "{type:1,content:line 31/}"));
    arrive(chatOf(gm::CHAT_TYPE_SYSTEM, 0, "{type:1,content:The gates open./}"));
    EXPECT_EQ(scene.getChatList()->container()->childCount(), 31);
    EXPECT_FALSE(shows("text:line 0"));
    EXPECT_TRUE(shows("text:The gates open."));
}

TEST_F(FightPlaybackTest, ATapOnTheChatStripOpensTheChatWindowButADragDoesNot)
{
    begin(sceneOf(kTwo));
    const engine::Vec2 middle = SceneFight::running()->getChatFrame()->worldBox().center();
    press(middle);
    // The finger moves 16 points away and returns before it lifts. It ends where it began, so the
    // movement on the way must count, not just the distance at release.
    moveTo(middle + engine::Vec2{16, 0});
    moveTo(middle);
    release();
    EXPECT_FALSE(shows("class:DialogSceneTalk"));
    tap(middle);
    EXPECT_TRUE(shows("class:DialogSceneTalk"));
}

// Fern stands in slot 3 and Elm in slot 12. Both send a team message, but only Elm's raises a
// bubble; the world message that follows must not add a second.
TEST_F(FightPlaybackTest, ATeamMessageRaisesABubbleOnlyOverAFighterOfTheRightSide)
{
    begin(sceneOf({kTwo[0], {3, 1, 1000, 2, 19001, "Fern"}, {12, 1, 1000, 3, 19002, "Elm"}, {kEnemy}}));
    arrive(chatOf(gm::CHAT_TYPE_TEAM, 19001));
    EXPECT_FALSE(shows("class:FightChatMsg"));
    arrive(chatOf(gm::CHAT_TYPE_TEAM, 19002));
    EXPECT_TRUE(shows("class:FightChatMsg"));
    arrive(chatOf(gm::CHAT_TYPE_WORLD, 19001));
    EXPECT_EQ(findAll("class:FightChatMsg").size(), 1u);
}

TEST_F(FightPlaybackTest, AnOpenChatWindowComesAlongIntoTheFightAndBack)
{
    DialogSceneTalk* chat = DialogSceneTalk::shareDialogSceneTalk();
    ui::open(chat);
    settle();
    ASSERT_TRUE(chat->isOpen());
    begin(sceneOf(kTwo));
    EXPECT_EQ(chat->parent(), SceneFight::running());
    push(finishOf());
    // Nothing taps the result away here, so the longer limit gives the fight time to return to the
    // map by itself.
    ASSERT_TRUE(runUntil(isBackOnTheMap, 30));
    frames();
    // The same window object is moved from the map to the fight and back. It must be running again
    // as well as having its old parent, or it would be there without working.
    EXPECT_EQ(chat->parent(), dialogLayer());
    EXPECT_TRUE(chat->isRunning());
    EXPECT_TRUE(shows("class:DialogSceneTalk"));
}

// Monster group 0 is no group: a battle without one leaves the tracker no guide to offer.
TEST_F(FightPlaybackTest, ABattleWithoutAMonsterGroupLeavesTheTrackerNoGuide)
{
    constexpr int kTrackerGuide = 6;
    vx::obj_guide_content steps;
    steps.add_content("click tips:(0,20)(Back to your tasks.)");
    vx::rsp_guide_content guides;
    guides.set_lastupdatetime(9);
    auto& guide = *guides.add_guidecontent();
    guide.set_guideid(61);
    guide.set_guidetype(kTrackerGuide);
    guide.set_conditionid(0);
    guide.set_needreport(1);
    guide.set_guidecontent(steps.SerializeAsString());
    guide.set_btncontent(vx::obj_btn_content().SerializeAsString());
    push(guides);
    settle();
    // If this kind of guide were already finished, its absence at the end would prove nothing.
    ASSERT_FALSE(VXGameGuideMgr::getInstance()->isInMyFinishList(kTrackerGuide));

    begin(sceneOf({kTwo[0], {kEnemy, 3, 0}}));
    push(finishOf(Finish::DEFEAT, Finish::TYPE_ESCAPE, kEnemy));
    ASSERT_TRUE(runUntil(isBackOnTheMap, 10));
    frame();
    EXPECT_FALSE(shows("class:DialogGuideLayer"));
}

// Several hits on one fighter in one frame each apply their own entry: counter-blows of two fighters, two blows at the
// start of a round, a blow that changes nothing beside one that does.
TEST_F(FightPlaybackTest, EachHitOfAFrameAppliesItsOwnEntry)
{
    const std::vector<Fighter> three{kTwo[0], {kEnemy}, {kEnemy + 1}};
    struct Case {
        const char* what;
        std::vector<int> counterBlows;
        int slot;
        int hp;
    };
    for (const Case& c : {Case{"two counter-blows", {-100, -300}, kOwn, 600},
                          Case{"two counter-blows that kill", {-600, -400}, kOwn, 0}}) {
        SCOPED_TRACE(c.what);
        // No scene is popped between the cases: the new battle replaces the driver, so the
        // fighters start again at 1000 HP.
        begin(sceneOf(three));
        // The action carries no line-up, so no reported HP can cover up a blow that was lost or
        // applied twice. 1000 - 100 - 300 gives 600; applying the last entry twice would give 400.
        vx::rsp_fight_seq action = actionOf(2, kOwn, {{{kEnemy, -10}}}, -1, {});
        for (std::size_t i = 0; i < c.counterBlows.size(); ++i) {
            auto& reaction = *action.mutable_fightinfo()->add_react();
            reaction.set_skillid(kStrike);
            reaction.set_targetindex(kEnemy + static_cast<int>(i));
            reaction.set_attackchangehp(c.counterBlows[i]);
        }
        push(action);
        EXPECT_EQ(hpAsTheSequenceEnds(c.slot), c.hp);
        EXPECT_EQ(fighterAt(c.slot)->isDead(), c.hp == 0);
    }

    begin(sceneOf(three));
    // If the blow of 0 were applied in place of the other, the enemy would keep all 1000 HP.
    push(actionOf(2, kOwn, {{{kEnemy, -500}, {kEnemy, 0}}}, -1, {}));
    EXPECT_EQ(hpAsTheSequenceEnds(kEnemy), 500);

    // The role of member id 0 sounds 59 for each blow that hurts it.
    constexpr int kOtherRoleHitSound = 59;
    struct Start {
        std::vector<int> changes;
        int hp;
        long sounds;
    };
    // -300 and 100 leave 800 HP but make one sound, since the second change heals; -100 and -200
    // both hurt and make two.
    for (const Start& start : {Start{{-100, -200}, 700, 2}, Start{{-300, 100}, 800, 1}}) {
        SCOPED_TRACE(testing::PrintToString(start.changes));
        begin(sceneOf(three));
        auto& audio = *VXGameAudioManager::getInstance();
        audio.stopEffect(VXGameAudioManager::kAllEffects);
        vx::rsp_roundinit_seq round;
        round.set_seqid(2);
        round.set_userid(kUserId);
        round.set_playerid(kUserId);
        round.set_fightround(-1);
        for (const int change : start.changes) {
            auto& target = *round.mutable_roundinit()->mutable_behavior()->add_target();
            target.set_targetindex(kOwn);
            target.set_targetchanghehp(change);
        }
        push(round);
        // Called only to play the sequence to its end. The HP is read afterwards, because these
        // changes fall at the very start of a round.
        hpAsTheSequenceEnds(kOwn);
        EXPECT_EQ(fighterAt(kOwn)->getHp(), start.hp);
        EXPECT_EQ(std::ranges::count(audio.recentEffects(), kOtherRoleHitSound), start.sounds);
    }
}

// A behaviour of thousands of targets, half of them changing nothing, plays in time that grows with their number.
TEST_F(FightPlaybackTest, ABehaviourOfManyTargetsPlaysInItsLength)
{
    begin(sceneOf(kTwo));
    int seqId = 1;
    const auto playing = growsWithLength(16'000, [&](int count) {
        std::vector<Blow> blows;
        // Each slot from 100 up gets two blows, -1 and then 0: i = 0 and 1 both strike slot 100.
        // None of these slots holds a fighter, so the cost measured is that of handling the
        // targets.
        for (int i = 0; i < count; ++i)
            blows.push_back({100 + i / 2, i % 2 == 0 ? -1 : 0});
        // The second behaviour strikes a real fighter once, which proves that the playback got
        // past the long list.
        push(actionOf(++seqId, kOwn, {blows, {{kEnemy, -1}}}, -1, {}));
        const double start = threadSeconds();
        hpAsTheSequenceEnds(kEnemy);
        return threadSeconds() - start;
    });
    EXPECT_TRUE(playing);
    // Each measured run takes 1 HP, so 998 means that two runs were played in full.
    EXPECT_EQ(fighterAt(kEnemy)->getHp(), 998);
}

// A world boss of many members builds a bar for each, stacked down from the upper left.
TEST_F(FightPlaybackTest, ManyBossBarsBuildInTheirLength)
{
    const auto building = growsWithLength(2'000, [&](int count) {
        std::vector<Fighter> members{{kOwn, 1, 1000, 0, GameTest::kUserId, "Tester"}};
        for (int i = 0; i < count; ++i)
            members.push_back({kEnemy, 4, 900, 8001, 0, "Horned Lord"});
        Battle battle = sceneOf(members);
        battle.set_scenetype(Battle::WORLDBOSS);
        const double start = threadSeconds();
        begin(battle);
        const double took = threadSeconds() - start;
        EXPECT_EQ(findAll("picture:bossbg.png").size(), static_cast<std::size_t>(count));
        // Leaving the battle comes after the time was taken, so tearing down the bars isn't
        // measured.
        engine::director().popScene();
        settle();
        return took;
    });
    EXPECT_TRUE(building);
}
