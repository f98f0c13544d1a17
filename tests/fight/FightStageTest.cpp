/*
 * Puts fighters, effects, statuses and floating words on a bare stage and checks them at exact
 * moments. The fixture logs in, loads the skills, registers the fight messages and shows a host
 * with its team; a test then queues an action in the model or builds member records, starts
 * something and steps the time. Reports tie it together: an action or effect that is waited for
 * must count up exactly once, late or missing pictures notwithstanding. Scripts of the tests' own
 * are written to the writable folder, which is searched first.
 */
#include "engine/Actions.h"
#include "engine/CharMapLabel.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "fight/FightBaseHud.h"
#include "fight/FightCommEffect.h"
#include "fight/FightEffectLayer.h"
#include "fight/FightJumpWord.h"
#include "fight/FightLinks.h"
#include "fight/FightMonster.h"
#include "fight/FightPreLoadMgr.h"
#include "fight/FightRole.h"
#include "fight/FightTeam.h"
#include "fight/SceneFight.h"
#include "fight/StageHost.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "particles/ParticleEffect.h"
#include "proto/msg_fight.pb.h"
#include "support/Growth.h"
#include "support/ScreenTest.h"

#include <gmock/gmock.h>

namespace files = engine::files;

namespace {

using namespace stage;

// With the default maximum of 1000, an hp of 300 is a bar at 30 percent. Type 1 makes a role and
// type 2 a pet; the name follows the type.
vx::objfightmember memberRecord(int index, int type, int memberId, int hp, int maxHp = 1000)
{
    vx::objfightmember record;
    record.set_index(index);
    record.set_type(static_cast<vx::MEMBERTYPE>(type));
    record.set_memberid(memberId);
    record.set_name(type == 1 ? "Tester" : "Rabbit");
    record.set_hp(hp);
    record.set_maxhp(maxHp);
    record.set_sp(40);
    return record;
}

void addHud(vx::objfightmember& record, int skillId, bool fadeOut = false)
{
    auto* hud = record.add_buff();
    hud->set_skillid(skillId);
    // Left unset, the option keeps its default, and the status is one that the fighter has.
    if (fadeOut)
        hud->set_opt(vx::objfighthud::HUD_FADEOUT);
}

// Counts effects in the four even layers, where effects go; fighters stand in odd ones. The cast
// leaves out other children, such as particle batches, so zero means that no effect is left on the
// stage.
int effectChildren(const FightTeam& team)
{
    int count = 0;
    for (int layer : {0, 2, 4, 6})
        for (const auto& child : team.getEffectLayer(layer)->children())
            count += dynamic_cast<FightBaseEffect*>(child.get()) != nullptr;
    return count;
}

class StageTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::LoggedIn);
        VXGameSkillMgr::getInstance()->load();
        // Must come before a test pushes a message, as queueAction relies on the model taking the
        // scene and the sequence in.
        VXGameFightMgr::getInstance()->regMsgHandler();
        settle();
        // Put in front, so that a script written by a test is found under the same relative path
        // as the sample ones.
        files::prependSearchPath(files::writablePath());
        host = show(engine::make<StageHost>());
        team = host->team;
    }

    FightReport counter(int& count)
    {
        // Holds the counter by reference: it has to outlive whatever may still report to it.
        return FightReport([&count] { ++count; });
    }

    // The fighters of a test share one count, so its expected values run on from one action to the
    // next. The result is null when the team refuses the member.
    FightBaseNode* fighter(const vx::objfightmember& record)
    {
        return team->addTeammate(VXGameFightObjMember(record), counter(reports));
    }

    // A script of our own under fight/effect/eff_ID.
    void writeScript(int effectId, std::string_view text)
    {
        // Writing the same number again replaces the script, which lets a loop try several texts
        // under one id.
        ASSERT_TRUE(
            files::writePath(fmt::format("{}fight/effect/eff_{}/conf.txt", files::writablePath(), effectId), text));
    }

    // The owner is a slot and needs no fighter in it. The stage removes the effect when it ends,
    // so a test that looks at it later must hold it in a Ref.
    FightCommEffect* playEffect(int effectId, bool call, int owner = 4, int& count = unused)
    {
        auto* effect = FightCommEffect::create(
            counter(count), {.layerType = 1, .effectId = effectId, .call = call, .posIndex = owner}, owner);
        team->addEffect(owner, 1, effect, 1);
        return effect;
    }

    // The battle as the model holds it, and an action of the fighter in slot 3 against slot 12.
    void queueAction(int changeHp, int effectBits, int targetHpAfter)
    {
        // The scene goes in before the sequence, which refers to the members by their slots.
        vx::rsp_fight_scene scene;
        scene.set_ret(vx::rsp_fight_scene::OK);
        scene.set_battleid(7);
        scene.set_playerindex(3);
        scene.set_sceneattr(0);
        *scene.add_member() = memberRecord(3, 1, 0, 800);
        *scene.add_member() = memberRecord(12, 2, 9001, 500, 500);
        push(scene);

        vx::rsp_fight_seq seq;
        seq.set_seqid(1);
        seq.set_attackindex(3);
        seq.set_attackafterhp(800);
        seq.set_fightround(1);
        seq.set_skillid(kFirestorm);
        auto* target = seq.mutable_fightinfo()->add_behavior()->add_target();
        target->set_targetindex(12);
        // Signed: -120 is damage and 60 is a heal. This is the change that the hit applies to the
        // fighter's own hp, whatever the scene said it had.
        target->set_targetchanghehp(changeHp);
        target->set_targeteffect(effectBits);
        // Each queued hit also brings a firestorm buff, which shows up among the target's
        // statuses.
        target->add_targetbuff()->set_skillid(kFirestorm);
        *seq.add_member() = memberRecord(12, 2, 9001, targetHpAfter, 500);
        push(seq);
    }

    // Static, because a default argument can't refer to a member of the object; it takes the
    // counts that a test doesn't ask for.
    static inline int unused = 0;
    int reports = 0;
    StageHost* host = nullptr;
    FightTeam* team = nullptr;
};

} // namespace

TEST_F(StageTest, EverySampleEffectListReportsExactlyOnceAndLeavesTheStage)
{
    // Between them the lists use pictures, sprite sheets, skeletons, particles, moves, shakes and sounds.
    for (int list = 1001; list <= 1008; ++list) {
        SCOPED_TRACE(testing::Message() << "list " << list);
        int count = 0;
        // The list is read once through the scene's parser, to prove that it has entries, and once
        // more below through the links that supply the effects to play.
        const auto entries = SceneFight::parseConf(list, count, kFirestorm, 4);
        ASSERT_FALSE(entries.empty());
        int calls = 0;
        for (const auto& entry : fightlinks::effectList(list, kFirestorm, 4))
            team->addEffect(4, entry.layerType, FightCommEffect::create(counter(calls), entry, 4), 1);
        seconds(3);
        // The effects of a list share one counter, so the expected 1 means that a single one of
        // them carries the call. None would leave a waiting battle standing, and two would push it
        // on twice.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(effectChildren(*team), 0);
    }
    // A picture or sound that can't be found would be noted here, even though the effect ends
    // properly without it.
    EXPECT_THAT(files::missing(), testing::IsEmpty());
}

TEST_F(StageTest, AnEffectWithoutItsScriptReportsOnlyWhenItCarriesTheCall)
{
    int called = 0;
    int silent = 0;
    // Neither number has a script. The effect with the call must still report, or its waiter would
    // never go on; the other must keep quiet. Both leave within two frames.
    playEffect(99001, true, 4, called);
    playEffect(99002, false, 4, silent);
    frames(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(silent, 0);
    EXPECT_EQ(effectChildren(*team), 0);

    // Made by a report, as the driver's next step makes its effects: the frame pass of that same frame comes
    // before the effect's first action.
    int late = 0;
    host->runAction(engine::act::call([&] { playEffect(99003, true, 4, late); }));
    // One frame more than above, for the frame in which the host's action creates the effect.
    frames(3);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(effectChildren(*team), 0);
}

TEST_F(StageTest, TheCallTimeIsPlayedAtFourFifthsAndTheNextBlockFollowsTheDelay)
{
    // Script times are milliseconds played at four fifths. The delay of 200 is up after 0.16
    // seconds, between the looks at 0.15 and 0.18, and the call of 500 comes at 0.4, between 0.38
    // and 0.42.
    writeScript(90001, "start:png:missing;delay:200;call:500;start:png:other;");
    int calls = 0;
    // The Ref keeps the effect alive for isOver, whenever the stage lets go of it.
    const engine::Ref<FightCommEffect> effect = playEffect(90001, true, 4, calls);
    const auto pictures = [&] { return static_cast<int>(effect->children().size()); };
    seconds(0.15f);
    EXPECT_EQ(pictures(), 1);
    seconds(0.03f);
    EXPECT_EQ(pictures(), 2);
    seconds(0.2f);
    EXPECT_EQ(calls, 0);
    seconds(0.04f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(effect->isOver());
    // Leaving the stage must not report a second time.
    seconds(1);
    EXPECT_EQ(effectChildren(*team), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTest, AReportingEffectWhoseScriptNamesNoCallReportsWhenItHasBeenRead)
{
    // Neither script has a call, and the first ends in a sheet that is missing and would loop
    // without end. The report must come all the same, once the last block has been read.
    writeScript(90002, "start:png:missing;delay:100;start:plist:missing;repeat:0;");
    // A block that starts with x names nothing to show, but it still has to be read to its end.
    writeScript(90003, "start:x:10;");
    int first = 0;
    int second = 0;
    playEffect(90002, true, 4, first);
    playEffect(90003, true, 4, second);
    seconds(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    seconds(0.5f);
    EXPECT_EQ(effectChildren(*team), 0);
}

TEST_F(StageTest, TheDashSkillsSlashCallsAfterThreeHundredMilliseconds)
{
    writeScript(90010, "start:particle:human_slz;delay:1000;");
    int calls = 0;
    // Created directly because playEffect passes no skill id, and the skill is what matters here:
    // the script names no call, so the 300 ms come from the skill.
    auto* effect = FightCommEffect::create(
        counter(calls), {.layerType = 1, .effectId = 90010, .call = true, .skillId = 330101, .posIndex = 4}, 4);
    team->addEffect(4, 1, effect, 1);
    // Four fifths of 300 ms are 0.24 seconds, between the looks at 0.23 and 0.28.
    seconds(0.23f);
    EXPECT_EQ(calls, 0);
    const auto* holder = effect->childByTag(FightCommEffect::kParticleHolderTag);
    ASSERT_NE(holder, nullptr);
    // The shift of 100 isn't in the script either; it is given to the holder, not to the particle
    // inside it.
    EXPECT_FLOAT_EQ(holder->x(), 100);
    seconds(0.05f);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTest, AScaleOfFiveHundredShowsPicturesAtThreeQuarters)
{
    // The delay keeps the picture up for 0.8 seconds, long enough to read its scale two frames in.
    writeScript(90004, "start:png:missing;scale:500;delay:1000;");
    FightCommEffect* effect = playEffect(90004, false);
    frames(2);
    const auto* picture = effect->childByTag(FightCommEffect::kPngTag);
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->scale(), 0.75f);
}

TEST_F(StageTest, AnEffectTakenOffWithItsOwnerStillReports)
{
    writeScript(90005, "start:png:missing;call:2000;");
    int calls = 0;
    playEffect(90005, true, 6, calls);
    frames(2);
    // The call would come at 1.6 seconds. Clearing the slot brings it forward to this moment, so
    // whoever waits isn't left hanging, and the three seconds below show that it doesn't come
    // again.
    team->clearLayerByIndex(6);
    EXPECT_EQ(calls, 1);
    seconds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTest, AMemberWithoutHpGetsNoFighterAndTheOthersStandInTheirRows)
{
    // Three refusals, each for a different reason: no hp, a type that is neither role nor pet, and
    // a slot that the stage doesn't have.
    EXPECT_EQ(fighter(memberRecord(4, 1, 0, 0)), nullptr);
    EXPECT_EQ(team->getTeammate(4), nullptr);
    EXPECT_EQ(fighter(memberRecord(5, 0, 0, 100)), nullptr);
    EXPECT_EQ(fighter(memberRecord(18, 1, 0, 100)), nullptr);
    EXPECT_EQ(team->getTeammate(18), nullptr);

    FightBaseNode* role = fighter(memberRecord(2, 1, 0, 600));
    FightBaseNode* pet = fighter(memberRecord(16, 2, 9001, 300));
    ASSERT_TRUE(role && pet);
    // The parent layer depends on the slot and not on the type: slot 2 belongs to layer 1 and slot
    // 16 to layer 3.
    EXPECT_EQ(role->parent(), team->getEffectLayer(1));
    EXPECT_EQ(pet->parent(), team->getEffectLayer(3));
    EXPECT_EQ(role->position(), FightPreLoadMgr::getInstance()->getNodePoint(2));
    EXPECT_EQ(team->getTeammate(16), pet);
    EXPECT_EQ(role->getHp(), 600);
    EXPECT_EQ(pet->getHp(), 300);
    EXPECT_FLOAT_EQ(pet->getHpBar()->percentage(), 30);
}

TEST_F(StageTest, FiguresFaceTheEnemyAndRoleTwoKeepsItsSize)
{
    FightBaseNode* role = fighter(memberRecord(3, 1, 2, 100));
    FightBaseNode* rightRole = fighter(memberRecord(12, 1, 0, 100));
    FightBaseNode* leftPet = fighter(memberRecord(4, 2, 9002, 100));
    FightBaseNode* rightPet = fighter(memberRecord(13, 2, 9002, 100));
    // Role pictures look to the right and pet pictures to the left. On the left side the pet is
    // therefore the one that is flipped, and on the right side the role.
    EXPECT_FALSE(role->getFigure()->isFlippedX());
    EXPECT_TRUE(rightRole->getFigure()->isFlippedX());
    EXPECT_TRUE(leftPet->getFigure()->isFlippedX());
    EXPECT_FALSE(rightPet->getFigure()->isFlippedX());
    // Role 2 is drawn at its own size, while role 0 is enlarged to 1.2.
    EXPECT_FLOAT_EQ(role->getFigure()->scale(), 1);
    EXPECT_FLOAT_EQ(rightRole->getFigure()->scale(), 1.2f);
    // The untrimmed height of its first standing frame, unscaled.
    EXPECT_GT(role->getFigureHeight(), 100);
    // The bar's holder sits on top of the figure, so a wrong height would misplace the bar as
    // well.
    EXPECT_FLOAT_EQ(role->getHpBar()->parent()->y(), role->getFigureHeight());
}

TEST_F(StageTest, AFemaleFigureUsesTheFemaleEffectSets)
{
    // For a role the member id decides: 1 is female and 0 isn't. A pet never counts as female
    // here, whatever its id.
    EXPECT_TRUE(fighter(memberRecord(0, 1, 1, 100))->isFemale());
    EXPECT_FALSE(fighter(memberRecord(1, 1, 0, 100))->isFemale());
    EXPECT_FALSE(fighter(memberRecord(2, 2, 9001, 100))->isFemale());
}

TEST_F(StageTest, AFigureWithoutStandingFramesStandsStill)
{
    // There are no pictures for pet 4242. The fighter is made nevertheless, so that the battle has
    // someone in the slot.
    FightBaseNode* stranger = fighter(memberRecord(7, 2, 4242, 100));
    ASSERT_NE(stranger, nullptr);
    // Gives a standing animation time to start, if one had been set up from no frames.
    seconds(1);
    EXPECT_EQ(stranger->getFigure()->frame(), nullptr);
    EXPECT_FLOAT_EQ(stranger->getFigureHeight(), 0);
}

TEST_F(StageTest, HpBarsShowNothingWithoutAMaximumAndDoNotOverflow)
{
    // A maximum of 0 must not be divided by. Hp is also capped at the maximum, so the 50 of the
    // record becomes 0.
    FightBaseNode* empty = fighter(memberRecord(0, 2, 9001, 50, 0));
    EXPECT_FLOAT_EQ(empty->getHpBar()->percentage(), 0);
    EXPECT_EQ(empty->getHp(), 0);

    // 2,000,000,000 of 2,100,000,000 is 95.2 percent, shown as a whole 95. Multiplying such an hp
    // by 100 doesn't fit into 32 bits, so the sum needs a wider type.
    FightBaseNode* huge = fighter(memberRecord(1, 2, 9001, 2'000'000'000, 2'100'000'000));
    EXPECT_FLOAT_EQ(huge->getHpBar()->percentage(), 95);
    // The largest int is above the maximum, and the hp stops at 2,100,000,000.
    huge->showHp(2'147'483'647);
    EXPECT_EQ(huge->getHp(), 2'100'000'000);
    EXPECT_FLOAT_EQ(huge->getHpBar()->percentage(), 100);
}

TEST_F(StageTest, AHitTintsAndPushesTheTargetAndShowsItsMarkersAndDamage)
{
    // The hit reads its figures from the queued sequence, so this has to happen before
    // runHittedAction. Bits 1 and 2 ask for the markers tip0 and tip1.
    queueAction(-120, 1 | 2, 380);
    fighter(memberRecord(3, 1, 0, 800));
    FightBaseNode* target = fighter(memberRecord(12, 2, 9001, 500, 500));
    const float x = target->x();

    target->runHittedAction(3, FightBaseNode::kBehaviourHit, 0, 0);
    frames(2);
    // 500 less 120 leaves 380, which is 76 percent of 500. The bar changes with the hit itself and
    // doesn't wait for the report.
    EXPECT_EQ(target->getHp(), 380);
    EXPECT_FLOAT_EQ(target->getHpBar()->percentage(), 76);
    EXPECT_EQ(target->getFigure()->color(), engine::Color(255, 0, 0));
    EXPECT_NE(findAll("picture:fight/tip0.png").size(), 0u);
    EXPECT_NE(findAll("picture:fight/tip1.png").size(), 0u);
    const auto* digits = find<engine::CharMapLabel>("class:CharMapLabel");
    ASSERT_NE(digits, nullptr);
    // The digits carry no sign; the picture they are drawn with tells damage.
    EXPECT_EQ(digits->text(), "120");
    EXPECT_EQ(digits->picture(), "fight/hit.png");
    // The buff that the hit brought.
    ASSERT_EQ(target->getHuds().size(), 1u);
    EXPECT_EQ(target->getHuds().front()->getSkillId(), kFirestorm);

    // The report comes during the push, when the target is still off its place. The way back and
    // the end of the red tint follow after it.
    EXPECT_EQ(reports, 0);
    seconds(0.12f);
    EXPECT_EQ(reports, 1);
    EXPECT_GT(target->x(), x);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(target->x(), x);
    EXPECT_EQ(target->getFigure()->color(), engine::kWhite);
}

TEST_F(StageTest, AHitWithADelayWaitsHalfOfItTwiceAndAHealFromAFriendStaysPut)
{
    queueAction(60, 0, 500);
    FightBaseNode* target = fighter(memberRecord(12, 2, 9001, 300, 500));
    // Slot 13 is on the target's own side, so there is no push. The delay of 480 ms is waited out
    // as 240 and 240 and isn't shortened to four fifths, which would already be over at the look
    // at 0.46 seconds.
    target->runHittedAction(13, FightBaseNode::kBehaviourHit, 0, 480);
    seconds(0.46f);
    EXPECT_EQ(target->getHp(), 300);
    seconds(0.04f);
    // The fighter's own 300 plus 60; the 500 that the scene lists for this slot plays no part.
    EXPECT_EQ(target->getHp(), 360);
    EXPECT_EQ(target->getFigure()->color(), engine::kWhite);
    EXPECT_EQ(reports, 0);
    seconds(0.1f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(target->position(), FightPreLoadMgr::getInstance()->getNodePoint(12));
}

TEST_F(StageTest, AFighterHitToNothingDiesUnlessTheNextStateListsItAlive)
{
    // The last argument is the hp that the sequence's closing state gives slot 12. It decides
    // between life and death, apart from the hp that the hit leaves on the bar.
    queueAction(-600, 0, 0);
    FightBaseNode* target = fighter(memberRecord(12, 2, 9001, 500, 500));
    target->runHittedAction(3, FightBaseNode::kBehaviourHit, 0, 0);
    seconds(0.2f);
    // 500 less 600 stops at 0 and doesn't go negative.
    EXPECT_EQ(target->getHp(), 0);
    EXPECT_TRUE(target->isDead());
    seconds(1.5f);
    // Dying takes longer than the hit: the fighter leaves the team in the course of it and stays
    // behind half transparent.
    EXPECT_TRUE(target->hasLeftTeam());
    EXPECT_EQ(target->getFigure()->opacity(), 125);

    // The first action has to go, or the second hit would still find the state that lists the
    // target with 0.
    VXGameFightMgr::getInstance()->removeSeq();
    queueAction(-600, 0, 10);
    // Slot 12 is still taken by the dead fighter, so the survivor starts in slot 11.
    FightBaseNode* survivor = fighter(memberRecord(11, 2, 9001, 500, 500));
    team->removeTeamMembers(target);
    // The tag is the slot by which a hit finds its figures. The dead fighter gives 12 up before
    // the survivor takes it, so that the tag is never held twice.
    target->setTag(99);
    survivor->setTag(12);
    survivor->runHittedAction(3, FightBaseNode::kBehaviourHit, 0, 0);
    seconds(2);
    // The bar is empty, but the state lists 10 hp, so the fighter must not die. Two seconds are
    // longer than the first one needed to leave.
    EXPECT_EQ(survivor->getHp(), 0);
    EXPECT_FALSE(survivor->isDead());
}

TEST_F(StageTest, EffectBitsOfSixtyFourShowTheWordButLeaveTheBar)
{
    // Without bit 64 the -90 would leave 410. With it the hp stays at 500 and just the word tip10
    // appears.
    queueAction(-90, 64, 500);
    FightBaseNode* target = fighter(memberRecord(12, 2, 9001, 500, 500));
    target->runHittedAction(3, FightBaseNode::kBehaviourHit, 0, 0);
    frames(2);
    EXPECT_EQ(target->getHp(), 500);
    EXPECT_NE(findAll("picture:fight/tip10.png").size(), 0u);
}

TEST_F(StageTest, TwoFightersWithOneBuffShareABatchUntilOneLosesIt)
{
    auto burnt = [&](int slot) {
        auto record = memberRecord(slot, 2, 9001, 100);
        addHud(record, kFirestorm);
        return fighter(record);
    };
    FightBaseNode* first = burnt(0);
    burnt(5);
    engine::Layer* bottom = team->getHudLayerOfRow(FightTeam::rowLayerOf(0));
    // The particles of one status share a batch in this layer, and each emitter in it is tagged
    // with the slot of its fighter. Slot 0 is therefore a tag like the others.
    auto* batch = bottom->childByTag<engine::ParticleBatch>(1);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->childCount(), 2);
    EXPECT_NE(batch->childByTag(0), nullptr);

    // Shown already: nothing changes.
    first->createHud({kFirestorm, VXGameFightObjHud::kAdd}, FightBaseHud::kBuff);
    EXPECT_EQ(first->getHuds().size(), 1u);
    EXPECT_EQ(batch->childCount(), 2);

    // Fading out takes away the emitter of slot 0 alone; the batch stays for slot 5.
    first->createHud({kFirestorm, VXGameFightObjHud::kFadeOut}, FightBaseHud::kBuff);
    EXPECT_TRUE(first->getHuds().empty());
    EXPECT_EQ(batch->childCount(), 1);
    EXPECT_EQ(batch->childByTag(0), nullptr);

    // The emitters follow their fighters.
    auto* second = team->getTeammate(5);
    // Moved by hand, without an action: the emitter has to catch up in the frame pass.
    second->setPosition({700, 100});
    frames(1);
    EXPECT_EQ(batch->childByTag(5)->position(), engine::Vec2(700, 100));
}

TEST_F(StageTest, AResetDropsTheStatusesThatTheMemberNoLongerLists)
{
    auto record = memberRecord(1, 2, 9001, 100);
    addHud(record, kFirestorm);
    record.add_hot()->set_skillid(kSpringRain);
    record.add_shield()->set_skillid(kIronWall);
    addHud(record, kCleave); // a status without an icon
    FightBaseNode* pet = fighter(record);
    // The status without an icon counts as a status too, so there are four of them but three
    // icons.
    EXPECT_EQ(pet->getHuds().size(), 4u);

    // Three icons in one row of 120.
    const auto icons = pet->getBufIconLayer()->children();
    ASSERT_EQ(icons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Size size = icons[i]->size();
        // Cells of 40, centred on the fighter: the left edges lie at -60, -20 and 20.
        EXPECT_FLOAT_EQ(icons[i]->x(), i * 40 + size.width / 2 - 60);
        // The top edge lies at 39, with the height taken at 1.3 times.
        EXPECT_FLOAT_EQ(icons[i]->y(), 39 - size.height * 1.3f / 2);
    }

    auto later = memberRecord(1, 2, 9001, 100);
    later.add_hot()->set_skillid(kSpringRain);
    // The reset compares the fighter with the new record: the hot that is still listed stays, and
    // the buffs and the shield go.
    pet->ResetNode(VXGameFightObjMember(later));
    ASSERT_EQ(pet->getHuds().size(), 1u);
    EXPECT_EQ(pet->getHuds().front()->getKind(), FightBaseHud::kHot);
    EXPECT_EQ(pet->getBufIconLayer()->childCount(), 1);
    // Tag 1 held the firestorm's particles and tag 2 holds the spring rain's. A batch without
    // emitters must not stay behind.
    EXPECT_EQ(team->getHudLayerOfRow(FightTeam::rowLayerOf(1))->childByTag(1), nullptr);
    EXPECT_NE(team->getHudLayerOfRow(FightTeam::rowLayerOf(1))->childByTag(2), nullptr);
}

TEST_F(StageTest, FloatingWordsRiseTogetherAndAResetClearsThem)
{
    FightBaseNode* pet = fighter(memberRecord(4, 2, 9001, 100));
    pet->addJumpWord(FightJumpWord::kNumber, "", -35, 0);
    pet->addJumpWord(FightJumpWord::kNumber, "", 20, 0);
    ASSERT_EQ(pet->getJumpWordLayer()->childCount(), 2);
    for (const auto& word : pet->getJumpWordLayer()->children()) {
        // The exact place isn't fixed here, just a bound of 39 each way around the top of the
        // figure.
        EXPECT_LE(std::abs(word->x()), 39);
        EXPECT_LE(std::abs(word->y() - pet->getFigureHeight()), 39);
    }
    const auto labels = findAll("class:CharMapLabel");
    ASSERT_EQ(labels.size(), 2u);
    // Clears the words at once, with no frame in between.
    pet->ResetHud();
    EXPECT_EQ(pet->getJumpWordLayer()->childCount(), 0);
}

TEST_F(StageTest, ActionsOfAFighterEachReportOnce)
{
    FightBaseNode* caster = fighter(memberRecord(4, 1, 0, 500));
    FightBaseNode* target = fighter(memberRecord(13, 2, 9001, 500));
    int animations = 0;
    // From here the shared count grows by one for each action, whether or not the action has
    // anything to show.
    caster->runPreEffect(kFirestorm);
    seconds(1.5f);
    EXPECT_EQ(reports, 1);

    caster->runMoveToAction(kFirestorm);
    seconds(0.2f);
    EXPECT_EQ(reports, 2);
    const float centre = (FightPreLoadMgr::getInstance()->getNodePosition(16, 0) +
                          FightPreLoadMgr::getInstance()->getNodePosition(1, 0)) /
                         2;
    // The caster stands on the left, so it stops 80 short of the middle between the two sides.
    EXPECT_FLOAT_EQ(caster->x(), centre - 80);

    // This action has two reports: the animation's own counter and the fighter's shared one. Each
    // must come once.
    caster->runSkillAction(0, kFirestorm, counter(animations));
    seconds(2);
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(reports, 3);

    // Three tracers started in one go. The two that have nothing to fly must report as well, which
    // takes the count from 3 to 6.
    target->runSkillTracer(kFirestorm);
    target->runSkillTracer(kIronWall); // a skill without a tracer
    target->runSkillTracer(4242);      // and one that is unknown
    seconds(2);
    EXPECT_EQ(reports, 6);

    caster->runMoveBackAction();
    seconds(0.4f);
    EXPECT_EQ(reports, 7);
    EXPECT_EQ(caster->position(), FightPreLoadMgr::getInstance()->getNodePoint(4));
    EXPECT_EQ(effectChildren(*team), 0);
}

TEST_F(StageTest, AFighterRunsOffItsSideAndReports)
{
    FightBaseNode* left = fighter(memberRecord(0, 2, 9001, 500));
    auto record = memberRecord(0, 2, 9001, 500);
    addHud(record, kFirestorm);
    // The buff arrives through a reset, so that there is a status for the escape to drop.
    left->ResetNode(VXGameFightObjMember(record));
    int escaped = 0;
    left->runEscapeAction(counter(escaped));
    EXPECT_TRUE(left->isEscaping());
    // The statuses go when the run starts and not when it ends, so none trails along.
    EXPECT_TRUE(left->getHuds().empty());
    seconds(1.4f);
    EXPECT_EQ(escaped, 1);
    EXPECT_LT(left->x(), 0);
}

TEST_F(StageTest, ThePicturesOfTheNextTwoSequencesAreLoadedAheadAndDroppedOncePlayed)
{
    // The firestorm's sequence comes first, and the cleave's follows with the next number. The
    // order decides which pictures count as playing and which as next.
    queueAction(-10, 0, 490);
    vx::rsp_fight_seq cleave;
    cleave.set_seqid(2);
    cleave.set_attackindex(3);
    cleave.set_attackafterhp(800);
    cleave.set_fightround(1);
    cleave.set_skillid(kCleave);
    push(cleave);

    FightPreLoadMgr& preload = *FightPreLoadMgr::getInstance();
    preload.preloadImage();
    EXPECT_THAT(preload.playingList(), testing::ElementsAre("fight/effect/eff_10023/fireball.png"));
    EXPECT_TRUE(preload.nextList().empty());
    // Each call takes one sequence further: the first call filled the playing list, and this one
    // fills the next list.
    preload.preloadImage();
    EXPECT_THAT(preload.nextList(), testing::ElementsAre("fight/effect/eff_10011/slash.png"));
    // The pictures load in the background, so the cache is looked at after they have come in.
    settle();
    EXPECT_NE(engine::textureCache().find("fight/effect/eff_10011/slash.png"), nullptr);

    // The fireball is dropped from the cache and the slash moves up from next to playing, which
    // leaves room for the sequence after it.
    preload.clearAlreadyOverTexture();
    EXPECT_THAT(preload.playingList(), testing::ElementsAre("fight/effect/eff_10011/slash.png"));
    EXPECT_TRUE(preload.nextList().empty());
    EXPECT_EQ(engine::textureCache().find("fight/effect/eff_10023/fireball.png"), nullptr);
}

TEST_F(StageTest, AnElementForEachTargetFliesAlongItsOwnAngleAndOnlyTheFirstCalls)
{
    vx::rsp_fight_scene scene;
    scene.set_ret(vx::rsp_fight_scene::OK);
    scene.set_battleid(7);
    scene.set_playerindex(4);
    scene.set_sceneattr(0);
    push(scene);
    vx::rsp_fight_seq seq;
    seq.set_seqid(1);
    seq.set_attackindex(4);
    seq.set_attackafterhp(800);
    seq.set_fightround(1);
    seq.set_skillid(kFirestorm);
    auto* behaviour = seq.mutable_fightinfo()->add_behavior();
    // Type 3 in the script below makes one picture for each of these targets, in this order.
    for (int slot : {9, 10, 11})
        behaviour->add_target()->set_targetindex(slot);
    push(seq);
    fighter(memberRecord(4, 1, 0, 800));
    for (int slot : {9, 10, 11})
        fighter(memberRecord(slot, 2, 9001, 100));

    // The two -1 values leave the distance to the target, and x and y are added to where it
    // stands. Four fifths of 400 ms make a flight of 0.32 seconds, and the call comes at 0.24.
    writeScript(90006, "start:png:missing;type:3;x:30;y:90;moveby:400,-1,-1;call:300;");
    int calls = 0;
    const engine::Ref<FightCommEffect> effect = playEffect(90006, true, 4, calls);
    frames(2);
    const auto pictures = effect->children();
    ASSERT_EQ(pictures.size(), 3u);
    // Slot 9 stands above the caster, slot 10 level with it, slot 11 below.
    EXPECT_LT(pictures[0]->rotation(), 0);
    EXPECT_FLOAT_EQ(pictures[1]->rotation(), 0);
    EXPECT_GT(pictures[2]->rotation(), 0);
    seconds(0.25f);
    // Three elements pass the call time together, but one report is due.
    EXPECT_EQ(calls, 1);
    seconds(0.08f);
    // A picture's position is relative to its effect, so the two are added before comparing with a
    // fighter on the stage.
    const engine::Vec2 landed = effect->position() + pictures[2]->position();
    const engine::Vec2 goal = team->getTeammate(11)->position() + engine::Vec2{30, 90};
    EXPECT_NEAR(landed.x, goal.x, 1);
    EXPECT_NEAR(landed.y, goal.y, 1);

    // Each of the three brings on a block when it ends: the two blocks after them start together.
    writeScript(90009, "start:png:missing;type:3;delay:100;start:png:b;delay:1000;start:png:c;delay:1000;");
    const engine::Ref<FightCommEffect> volley = playEffect(90009, false, 4);
    // The delay of 100 is up after 0.08 seconds, between the looks at 0.07 and 0.1. Three endings
    // meet two remaining blocks, so the count goes from 3 to 5 and the third ending has nothing to
    // start.
    seconds(0.07f);
    EXPECT_EQ(volley->children().size(), 3u);
    seconds(0.03f);
    EXPECT_EQ(volley->children().size(), 5u);
}

TEST_F(StageTest, AnEffectWhoseOwnerIsGoneOrAboveTheTopRowUsesTheRowOfItsSlot)
{
    writeScript(90007, "start:png:missing;delay:2000;");
    FightCommEffect* lost = playEffect(90007, false, 13);
    // Nobody stands in slot 13, so the slot itself gives the row.
    EXPECT_EQ(lost->parent(), team->getEffectLayer(4));

    FightBaseNode* flier = fighter(memberRecord(6, 2, 9001, 100));
    // Higher than the top row, so the position fits no row and the slot decides again.
    flier->setPosition({300, 700});
    FightCommEffect* high = playEffect(90007, false, 6);
    EXPECT_EQ(high->parent(), team->getEffectLayer(6));
    flier->setPosition(FightPreLoadMgr::getInstance()->getNodePoint(2));
    FightCommEffect* risen = playEffect(90007, false, 6);
    // Back on a proper place, the position wins over the slot: standing where slot 2 is, the owner
    // of slot 6 has its effects in layer 2.
    EXPECT_EQ(risen->parent(), team->getEffectLayer(2));
}

TEST_F(StageTest, PooledEmittersOfOneParticleShareABatchThatGoesWithTheLastOfThem)
{
    FightEffectLayer* layer = team->getEffectLayer(6);
    // No fighters are needed: the emitter is placed by the slot's point plus the offset. Both go
    // into one batch because they name the same particle, though their slots differ.
    team->addEffectParticle(4, 2, {0, 40}, "fight_burst", false, 0);
    team->addEffectParticle(12, 20, {0, 40}, "fight_burst", true, 0);
    engine::ParticleBatch* batch = layer->batchOf("fight_burst");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->childCount(), 2);
    EXPECT_EQ(batch->tag(), FightEffectLayer::kBatchTag);
    const engine::Vec2 above = FightPreLoadMgr::getInstance()->getNodePoint(4) + engine::Vec2{0, 40};
    EXPECT_EQ(batch->effects()[0]->position(), above);
    seconds(3);
    // The batch is looked up afresh, because the pointer from above is no longer valid once the
    // last emitter has ended.
    EXPECT_EQ(layer->batchOf("fight_burst"), nullptr);
    EXPECT_EQ(layer->batchCount(), 0);
}

TEST_F(StageTest, ASheetThatLoopsWithoutAMoveOrADelayGoesAtOnceAndTheNextBlockFollows)
{
    // The sample sheet, copied beside a script of our own.
    for (const char* file : {"spark.plist", "spark.png"}) {
        const auto bytes = files::read(fmt::format("fight/effect/eff_10012/{}", file));
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(files::writePath(fmt::format("{}fight/effect/eff_90008/{}", files::writablePath(), file), *bytes));
    }
    // A repeat of 0 loops without end, and this block has neither a move nor a delay to stop it.
    // If it were waited for, the picture after it would never come.
    writeScript(90008, "start:plist:spark,60;repeat:0;start:png:missing;delay:500;");
    const engine::Ref<FightCommEffect> effect = playEffect(90008, false);
    frames(2);
    const auto* sheet = effect->childByTag<engine::Sprite>(FightCommEffect::kPlistTag);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->frame(), nullptr);
    // The sheet is loaded and still a child, but it is already invisible.
    EXPECT_EQ(sheet->opacity(), 0);
    EXPECT_NE(effect->childByTag(FightCommEffect::kPngTag), nullptr);
}

TEST_F(StageTest, ASheetPlayedAGivenNumberOfTimesAlsoFadesAtItsDelayButOnePlayedOnceDoesNot)
{
    for (const char* file : {"spark.plist", "spark.png"}) {
        const auto bytes = files::read(fmt::format("fight/effect/eff_10012/{}", file));
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(files::writePath(fmt::format("{}fight/effect/eff_90009/{}", files::writablePath(), file), *bytes));
    }
    // Six frames of 400 ms take 2.4 s; the delay comes after 160 ms, and a fade takes 200 ms.
    const std::pair<const char*, int> cases[] = {{"-1", 255}, {"1", 0}, {"2", 0}};
    for (const auto& [repeat, opacity] : cases) {
        // Each round writes the same number anew, so the script has to be read again for every
        // effect.
        writeScript(90009, fmt::format("start:plist:spark,500;repeat:{};delay:200;", repeat));
        const engine::Ref<FightCommEffect> effect = playEffect(90009, false);
        // The fade is over after 0.36 seconds, long before the sheet's 2.4. An opacity of 0 at
        // this point can therefore come from the delay alone.
        seconds(0.5f);
        const auto* sheet = effect->childByTag<engine::Sprite>(FightCommEffect::kPlistTag);
        ASSERT_NE(sheet, nullptr) << repeat;
        EXPECT_EQ(sheet->opacity(), opacity) << "repeat " << repeat;
        // The sheet would run on into the next round, so it is taken off by hand.
        effect->removeFromParent();
    }
}

// A script may ask for any number of rounds of something that takes no time; the battle goes on all the same.
TEST_F(StageTest, WhatTakesNoTimeIsPlayedOnceHoweverOftenTheScriptRepeatsIt)
{
    for (const char* file : {"spark.plist", "spark.png"}) {
        const auto bytes = files::read(fmt::format("fight/effect/eff_10012/{}", file));
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(files::writePath(fmt::format("{}fight/effect/eff_90010/{}", files::writablePath(), file), *bytes));
    }
    // A round of each of these lasts no time at all: a sheet that is missing, frames of 0 ms and a
    // move of 0 ms. Going through billions of them would hold up the frame.
    for (const char* block : {"plist:missing;repeat:2000000000;", "plist:spark,0;repeat:2000000000;",
                              "png:missing;type:5;moveby:0,2147483647,100;"}) {
        SCOPED_TRACE(block);
        writeScript(90010, fmt::format("start:{}start:png:next;call:100;", block));
        int calls = 0;
        const engine::Ref<FightCommEffect> effect = playEffect(90010, true, 4, calls);
        // The call of 100 is due after 0.08 seconds, provided that the repeated block gives way at
        // once.
        seconds(0.2f);
        EXPECT_EQ(calls, 1);
        EXPECT_NE(effect->childByTag(FightCommEffect::kPngTag), nullptr);
        effect->removeFromParent();
    }
}

TEST_F(StageTest, ASkeletonIsReadFromTheEffectsOwnFolder)
{
    const engine::Ref<FightCommEffect> effect = playEffect(10021, true);
    frames(2);
    const auto skeletons = findAll("class:Skeleton");
    ASSERT_EQ(skeletons.size(), 1u);
    EXPECT_EQ(skeletons.front()->parent()->parent(), effect.get()) << "in the element's holder";
    // A skeleton looked for in another folder would be listed as missing.
    EXPECT_THAT(files::missing(), testing::IsEmpty());
}

// Thousands of effects that end in one frame are all removed in it, in time that grows with their number.
TEST_F(StageTest, ManyEffectsEndingInOneFrameGoInTheirLength)
{
    const auto ending = growsWithLength(20'000, [this](int count) {
        int calls = 0;
        // The plain base effect ends on its first turn, so the whole crowd goes within the two
        // frames below. The layer types 0 to 2 take turns.
        for (int i = 0; i < count; ++i)
            team->addEffect(4, i % 3, FightBaseEffect::create(counter(calls)), 1);
        // The clock starts after the effects have been added, so that their creation isn't
        // measured.
        const double start = threadSeconds();
        frames(2);
        const double took = threadSeconds() - start;
        // Also shows that the removal skips nobody, and that no effect is left to report to the
        // local counter later.
        EXPECT_EQ(calls, count);
        EXPECT_EQ(effectChildren(*team), 0);
        return took;
    });
    EXPECT_TRUE(ending);
}

namespace {

// Writes down each of its turns, and does on its first turn what the test asks.
class NotingEffect : public FightBaseEffect {
public:
    NotingEffect(std::string name, std::vector<std::string>& turns) : name_(std::move(name)), turns_(turns) {}

    bool updata() override
    {
        // Noted before the hook runs, so what the hook adds comes later in the list.
        turns_.push_back(name_);
        if (onTurn)
            std::exchange(onTurn, nullptr)();
        // True keeps the effect on the stage and false ends it.
        return !ends;
    }

    bool ends = false;
    std::function<void()> onTurn;

private:
    std::string name_;
    std::vector<std::string>& turns_;
};

} // namespace

// An effect added during the frame pass has its turn in that pass when an effect ends after it came, and not otherwise.
TEST_F(StageTest, AnEffectAddedDuringTheFramePassHasItsTurnOnceAnEffectEndsAfterIt)
{
    std::vector<std::string> turns;
    const auto effect = [&](const std::string& name) { return engine::make<NotingEffect>(name, turns); };
    FightEffectLayer* layer = team->getEffectLayer(6);

    // Turns follow the order of adding, so the newcomer stands behind the second effect, which
    // ends in the same pass.
    auto* first = layer->add(effect("first"), 1);
    auto* second = layer->add(effect("second"), 1);
    first->onTurn = [&] { layer->addChild(effect("newcomer"), 1); };
    second->ends = true;
    frames();
    EXPECT_THAT(turns, testing::ElementsAre("first", "second", "newcomer"));

    turns.clear();
    // Nobody ends in this pass, so the late effect is on the layer but has to wait for the next
    // frame.
    first->onTurn = [&] { layer->addChild(effect("late"), 1); };
    frames();
    EXPECT_THAT(turns, testing::ElementsAre("first", "newcomer"));
    turns.clear();
    frames();
    EXPECT_THAT(turns, testing::ElementsAre("first", "newcomer", "late"));
}
