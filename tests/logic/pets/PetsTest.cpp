/*
 * Checks the pets of the logged-in role, the formations they stand in and the experience table.
 * The fixture loads pets and formations before each of its tests, and operations then take effect
 * at settle(), where lists, tips and observer codes are compared. Formations refer to pets by
 * sequence id, so the list and the slots have to agree after each move. The experience tests use
 * the plain login fixture and load their table themselves.
 */
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/pets/VXGamePetExpMgr.h"
#include "logic/pets/VXGamePlayerPet.h"

#include "gamebase/GameComm.h"
#include "gamebase/GameUpdateTime.h"
#include "gamebase/VXGameConf.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "proto/msg_pet.pb.h"
#include "proto/msg_zf.pb.h"
#include "support/ItemsTest.h"
#include "support/ProcessorTime.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using testing::ElementsAre;

class PetsTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        loadPets();
    }

    // The solo and team formations are asked for separately, and both are needed before the
    // formations count as complete. It is called again after a second login.
    void loadPets()
    {
        pets().initDefaultValue();
        formations().load();
        formations().onReqMyZfData(VXGameAreaMgr::kSolo);
        formations().onReqMyZfData(VXGameAreaMgr::kTeam);
        settle();
        ASSERT_TRUE(pets().isComplete() && formations().isComplete());
    }

    // Reads the team's slots in order until the index runs out. A 0 in the result is an empty
    // slot.
    std::vector<int> petsAfterMove(const VXGameAreaChange& source, const VXGameAreaChange& target)
    {
        formations().onReqChangeZf(VXGameAreaMgr::kTeam, source, target);
        settle();
        std::vector<int> seqIds;
        for (int i = 0; const auto* slot = formations().getZfDataByIndex(VXGameAreaMgr::kTeam, i); ++i)
            seqIds.push_back(slot->petSeqId);
        return seqIds;
    }

    static VXGamePlayerPet& pets() { return roleData<VXGamePlayerPet>(); }
    static VXGameAreaMgr& formations() { return *VXGameAreaMgr::getInstance(); }
};

TEST_F(PetsTest, OperationsChangeRemoveOrRefuse)
{
    int reports = 0;
    const auto subscription = pets().appendObserver(MakeDelegate([&] { ++reports; }));
    shown.waiting = true;
    pets().reqPetOperate(3, vx::PETOPERATE_TYPE_USE_ITEM, {{cellOf(18000001), 1}});
    pets().reqPetOperate(3, vx::PETOPERATE_TYPE_LEARN_SKILL, {{cellOf(19000001), 1}}, std::nullopt, 1);
    // The pet has learned this skill one line earlier, so the request is refused. It still gives a
    // tip, but the observer is not told, which leaves three reports for four requests.
    pets().reqPetOperate(3, vx::PETOPERATE_TYPE_LEARN_SKILL, {{cellOf(19000001), 1}}, std::nullopt, 0);
    pets().reqPetOperate(1, vx::PETOPERATE_TYPE_RELEASE);
    settle();

    EXPECT_THAT(shown.tips, ElementsAre("Done.", "Done.", "The pet knows that skill already.", "Done."));
    EXPECT_FALSE(shown.waiting);
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(pets().findPetDataBySeqId(3)->level, 6);
    EXPECT_EQ(pets().findPetDataBySeqId(3)->cells[1].skillId, 2001);
    EXPECT_EQ(pets().findPetDataBySeqId(1), nullptr);
    EXPECT_EQ(pets().getFightPet()->nickname, "Cinder");

    bag().useArticles(cellOf(21000001), 1);
    settle();
    EXPECT_EQ(pets().getPetData(2)->nickname, "Snowdrop");
}

TEST_F(PetsTest, ALongListIsLookedUpBySequenceIdInTimeAlsoAfterARelease)
{
    constexpr int kLong = 50'000;
    constexpr int kFirst = 100'000;
    vx::rsp_mypet answer;
    for (int seqId = kFirst; seqId < kFirst + kLong; ++seqId) {
        auto& pet = *answer.add_pets();
        pet.set_petid(1001);
        pet.set_petseqid(seqId);
        pet.set_level(seqId % 90);
    }
    push(answer);
    // Removing a pet shifts the positions of those behind it. A lookup that relied on old
    // positions would now return the wrong pet for id 3.
    pets().reqPetOperate(1, vx::PETOPERATE_TYPE_RELEASE);
    settle();
    ASSERT_EQ(pets().findPetDataBySeqId(1), nullptr);
    ASSERT_NE(pets().findPetDataBySeqId(3), nullptr);
    EXPECT_EQ(pets().findPetDataBySeqId(3)->petseqid, 3);

    // As the role window marks each pet's head.
    const double start = threadSeconds();
    int levels = 0;
    // Each match adds one. Id 100000, for example, was given level 100000 % 90 = 10.
    for (int seqId = kFirst; seqId < kFirst + kLong; ++seqId)
        levels += pets().findPetDataBySeqId(seqId)->level == seqId % 90;
    EXPECT_LT(threadSeconds() - start, 2.0);
    EXPECT_EQ(levels, kLong);
}

TEST_F(PetsTest, ASecondLoginReadsTheTablesFromTheCache)
{
    logOut();
    logIn();
    loadPets();
    EXPECT_NE(lastSent<vx::req_pet_fightspan>().updatetime(), 0);
    EXPECT_EQ(pets().getPetFightSpan(10, 9002)->hp, 410);
    EXPECT_EQ(pets().getPetFightSpan(10, 9002)->magicarmor, 41);
    // A level that the table does not have gives no value, not a row of zeros.
    EXPECT_FALSE(pets().getPetFightSpan(99, 9002));
    EXPECT_EQ(pets().getIncreaseFactor(9), 150);
    EXPECT_EQ(formations().getZfEffectItem(2)->name, "Attack +3%");
    EXPECT_EQ(formations().getZfUpgradeItem(3, VXGameAreaUpgrade::kUpgrade)->getAtcCnt2(), 5);
}

TEST_F(PetsTest, BadgesNeedTheOpenTabRoomToGrowAndAKnownKind)
{
    // The tab counts as closed until the guides are loaded, so the same pet gets its badge a few
    // lines later.
    EXPECT_FALSE(pets().petCanUpStar(0));
    VXGameGuideMgr::getInstence()->initDefault();
    settle();
    EXPECT_TRUE(pets().petCanUpStar(0));
    // At quality 9 there is no room to grow, and the badge goes although the tab is open.
    pets().getPetData(0)->quality = 9;
    EXPECT_FALSE(pets().petCanUpStar(0));

    // The pet's kind is looked up among the monsters, so there is no badge before that table has
    // been loaded.
    EXPECT_FALSE(pets().petCanCultivate(0));
    VXGameMonsterMgr::getInstance()->load();
    settle();
    EXPECT_TRUE(pets().petCanCultivate(0));
}

TEST_F(PetsTest, PetsMoveBetweenTheListAndTheSlots)
{
    constexpr int kList = VXGameAreaChange::kPetList;
    constexpr int kSlot = VXGameAreaChange::kSlot;
    // A change names the place, the index in it and the pet's sequence id. Here pet 2 goes from
    // the list into the empty slot 2.
    EXPECT_THAT(petsAfterMove({kList, 1, 2}, {kSlot, 2, 0}), ElementsAre(1, 0, 2));
    // Two slots swap their pets: 1 and 2 change places.
    EXPECT_THAT(petsAfterMove({kSlot, 0, 1}, {kSlot, 2, 2}), ElementsAre(2, 0, 1));
    // Pet 3 from the list takes slot 0, and pet 2 leaves the formation.
    EXPECT_THAT(petsAfterMove({kSlot, 0, 2}, {kList, 2, 3}), ElementsAre(3, 0, 1));
    // Pet 1 already stands in slot 2, so it is not placed twice. Pet 3 leaves and slot 0 stays
    // empty.
    EXPECT_THAT(petsAfterMove({kSlot, 0, 3}, {kList, 0, 1}), ElementsAre(0, 0, 1));
}

TEST_F(PetsTest, AChangedCostReplacesOnlyItsOwnRowAndLocksRaiseIt)
{
    VXGameConf::getInstance()->initDefault();
    vx::rsp_zfupgrade change;
    change.set_updatetime(5);
    auto& row = *change.add_zfupgrade();
    row.set_zflevel(1);
    row.set_zftype(VXGameAreaUpgrade::kBrush);
    for (const int articleId : {article::kCoin, kStarDust, kWhetstone})
        row.add_articlesid(articleId);
    // There are three articles but two counts, so the whetstone comes without one. The check must
    // cope with the shorter list.
    row.add_articlescount(1);
    row.add_articlescount(30);
    push(change);

    // The row at index 0 keeps its cost of 2000, as the push concerned another row.
    EXPECT_EQ(formations().getZfUpgradeItemByIndex(0)->getAtcCnt1(), 2000);
    EXPECT_TRUE(formations().checkMaterialsCnt(VXGameAreaMgr::kSolo, true, true));
    // Locking one slot raises the need from 30 to 31 Star Dust while 30 are held, so the same
    // check now fails with a tip.
    formations().switchLockedByIndex(VXGameAreaMgr::kSolo, 4);
    EXPECT_FALSE(formations().checkMaterialsCnt(VXGameAreaMgr::kSolo, true, true));
    EXPECT_THAT(shown.tips, ElementsAre("Star Dust is short : 30/31"));
}

TEST_F(PetsTest, FormationAnswersReachTheObserversAsCodesEvenWhenShort)
{
    std::vector<int> codes;
    const auto subscription =
        formations().regObserver(MakeDelegate([&](VXGameAreaMgr::Event code) { codes.push_back(code); }));
    formations().switchLockedByIndex(VXGameAreaMgr::kTeam, 0);
    formations().onReqBrushZf(VXGameAreaMgr::kTeam);
    formations().onReqUpgradeZf(VXGameAreaMgr::kTeam);
    settle();
    // The request carries one flag per slot, and the locked slot 0 gives the leading 1.
    EXPECT_THAT(lastSent<vx::req_brushzf>().index(), ElementsAre(1, 0, 0));
    EXPECT_EQ(formations().getLockedCount(VXGameAreaMgr::kTeam), 1);
    EXPECT_EQ(formations().getZfLevel(), 2);

    vx::rsp_changezf empty;
    empty.set_type(vx::PBZFTYPE_TEAM);
    empty.set_result(true);
    push(empty); // ignored without a tip
    empty.set_tip("");
    push(empty);
    empty.set_result(false);
    push(empty);
    // The first two codes answer the brush and the upgrade, in the order of the calls. The last
    // two come from the pushes with a tip, even an empty one, with success and with refusal.
    EXPECT_THAT(codes, ElementsAre(1001, 1000, 1002, 509501));
    // The pushes carried no slots and must not wipe those already known.
    EXPECT_EQ(formations().getZfDataByIndex(VXGameAreaMgr::kTeam, 1)->randomEffectId, 3);
}

using PetExperienceTest = LoggedInTest;

TEST_F(PetExperienceTest, TheLevelReachedFollowsTheLastTableAndGoesBeyondIt)
{
    auto& table = *VXGamePetExpMgr::getInstance();
    // Without a table no price is known, so the level stays where it is.
    EXPECT_EQ(table.getReachLv(4, 0, 500), 4);
    table.initDefault();
    settle();
    EXPECT_EQ(table.getPetExpByLv(5), 500);

    auto shorter = server().table<vx::rsp_pet_exp_lv>("pets/experience");
    // Keeps the first three rows. From then on the last price, 300, also holds for higher levels
    // such as 5, which cost 500 before.
    shorter.mutable_obj()->DeleteSubrange(3, shorter.obj_size() - 3);
    push(shorter);
    EXPECT_EQ(table.getPetExpByLv(5), 300);
    // From level 1, 100 is enough for level 2, but 300 is not yet enough for level 3 and 301 is.
    // From level 3 the last price repeats: 301 gives level 4, and 601, just over twice 300, gives
    // level 5.
    const int cases[][3] = {{1, 99, 1}, {1, 100, 2}, {1, 300, 2}, {1, 301, 3}, {3, 300, 3}, {3, 301, 4}, {3, 601, 5}};
    for (const auto& [level, added, reached] : cases)
        EXPECT_EQ(table.getReachLv(level, 0, added), reached) << level << " + " << added;

    // With prices of zero, climbing would never use up the experience. The search has to end all
    // the same, and the level does not change.
    for (auto& row : *shorter.mutable_obj())
        row.set_exp(0);
    push(shorter);
    EXPECT_EQ(table.getReachLv(1, 0, 500), 1);
}

TEST_F(PetExperienceTest, ATableThatCannotBeStoredIsKeptForThisLoginAndAskedForAgainAtTheNext)
{
    const auto path = GameComm::getDBFilePath("exp.db");
    std::filesystem::remove(path);
    // A directory in place of the file makes it impossible to open the database there, so storing
    // the table fails.
    std::filesystem::create_directories(path);

    auto& table = *VXGamePetExpMgr::getInstance();
    table.initDefault();
    settle();
    EXPECT_EQ(table.getPetExpByLv(5), 500);
    EXPECT_EQ(table.getReachLv(1, 0, 300), 2);
    // The stamp stays 0 because nothing was stored. A newer stamp would make the next login ask
    // for changes to a table it does not have.
    EXPECT_EQ(GameUpdateTime::getInstance()->getUpdateTime("vx.rsp_pet_exp_lv"), 0);
}

} // namespace
