/*
 * Runs the item side of a logged-in role as a whole: item templates, owned items, the bag, worn
 * equipment and the smelting and crafting tables. Templates and tables come from a cache and are
 * brought up to date by the server, while the bag's cells refer to owned items by sequence id and
 * those in turn to templates by article id. Most tests send an operation, call settle() and
 * compare the models; others push notices by hand to bring in odd data. Managers can be dropped
 * and made anew, so pointers and references into them last no longer than the instance.
 */
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/msg_articles.pb.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"
#include "proto/msg_make_articles.pb.h"
#include "proto/msg_ornament_smelit.pb.h"
#include "proto/msg_playerequip.pb.h"
#include "proto/obj_myequip.pb.h"
#include "server/features/Inventory.h"
#include "support/ItemsTest.h"
#include "support/LogCapture.h"

#include <climits>
#include <filesystem>

namespace {

using Piece = VXGamePlayerArticlesEquipData;
using Ornament = VXGamePlayerArticlesJewelryData;

// Announces an owned item without placing it in the bag; a cellNotice() with the same sequence id
// does that. The player id is left unset, and the test of another player's notice fills it in.
gm::rsp_myarticles ownedItem(int seqId, int articleId, int count, const std::string& data = "")
{
    gm::rsp_myarticles notice;
    auto& item = *notice.add_my_articles_items();
    item.set_articles_seq_id(seqId);
    item.set_articles_id(articleId);
    item.set_count(count);
    item.set_ex_data(data);
    return notice;
}

// Carries one cell and no bag size, so it changes a bag that is already loaded.
gm::rsp_bag cellNotice(int index, int seqId, int count)
{
    gm::rsp_bag notice;
    auto& cell = *notice.add_cells();
    cell.set_index(index);
    cell.set_articles_seq_id(seqId);
    cell.set_articles_count(count);
    return notice;
}

TEST_F(ItemsTest, EveryKindComesBackFromTheCacheAtTheSecondLogin)
{
    logOut();
    EXPECT_EQ(GameArticlesMgr::getInstance(), nullptr);
    logIn();
    // Both requests go unanswered in this login, so the values below can come from nowhere but the
    // cache. That is also why the manager is not complete.
    ignore<gm::req_articles>();
    ignore<vx::req_ornament_smelit>();
    loadItems();
    // A time other than 0 shows that the request was made on the strength of cached data.
    EXPECT_NE(lastSent<gm::req_articles>().lastupdatetime(), 0);
    EXPECT_NE(lastSent<vx::req_ornament_smelit>().updatetime(), 0);
    EXPECT_FALSE(GameArticlesMgr::getInstance()->isComplete());

    EXPECT_EQ(findTemplate<VXGameArticlesLuckyStone>(kLuckyStone)->getBl(), 1000);
    EXPECT_EQ(findTemplate<VXGameArticlesGem>(kRoughGarnet)->getFightSpan()->physicalattack, 12);
    EXPECT_EQ(findTemplate<VXGameArticlesPetExp>(18000001)->getExp(), 500);
    EXPECT_EQ(VXGameArticlesMgr::getPetSkillBookDesc(2001, 2), "Teaches a pet Bite at level 2.");
    EXPECT_EQ(VXGameArticlesMgr::getPetSkillBookDesc(2001, 9), std::nullopt);
    EXPECT_EQ(findTemplate<VXGameArticlesPet>(21000002)->star, 2);
    EXPECT_EQ(findTemplate<VXGameArticlesPetSoul>(23000001)->exp, 50);
    EXPECT_EQ(findTemplate<VXGameArticlesFarmBuff>(24000002)->gettowho(), 1);
    EXPECT_EQ(findTemplate<VXGameArticlesFarmSeed>(25020001)->getImageByStage(2), "cabbage_2");
    EXPECT_EQ(findTemplate<VXGameArticlesMakeScroll>(30000001)->getTargetArticleId(), kAmulet);
    EXPECT_EQ(findTemplate<VXGameArticlesPetStarStone>(35000001)->starExp, 100);
    EXPECT_EQ(findTemplate<VXGameArticlesEquip>(kSunfireSword)->GetEquipLevel(10)->initialSpan.physicalattack, 220);
    EXPECT_EQ(findTemplate<VXGameArtcilesJewelry>(kAmulet)->getName(), "Plain Jade Amulet");
    EXPECT_EQ(fixedBoxItems(60010001), (std::vector<articleItem>{{article::kCoin, 5000}, {kWhetstone, 5}}));
    EXPECT_EQ(findTemplate<VXGameArticlesRandBox>(61000001)->getItemByIndex(2)->id, 12030001);
    // A lookup by the wrong kind gives null, even though the item exists, as the plain lookup
    // below shows.
    EXPECT_EQ(findTemplate<VXGameArticlesGem>(kWhetstone), nullptr);

    const auto& stone = *findTemplate(kWhetstone);
    int gold = 0, coin = 0;
    stone.getPrice(gold, coin);
    EXPECT_EQ(std::tuple(gold, coin, stone.canSell(), stone.canUse()), std::tuple(1, 40, true, false));
}

TEST_F(ItemsTest, ChangedDefinitionUpdatesInPlaceWhatItCarries)
{
    // Both pointers are taken before the change and read after it: an update has to reuse the
    // existing objects, since other code may hold them.
    const auto* box = findTemplate<VXGameArticlesFixedBox>(60010001);
    const auto* stone = findTemplate(kWhetstone);
    gm::rsp_articles changes;
    changes.set_lastupdatetime(7);
    for (const int id : {kWhetstone, 60010001}) {
        auto& record = *changes.add_articles_items();
        record.set_id(id);
        record.set_name("Renamed");
        // A gold price of 0 counts as not carried, so the old price of 1 stays while coin changes
        // from 40 to 9.
        record.set_price_gold(0);
        record.set_price_coin(9);
        // A lone 0xff byte is a cut-off number and not a readable message. The raw data is then
        // gone, but the two items read from it earlier remain.
        record.set_ext_data("\xff");
    }
    push(changes);

    int gold = 0, coin = 0;
    stone->getPrice(gold, coin);
    EXPECT_EQ(std::pair(gold, coin), std::pair(1, 9));
    EXPECT_EQ(stone->getName(), "Renamed");
    EXPECT_EQ(stone->getDesc(), "Strengthens equipment.");
    EXPECT_EQ(box->getExtendData(), nullptr);
    EXPECT_EQ(box->getItemCount(), 2);
}

TEST_F(ItemsTest, BagJoinsItsCellsWithTheOwnedItems)
{
    EXPECT_EQ(bag().getCellCount(), 100);
    // Cells 0 to 59 are open, which makes cell 70, used below, a locked one.
    EXPECT_EQ(bag().getCanUseCellCount(), 60);
    EXPECT_EQ(bag().getNullCellCount(), 26);
    EXPECT_EQ(bag().getArticlesCount(bag().findSeqIdByArcticles(kWhetstone)), 120);
    EXPECT_TRUE(bag().isExistArticlesLike(1201));
    EXPECT_TRUE(GameComm::JudgeArticlesIsEoungh(std::vector<articleItem>{{kWhetstone, 120}}));
    EXPECT_FALSE(GameComm::JudgeArticlesIsEoungh(std::vector<articleItem>{{kWhetstone, 121}}));

    // A locked cell is searched, but not counted.
    push(ownedItem(900, 10170003, 4));
    push(cellNotice(70, 900, 4));
    EXPECT_EQ(bag().findSeqIdByArcticles(10170003), 900);
    EXPECT_EQ(bag().getArticleCountById(10170003), 0);

    // Each row gives cell, count, a flag and article id. The 0 asks for gems of any type; a later
    // test passes 1299 to get those whose id starts with it.
    std::vector<bagItems> gems;
    bag().getCanSmeltGemsCells(gems, 0);
    EXPECT_EQ(gems,
              (std::vector<bagItems>{{10, 7, true, 12010001}, {11, 3, true, 12020001}, {12, 1, false, 12030002}}));

    std::vector<bagItems> crafting;
    // The flagged scroll in cell 22 comes before the one in cell 21, and the materials follow the
    // scrolls, so the list is not simply in cell order.
    bag().getSyntheticMaterialsCellIndex(crafting);
    EXPECT_EQ(
        crafting,
        (std::vector<bagItems>{
            {22, 1, true, 30000001}, {21, 1, false, 30000002}, {23, 4, false, 10170001}, {24, 4, false, 10170002}}));
}

TEST_F(ItemsTest, BagOperationsComeBackAsChangedCells)
{
    int changes = 0;
    const auto subscription = bag().appendObserver(MakeDelegate([&] { ++changes; }));

    bag().useArticles(cellOf(60010001), 2);
    bag().sellArticles(cellOf(kStarDust), 30);
    bag().unlockCell();
    settle();
    // Each of the two boxes holds 5 whetstones and 5000 coins, which turns 120 whetstones into
    // 130. The coins gain 10000 from the boxes and 2400 from selling the 30 pieces of star dust.
    EXPECT_EQ(bag().getArticleCountById(kWhetstone), 130);
    EXPECT_EQ(owned().findMyArticlesById(kStarDust), nullptr);
    EXPECT_EQ(ownRole().getAttr(attr::kCoin), 500000 + 10000 + 2400);
    EXPECT_FALSE(lastSent<gm::req_operatebag>().has_name());
    EXPECT_EQ(std::pair(bag().getCanUseCellCount(), bag().getUnlockPrice()), std::pair(61, 15));

    // Its answer ends with a notice that lists no cell, of which the observers hear nothing.
    shown.waiting = true;
    bag().arrange();
    settle();
    EXPECT_FALSE(shown.waiting);
    EXPECT_EQ(bag().getCell(0)->getArticlesId(), 10070001);
    EXPECT_EQ(changes, 4);
}

TEST_F(ItemsTest, StandInGivesAndTakesAllOrNothing)
{
    // Thirty amulets do not fit into the 26 free cells, so nothing may change hands. Had the
    // payment gone through regardless, the coins at the end would be 499989 and not 499990.
    EXPECT_FALSE(sandbox::exchange(session(), {{kWhetstone, 20}, {article::kCoin, 1}}, {{kAmulet, 30}}));
    EXPECT_TRUE(sandbox::take(session(), {{kWhetstone, 100}, {article::kCoin, 10}}));
    settle();
    EXPECT_EQ(bag().getArticleCountById(kWhetstone), 20);
    EXPECT_EQ(bag().getArticleCountById(kAmulet), 2);
    EXPECT_EQ(ownRole().getAttr(attr::kCoin), 499990);
}

TEST_F(ItemsTest, ItemsWithoutATemplateAndCellsOutsideTheBagDoNoHarm)
{
    // The three unknown items go to cells 40 to 42 with sequence ids 940 to 942, which the checks
    // below refer to.
    int cell = 40;
    for (const int unknown : {12990001, 30990001, 51990001}) {
        push(ownedItem(900 + cell, unknown, 5));
        push(cellNotice(cell, 900 + cell, 5));
        ++cell;
    }
    // Three cells that lead nowhere: 43 names an item that is not owned and so has no article,
    // while 100 and -1 lie outside the bag's range of 0 to 99.
    push(cellNotice(43, 999, 1));
    push(cellNotice(100, 940, 1));
    push(cellNotice(-1, 940, 1));

    std::vector<bagItems> found;
    bag().getCanSmeltGemsCells(found, 1299);
    EXPECT_EQ(found, (std::vector<bagItems>{{40, 5, false, 12990001}}));
    found.clear();
    bag().findCellByType(found, article::kOrnamentClass);
    EXPECT_EQ(found.size(), 3u);
    found.clear();
    bag().getSyntheticMaterialsCellIndex(found);
    EXPECT_EQ(found.at(2), (bagItems{41, 5, false, 30990001}));
    // The item is kept although no template is known for it; only its data is missing.
    EXPECT_EQ(owned().findMyArticles(940)->data, nullptr);
    EXPECT_EQ(bag().getCell(43)->getArticlesId(), -1);
    EXPECT_EQ(bag().getCell(100), nullptr);

    // A count of 0 would take the item away, but the notice belongs to another player and must be
    // ignored.
    auto foreign = ownedItem(940, 12990001, 0);
    foreign.set_player_id(1);
    push(foreign);
    EXPECT_NE(owned().findMyArticles(940), nullptr);
}

TEST_F(ItemsTest, SizeOfTheBagIsBounded)
{
    // A negative size gives an empty bag, and a huge one is cut to 4096 cells instead of being
    // allocated as announced.
    for (const auto& [announced, made] : {std::pair(-5, 0), std::pair(2'000'000'000, 4096)}) {
        logOut();
        logIn();
        gm::rsp_bag first;
        first.set_maxcells(announced);
        // Has to be set after the login and before loadItems(), so that it is in place when the
        // bag is asked for.
        answer<gm::req_bag>(first);
        loadItems();
        EXPECT_EQ(bag().getCellCount(), made);
    }
}

TEST_F(ItemsTest, WornPieceIsForgedAndReported)
{
    LogCapture log;
    // Remembered by sequence id, so the same sword can be found in the bag after another one has
    // taken its slot.
    const int ironSword = equipment().getEquip(0);
    equipment().wearEquip(cellOf(kSunfireSword));
    equipment().takeOffEquip(5);
    settle();
    EXPECT_NE(bag().findbagCell(ironSword), nullptr);
    EXPECT_EQ(equipment().getEquip(5), 0);

    std::vector<bool> results;
    const auto subscription = equipment().regObserver_Operate(
        MakeDelegate([&](const vx::rsp_equip_operate& answer) { results.push_back(answer.result()); }));
    // The stones are offered to each operation, but the strengthening request, sent first, leaves
    // them out.
    const int stones[] = {kLuckyStone, kLuckyStone};
    for (const auto type : {VXGamePlayerEquip::kStrengthen, VXGamePlayerEquip::kUpStar, VXGamePlayerEquip::kInlay,
                            VXGamePlayerEquip::kOpenHole}) {
        // Each type gets the same arguments, and the gem's cell is looked up anew every round.
        // Settling in between applies one answer before the next request is built.
        equipment().operateEquip(0, type, stones, 0, cellOf(kRoughGarnet));
        settle();
    }
    // Opening a hole is the one that fails, yet its answer reaches the observer like the others.
    EXPECT_EQ(results, (std::vector{true, true, true, false}));
    EXPECT_EQ(sent<vx::req_equip_operate>()[0].luckstoneid_size(), 0);
    EXPECT_EQ(bag().getArticleCountById(kLuckyStone), 6);
    for (const char* line : {"vxev_strong", "vxev_upstar", "vxev_embedded", "value = 12010001"})
        EXPECT_GE(log.count(line), 1) << line;

    const auto& piece = *owned().findData<Piece>(equipment().getEquip(0));
    EXPECT_EQ(std::pair(piece.getReinforceLevel(), piece.getUpgradeStarLevel()), std::pair(1, 1));
    EXPECT_EQ(piece.getFightSpan()->physicalattack, 121);
    EXPECT_EQ(piece.getInlayStone(0), kRoughGarnet);
    EXPECT_EQ(piece.getInlayHoleOpenCount(), 1);
    // An index beyond the holes gives null.
    EXPECT_EQ(piece.getHoleItem(5), nullptr);
}

TEST(EquipDataTest, SuitBonusGoesWithItsRecordButItsTitleStays)
{
    vx::obj_myequip record;
    record.set_desc("Three garnets");
    record.mutable_extentspan()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    Piece piece;
    piece.parseFromString(record.SerializeAsString());
    // A record that cannot be read is reported as false and leaves the bonus from the last good
    // one in place.
    EXPECT_FALSE(piece.parseFromString("\xff"));
    EXPECT_NE(piece.getExtentFightSpan(), nullptr);
    piece.parseFromString("");
    EXPECT_EQ(piece.getExtentFightSpan(), nullptr);
    // The title has outlived the record that brought it, unlike the bonus.
    EXPECT_EQ(*piece.getGemSuitDesc(), "Three garnets");
}

TEST_F(ItemsTest, SmeltingTableStartsOverAtEachLoginAndMergesByItsWholeKey)
{
    auto& table = *VXGameOrnamentSmelitMgr::getInstance();
    auto changes = server().table<vx::rsp_ornament_smelit>("items/smelting");
    // Leaves the first row alone in the message and moves it to another article, so the push
    // brings one key the table does not have yet.
    changes.mutable_obj()->DeleteSubrange(1, changes.obj_size() - 1);
    changes.mutable_obj(0)->set_articlesid(article::kMarriageRing);
    push(changes);
    EXPECT_EQ(table.getItem(article::kMarriageRing, 0, 1)->name, "Plain Wedding Ring");
    // The key includes the class, so a row for class 1 does not answer for class 4. The amulet's
    // rows were not in the message and are still there, since a push merges and does not replace.
    EXPECT_EQ(table.getItem(article::kMarriageRing, 0, 4), nullptr);
    EXPECT_EQ(table.getMaxClass(kAmulet), 4);

    // Another data folder, as after a change of server, has none of the rows.
    std::filesystem::remove(GameComm::getDBFilePath("smelit.db"));
    // Starting over empties the rows held in memory. No settle() follows, so the table is neither
    // refilled nor complete.
    table.initDefaultData();
    EXPECT_FALSE(table.isComplete());
    EXPECT_EQ(table.getMaxClass(kAmulet), 0);
    // Without a smelting row the amulet goes by its template's own name; with the table loaded it
    // is called "Plain Jade Amulet".
    EXPECT_EQ(findTemplate(kAmulet)->getName(), "Jade Amulet");
}

// The sample rule: the n-th level, counted over all five classes, takes 50 n.
TEST_F(ItemsTest, OrnamentLevelsRunOnThroughTheClasses)
{
    auto& crafting = *VXGameMakeArticlesMgr::getInstance();
    crafting.initDefaultData();
    settle();
    EXPECT_FLOAT_EQ(crafting.getChangePercent(), 0.8f);
    // A class has levels 0 to 9, so class 1 at level 9 stands at 19 in all, and the 20th level
    // takes 50 x 20 = 1000.
    EXPECT_EQ(crafting.getNextLvNeedExp(kAmulet, 9, 1), 1000);
    // Level 9 of the last class is the top, which is reported as a need of 0.
    EXPECT_EQ(crafting.getNextLvNeedExp(kAmulet, 9, 4), 0);
    EXPECT_EQ(crafting.getStrongGrowthPercent(kAmulet, 75, 0).hp, 7200);
    // The 10th level takes 500. With 100 already collected, 399 more leaves it one short and 400
    // reaches it.
    EXPECT_EQ(crafting.getCanUpLv(kAmulet, 9, 100, 399, 0), 0);
    EXPECT_EQ(crafting.getCanUpLv(kAmulet, 9, 100, 400, 0), 1);
    // From 47 in all there are just two levels left up to 49, however much experience is offered.
    EXPECT_EQ(crafting.getCanUpLv(kAmulet, 7, 0, INT_MAX, 4), 2);

    const int amulet = equipment().getEquip(6);
    // The 49 levels take 50 x (1 + ... + 49) = 61250 together. This call takes the sequence id of
    // a worn piece, not an article id.
    EXPECT_FALSE(crafting.canReachMaxLv(amulet, 61249));
    EXPECT_TRUE(crafting.canReachMaxLv(amulet, 61250));
    // A sword and an id that is not owned are both answered with 0 and false instead of being
    // treated as an ornament at level 0.
    for (const int noOrnament : {equipment().getEquip(0), 9999}) {
        EXPECT_EQ(crafting.getCanUpLv(noOrnament, 1000), 0);
        EXPECT_FALSE(crafting.canReachMaxLv(noOrnament, INT_MAX));
    }
}

TEST_F(ItemsTest, OnlyCraftingThatSucceedsIsHeard)
{
    auto& crafting = *VXGameMakeArticlesMgr::getInstance();
    crafting.initDefaultData();
    settle();
    int heard = 0;
    const auto subscription = crafting.rsgObserve(MakeDelegate([&] { ++heard; }));

    crafting.reqSynthesis(crafting.canSynthesisArticleId(kRoughGarnet), 2);
    // This one does not succeed, so two of the three requests are heard.
    crafting.reqSynthesis(12010003, 1);
    crafting.reqOranmentStrong(6, {{cellOf(kAmulet), 1}});
    settle();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(bag().getArticleCountById(12010002), 2);
    const auto& amulet = *owned().findData<Ornament>(equipment().getEquip(6));
    // The amulet used up gives 100 experience: 50 pay for the first level, 50 are left towards the
    // second, and the total keeps all 100.
    EXPECT_EQ(std::tuple(amulet.getLv(), amulet.getExp(), amulet.getAllExp()), std::tuple(1, 50, 100));

    // The reference crafting is not valid from here on, so the new instance is fetched each time.
    // It is read without settle(), which means the rule comes from the cache.
    VXGameMakeArticlesMgr::removeSelf();
    VXGameMakeArticlesMgr::getInstance()->initDefaultData();
    EXPECT_EQ(VXGameMakeArticlesMgr::getInstance()->getSynthesisRule(21000002)->getNeedCount(), 10);
}

} // namespace
