/*
 * Checks the battle manager and the skill manager through the messages they receive. A battle
 * begins with a scene, collects sequences in a queue and ends with a finish message or with a
 * scene that no longer exists. The helpers build these messages with one shared battle id, and the
 * skill tests load their tables through loadSkills().
 */
#include "logic/battle/VXGameFightMgr.h"
#include "logic/battle/VXGameSkillMgr.h"

#include "device/Analytics.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "proto/msg_fight.pb.h"
#include "proto/msg_player_skill.pb.h"
#include "support/ItemsTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Scene = vx::rsp_fight_scene;
using Finish = vx::rsp_fight_finish;

class BattleModelTest : public ItemsTest {
protected:
    void SetUp() override
    {
        // The login of the base class comes first. The handlers must then be registered before the
        // first push, or the battle messages would reach nobody.
        ItemsTest::SetUp();
        battle().regMsgHandler();
    }

    static VXGameFightMgr& battle() { return *VXGameFightMgr::getInstance(); }

    static Scene scene(Scene::SCENE_TYPE type = Scene::NORMAL)
    {
        Scene message;
        message.set_ret(Scene::OK);
        message.set_battleid(77);
        message.set_playerindex(4);
        message.set_sceneattr(0);
        message.set_scenetype(type);
        // The pet carries the same user and player ids as the role and comes first in the list. A
        // search by ids alone would stop at index 1, whereas the role is at 4.
        for (const auto kind : {vx::MEMBERTYPE_PET, vx::MEMBERTYPE_PLAYER}) {
            auto& member = *message.add_member();
            member.set_index(kind == vx::MEMBERTYPE_PET ? 1 : 4);
            member.set_type(kind);
            member.set_userid(kUserId);
            member.set_playerid(kPlayerId);
            member.set_sp(0);
        }
        return message;
    }

    // Leaves out the sp and the next attacker on purpose: the first test expects -1 for a field
    // that was not sent.
    static vx::rsp_fight_seq action(int seqId)
    {
        vx::rsp_fight_seq message;
        message.set_seqid(seqId);
        message.set_attackindex(4);
        message.set_attackafterhp(10);
        message.set_fightround(1);
        message.set_skillid(1001);
        return message;
    }

    static Finish finish(Finish::RESULT result, Finish::TYPE type)
    {
        Finish message;
        message.set_ret(result);
        message.set_type(type);
        message.set_battleid(77);
        return message;
    }
};

TEST_F(BattleModelTest, SequencesOfBothKindsLeaveInTheOrderOfArrivalAndEndWithTheirBattle)
{
    push(scene());
    EXPECT_EQ(battle().getFightScene()->getFightObjMemberByUserId(kUserId, kPlayerId)->getIndex(), 4);
    vx::rsp_roundinit_seq round;
    round.set_seqid(2);
    round.set_fightround(2);
    // A round start lies between two actions, so the shared queue holds action, round start,
    // action, and index 3 is past its end.
    push(action(1));
    push(round);
    push(action(3));

    EXPECT_EQ(battle().getSeqType(2), VXGameFightMgr::kFightSeq);
    EXPECT_EQ(battle().getSeqType(3), VXGameFightMgr::kNoSeq);
    EXPECT_TRUE(battle().removeSeq());
    EXPECT_EQ(battle().getSeqType(0), VXGameFightMgr::kRoundInitSeq);
    // getFight() counts the actions alone: the round start now heads the queue, yet action 3 is
    // fight 0.
    EXPECT_EQ(battle().getFight(0)->getSeqId(), 3);
    EXPECT_EQ(battle().getFight(0)->getSp(), -1);
    EXPECT_EQ(battle().getFight(0)->getNextAttackerIndex(), -1);

    // Two sequences are still waiting at this point. A scene that does not exist ends the battle
    // and drops them with it, so there is nothing to remove and no battle to escape from.
    auto gone = scene();
    gone.set_ret(Scene::NOT_EXIST);
    push(gone);
    EXPECT_EQ(battle().getFightScene(), nullptr);
    EXPECT_FALSE(battle().removeSeq());
    battle().sendMsgReqFightEscape();
    settle();
    EXPECT_EQ(sentCount<vx::req_fight_escape>(), 0);
}

TEST_F(BattleModelTest, ATargetIsHitOnceInEachPass)
{
    vx::objfightbehavior record;
    // Targets 0 and 1 stand at the same position, 9, and target 2 stands at 10. Only target 0 is
    // marked as played, in pass 0, so a second hit at position 9 counts as done while target 2 is
    // still free.
    for (const int position : {9, 9, 10})
        record.add_target()->set_targetindex(position);
    VXGameFightObjBehavior blow(record);
    blow.getObjTargetByIndex(0)->playedPass = 0;

    EXPECT_TRUE(blow.checkTargetHadRunned(0, 1, 0));
    EXPECT_TRUE(blow.checkTargetHadRunned(0, 0, 1));
    EXPECT_FALSE(blow.checkTargetHadRunned(0, 1, 1));
    EXPECT_FALSE(blow.checkTargetHadRunned(0, 0, 2));
}

TEST_F(BattleModelTest, LootThatTheCatalogueLacksIsLeftOut)
{
    auto message = finish(Finish::WIN, Finish::TYPE_NORMAL);
    // The unknown article comes first, so leaving it out must not stop the reading of the
    // whetstones behind it.
    for (const int articleId : {99999999, kWhetstone}) {
        auto& loot = *message.add_loots();
        loot.set_articlesid(articleId);
        loot.set_count(3);
    }
    push(message);
    ASSERT_EQ(battle().getFightFinish()->getObjLootsCount(), 1);
    EXPECT_EQ(battle().getFightFinish()->getFightObjLootsbyArtId(kWhetstone)->getArticles()->getName(), "Whetstone");
}

TEST_F(BattleModelTest, TheOutcomeIsReportedByTheKindOfBattle)
{
    umeng::MobClickCpp::doNotCallItFromYourCode("key", "channel");
    // The order of the cases matters. A world boss battle reports nothing, so the last line of the
    // journal must still be the one from the arena case before it. In the first case the escape
    // outweighs the win, and in the second the map makes the fight a gang war.
    const std::tuple<Scene::SCENE_TYPE, int, Finish::RESULT, Finish::TYPE, const char*> cases[] = {
        {Scene::NORMAL, 1001, Finish::WIN, Finish::TYPE_ESCAPE, "event vxev_battle_pve_escape "},
        {Scene::PK, 3041, Finish::WIN, Finish::TYPE_NORMAL, "event vxev_pvp_gangwar_success "},
        {Scene::ARENA, 1001, Finish::DEFEAT, Finish::TYPE_NORMAL, "event vxev_pvr_fail "},
        {Scene::WORLDBOSS, 1001, Finish::WIN, Finish::TYPE_NORMAL, "event vxev_pvr_fail "}, // nothing new
    };
    for (const auto& [type, mapId, result, end, lastLine] : cases) {
        // Set before the messages, because the map is looked up while they are handled.
        shown.mapId = mapId;
        push(scene(type));
        push(finish(result, end));
        EXPECT_THAT(device::analyticsJournal().back(), testing::StartsWith(lastLine));
    }
}

class SkillsTest : public ItemsTest {
protected:
    // Requests the skills, the upgrade table and the role's own levels, and returns when all the
    // answers are in.
    VXGameSkillMgr& loadSkills()
    {
        auto& skills = *VXGameSkillMgr::getInstance();
        skills.load();
        skills.loadUpSkill();
        skills.reqMySkill();
        settle();
        return skills;
    }
};

TEST_F(SkillsTest, ASecondLoginHasTheTablesFromTheCacheAndTheRaisedLevel)
{
    // The raised level is kept by the server for the role, so the second login gets 4 from the
    // answer to reqMySkill() and not from the cached tables.
    loadSkills().reqUpgradeSkill(1001);
    settle();
    EXPECT_EQ(VXGameSkillMgr::getInstance()->getMySkillLv(1001), 4);
    logOut();
    logIn();

    const auto& skills = loadSkills();
    EXPECT_NE(lastSent<vx::req_obj_skill>().updatetime(), 0);
    ASSERT_TRUE(skills.isComplete());
    const auto* storm = skills.findSkillItem(1002);
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(std::tuple(storm->getOpenLv(), storm->getSp(), storm->getAttackPos()), std::tuple(10, 30, 3));
    EXPECT_EQ(storm->getHudDesc(), "Burning");
    EXPECT_EQ(storm->getFemale()->distance, 90);
    EXPECT_EQ(skills.findUpgradeSkillItem(1001, 4)->coin, 4000);
    EXPECT_EQ(skills.getMySkillLv(1001), 4);
}

TEST_F(SkillsTest, TheBadgeCountsLearntSkillsThatTheRoleCanPayFor)
{
    const auto& skills = loadSkills();
    // Nothing is counted until the guide data is loaded, although the skills are complete. After
    // that three skills qualify; 2000 coins are too few for one of them, and level 2 is too low
    // for another.
    EXPECT_EQ(skills.canUpSkill(), 0);
    VXGameGuideMgr::getInstence()->initDefault();
    settle();
    EXPECT_EQ(skills.canUpSkill(), 3);
    ownRole().setAttr(attr::kCoin, 2000);
    EXPECT_EQ(skills.canUpSkill(), 2);
    ownRole().setAttr(attr::kLevel, 2);
    EXPECT_EQ(skills.canUpSkill(), 1);
}

TEST_F(SkillsTest, OnlyASkillLearntAfterTheFirstListIsAnnounced)
{
    loadSkills();
    // Works on a copy of the server's list. The third skill is raised to level 2 and the fourth is
    // learnt at level 1. Only one tip may follow: a raised level is not announced, and neither
    // were the skills of the first list.
    auto own = serverRole().table<vx::rsp_skill>("skills/own");
    own.mutable_skills(2)->set_skilllv(2);
    own.mutable_skills(3)->set_skilllv(1);
    push(own);
    EXPECT_THAT(shown.tips, ElementsAre("You have learnt \"Iron Wall\""));
}

} // namespace
