/*
 * Feeds the farm model with server messages and checks what it makes of them: prices and bag
 * stacks, the lands of the own or a visited farm, questions put to the player, and farm messages
 * stored in a file. A state message names its host, which tells the own farm from another's. Time
 * moves with seconds(), which runs the land timers and the saving of messages, so the order of
 * pushes and waits matters.
 */
#include "engine/Files.h"
#include "gamebase/gm_articles/msg_articles.pb.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "proto/msg_family.pb.h"
#include "proto/msg_family_bag.pb.h"
#include "proto/obj_articles.pb.h"
#include "support/Growth.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using testing::ElementsAre;
using testing::StartsWith;

constexpr int kCabbage = 25020001; // may be stolen three times

class FarmModelTest : public LoggedInTest {
protected:
    void SetUp() override
    {
        LoggedInTest::SetUp();
        // A seed's land type stands in the record of its article, so the catalogue is loaded along
        // with the farm tables.
        VXGameArticlesMgr::create()->load();
        // Called to create the manager, which has to be there when messages arrive.
        farm();
        conf().load();
        settle();
        ASSERT_TRUE(conf().isFarmConfigComplete());
    }

    static VXGameFarmMgr& farm() { return *VXGameFarmMgr::getInstance(); }
    static VXGameFarmConfMgr& conf() { return *VXGameFarmConfMgr::getInstance(); }
    static const VXGameFarmItemInfo& plot(int index) { return *farm().getFarmLandInfoByTypeIndex(farm::kPlot, index); }

    static vx::rsp_family farmOf(int userId = kUserId, int playerId = kPlayerId)
    {
        vx::rsp_family state;
        state.set_hostuserid(userId);
        state.set_hostplayerid(playerId);
        return state;
    }

    // The land returned lies inside the message, so a caller can go on filling it. A seedId of 0
    // leaves the seed out, which the model takes as an empty land.
    static vx::obj_land_info& addPlot(vx::rsp_family& state, int index, bool open, int seedId = 0)
    {
        auto& land = *state.add_landinfo();
        land.set_landtype(vx::LAND_TYPE_VEGETABLE);
        land.set_index(index);
        land.set_is_open(open);
        if (seedId != 0) {
            land.mutable_seedinfo()->set_seedarticleid(seedId);
            land.mutable_seedinfo()->set_stage(vx::SEED_STAGE_RIPE);
        }
        return land;
    }

    void pushMessages(int first, int last)
    {
        vx::rsp_msg board;
        for (int index = first; index <= last; ++index) {
            auto& event = *board.add_event();
            event.set_index(index);
            event.set_event(std::to_string(index));
        }
        push(board);
    }
};

TEST(FarmLayoutTest, ReadsAreasAndPointsUpToTheFirstBrokenRecord)
{
    const auto layout = FarmLayout::parse(R"(
        <o name="walk" x="100" y="200" width="50" height="40"/>
        <o name="fish" x="300" y="500"><l points="0,0 40,-20"/></o>
        <o name="fish" x="1" y="2"/> <o name="walk" x="1" y=)");
    // Heights are turned from top-down to bottom-up against 1536: 1536 - 200 - 40 gives 1296. The
    // second walk record breaks off and adds nothing.
    EXPECT_THAT(layout.walkAreas, ElementsAre(engine::Rect(100, 1296, 50, 40)));
    EXPECT_TRUE(layout.transparentAreas.empty());
    // The middle of the two points, (20,-10), is added to (300,500), and 1536 - 490 gives 1046.
    // The fish without points stays at zero.
    EXPECT_EQ(layout.fishPoints[0], engine::Vec2(320, 1046));
    EXPECT_EQ(layout.fishPoints[1], engine::Vec2());
}

TEST_F(FarmModelTest, AChangedPriceReplacesTheRowOfItsLand)
{
    vx::rsp_family_buy_conf changes;
    changes.set_updatetime(3);
    auto& row = *changes.add_item();
    row.set_type(vx::LAND_TYPE_FISH);
    row.set_index(3);
    row.set_initopen(0);
    row.set_needlv(9);
    push(changes);
    // The row is found by land type and index together, so the plot prices loaded before are
    // untouched.
    EXPECT_EQ(conf().getBuyConfByTypeIdx(farm::kPond, 3)->getNeedLv(), 9);
    EXPECT_NE(conf().getBuyConfByTypeIdx(farm::kPlot, 1), nullptr);
}

TEST_F(FarmModelTest, TheBagMergesBySequenceAndSumsSeedsByArticle)
{
    vx::rsp_family_bag changes;
    // The triples are sequence, article and count. A count of 0 empties stack 2, which leaves the
    // pens without a seed.
    for (const auto [seqId, articleId, count] : {std::array{50, kCabbage, 4}, {2, 25010001, 0}, {51, 25999999, 1}}) {
        auto& item = *changes.add_items();
        item.set_articlesseqid(seqId);
        item.set_articlesid(articleId);
        item.set_count(count);
    }
    push(changes);
    // The 4 cabbages of stack 50 join 10 held under other sequences.
    EXPECT_THAT(conf().getBagSeedItemByLandType(farm::kPlot), ElementsAre(articleItem{kCabbage, 14}));
    EXPECT_TRUE(conf().getBagSeedItemByLandType(farm::kPen).empty());
    EXPECT_EQ(conf().getBagItemVecByType(farm::kSeedClass).size(), 4u);
}

TEST_F(FarmModelTest, ALongBagOfManySeedsIsSummedInTimeOfItsLength)
{
    // Seeds of many kinds for pens and ponds in turn, two stacks of each, the second stack at the far end of the bag.
    constexpr int kFirstSeed = 25'100'000;
    // Even numbers are pen seeds and odd ones pond seeds, so half the length goes to each as long
    // as the length is even.
    const auto seedTypeOf = [](int i) { return i % 2 ? vx::LAND_TYPE_FISH : vx::LAND_TYPE_ANIMAL; };
    const std::size_t held = conf().getBagSeedItemByLandType(farm::kPond).size();
    ASSERT_EQ(conf().getBagSeedItemByLandType(farm::kPen).size(), held);
    expectLinearGrowth("the seeds of a long farm bag", 12'000, [&](int length) {
        gm::rsp_articles templates;
        templates.set_lastupdatetime(8);
        vx::rsp_family_bag bag;
        for (int stack = 0; stack < 2; ++stack) {
            for (int i = 0; i < length; ++i) {
                auto& item = *bag.add_items();
                // Sequences must differ between the two stacks, or the second would replace the
                // first and the sums would be 2 instead of 3.
                item.set_articlesseqid(700'000 + stack * length + i);
                item.set_articlesid(kFirstSeed + i);
                item.set_count(stack + 1);
                if (stack)
                    continue;
                vx::obj_family_seed seed;
                seed.set_seedtype(seedTypeOf(i));
                seed.set_gainexp(1);
                seed.set_boxid(0);
                seed.set_stealcount(0);
                seed.set_stealpercent(0);
                auto& record = *templates.add_articles_items();
                record.set_id(kFirstSeed + i);
                record.set_name("Seed");
                record.set_ext_data(seed.SerializeAsString());
            }
        }
        push(templates);
        push(bag);
        return secondsOf([&] {
            for (const int landType : {farm::kPen, farm::kPond})
                EXPECT_EQ(conf().getBagSeedItemByLandType(landType).size(), held + length / 2);
        });
    });
    const auto pond = conf().getBagSeedItemByLandType(farm::kPond);
    // Odd kinds belong to the pond: 1 and 3 come right after the held ones, each with 1 + 2 seeds.
    EXPECT_THAT(std::vector(pond.begin() + held, pond.begin() + held + 2),
                ElementsAre(articleItem{kFirstSeed + 1, 3}, articleItem{kFirstSeed + 3, 3}));
    EXPECT_TRUE(conf().hasBagSeedForLandType(farm::kPen));
    EXPECT_TRUE(conf().hasBagSeedForLandType(farm::kPlot));
}

TEST_F(FarmModelTest, ALandMayBeRobbedUntilItsListIsFullOrNamesTheRole)
{
    auto state = farmOf(9001, 19001);
    const auto addThieves = [](vx::obj_land_info& land, int count, int userId, int playerId) {
        for (int i = 0; i < count; ++i) {
            auto& thief = *land.add_blacklist();
            thief.set_userid(userId);
            thief.set_playerid(playerId);
        }
    };
    addThieves(addPlot(state, 1, true, kCabbage), 2, 9002, 19002);
    // Three entries fill the list for this seed even though they name the same player.
    addThieves(addPlot(state, 2, true, kCabbage), 3, 9002, 19002);
    // One entry is enough to bar the land when it names the role itself.
    addThieves(addPlot(state, 3, true, kCabbage), 1, kUserId, kPlayerId);
    // The catalogue does not know this article, so no theft is allowed for it.
    addPlot(state, 4, true, 25999999);
    push(state);
    EXPECT_TRUE(farm().getisOther());
    EXPECT_THAT((std::array{plot(1).canSteal, plot(2).canSteal, plot(3).canSteal, plot(4).canSteal}),
                ElementsAre(true, false, false, false));
}

TEST_F(FarmModelTest, TimesRunDownAndPartialNoticesKeepTheRest)
{
    auto state = farmOf();
    state.set_familylv(2);
    state.set_guardtime(2);
    addPlot(state, 1, true, kCabbage).mutable_seedinfo()->set_time(3);
    push(state);
    // Five whole seconds pass. The guard time stops at 0, while the seed's 3 runs on to -2.
    seconds(5.2f);
    EXPECT_EQ(farm().getguardtime(), 0);

    state = farmOf();
    // Neither a level nor a seed time is given now, so level 2 and the -2 stay.
    addPlot(state, 1, true, kCabbage);
    push(state);
    EXPECT_EQ(plot(1).secondsLeft, -2);
    EXPECT_EQ(farm().getMyOwnFamilyLv(), 2);

    // A land that comes without a seed is different: it is emptied, and all three fields go to -1.
    state.mutable_landinfo(0)->clear_seedinfo();
    push(state);
    EXPECT_EQ(std::tie(plot(1).seedId, plot(1).stage, plot(1).secondsLeft), std::tuple(-1, -1, -1));
}

TEST_F(FarmModelTest, PlantingWithoutAFreeLandOffersOneAndTheOfferOutlivesTheMap)
{
    ignore<vx::req_opt_seed>();
    auto state = farmOf();
    for (int index = 1; index <= 4; ++index)
        addPlot(state, index, true, kCabbage);
    push(state);
    farm().putSeed(farm::kPlot, kCabbage, -1);
    addPlot(state, 5, false);
    // Land 5 can be bought from farm level 1, so level 0 yields a tip instead of a question.
    state.set_familylv(0);
    push(state);
    farm().putSeed(farm::kPlot, kCabbage, -1);
    EXPECT_THAT(shown.tips, ElementsAre("Every land of this kind is in use.", "The next land needs farm level 1"));

    farm().setfamilylv(1);
    farm().putSeed(farm::kPlot, kCabbage, -1);
    ASSERT_EQ(shown.questions.size(), 1u);
    EXPECT_THAT(shown.questions[0].text, StartsWith("Spend 5000Coin"));
    // The open question has to carry what it needs, since the lands are cleared before the answer
    // comes.
    farm().clearFarmMgrData();
    shown.answer(true);
    settle();
    ASSERT_EQ(sentCount<vx::req_opt_seed>(), 1);
    const auto request = lastSent<vx::req_opt_seed>();
    EXPECT_EQ(request.opt(), vx::OPT_TYPE_BUY_LAND);
    EXPECT_EQ(request.placeindex(), 5);
    // Buying the land does not plant the cabbage; the request names no seed.
    EXPECT_EQ(request.seeditem_size(), 0);
}

// A price in an article that the catalogue does not know still names its count.
TEST_F(FarmModelTest, TheLandOfferKeepsItsCountWhenThePriceArticleIsUnknown)
{
    vx::rsp_family_buy_conf prices;
    prices.set_userid(kUserId);
    prices.set_playerid(kPlayerId);
    prices.set_updatetime(99);
    auto& row = *prices.add_item();
    row.set_type(vx::LAND_TYPE_VEGETABLE);
    row.set_index(5);
    row.set_initopen(0);
    row.set_needlv(1);
    row.set_buyarticleid(99999999);
    row.set_buyarticlecount(5000);
    push(prices);
    auto state = farmOf();
    for (int index = 1; index <= 4; ++index)
        addPlot(state, index, true);
    addPlot(state, 5, false);
    state.set_familylv(1);
    push(state);
    // The offer comes although lands 1 to 4 are empty, unlike in putSeed(), which gets there when
    // it finds none free.
    farm().expandPlace(farm::kPlot);
    ASSERT_EQ(shown.questions.size(), 1u);
    EXPECT_EQ(shown.questions[0].text, "Spend 5000 on one more land?");
}

TEST_F(FarmModelTest, AGuardOfferIsAskedOnceAndARefusalIsSent)
{
    vx::rsp_guard_notice notice;
    notice.set_bossuserid(9001);
    notice.set_boosplayerid(19001);
    notice.set_tip("Guard my farm?");
    push(notice);
    push(notice);
    ASSERT_EQ(shown.questions.size(), 1u);
    // The tag is 1000000 plus the user id 9001; the second notice from the same player adds no
    // question while this one is open.
    EXPECT_EQ(shown.questions[0].tag, 1009001);
    shown.answer(false);
    settle();
    EXPECT_FALSE(lastSent<vx::req_agree_guard>().isagree());
    EXPECT_EQ(lastSent<vx::req_agree_guard>().boosplayerid(), 19001);
}

TEST_F(FarmModelTest, ANewFarmIsEnteredAtOnce)
{
    VXGameMapMgr::getInstance()->load();
    shown.mapId = 101;
    vx::rsp_create_family opened;
    opened.set_result(true);
    answer<vx::req_create_family>(opened);
    farm().onReq_create_family();
    settle();
    EXPECT_FALSE(shown.waiting);
    // The role stops walking before it asks for the scene of the farm, map 309.
    EXPECT_THAT(shown.calls, ElementsAre("playerStopMove", StartsWith("presenceRoomScene 309")));
}

TEST_F(FarmModelTest, TheNewestHundredMessagesAreStoredAndAcknowledgedOnce)
{
    push(farmOf());
    pushMessages(1, 60);
    seconds(30.5f);
    // Message 60 comes twice; if it were kept twice, the oldest of the last hundred would be 32
    // and not 31.
    pushMessages(60, 130);
    seconds(30);
    EXPECT_EQ(lastSent<vx::req_msg>().saveindex(), 130);

    VXGameFarmMgr::removeSelf();
    farm();
    pushMessages(7, 7); // of a visited farm, until the own is shown
    EXPECT_EQ(farm().getFarmEvent().size(), 1u);
    push(farmOf());
    // Already stored, so it causes no third acknowledgement; the hundred kept are 31 to 130.
    pushMessages(130, 130);
    seconds(31);
    ASSERT_EQ(farm().getFarmEvent().size(), 100u);
    EXPECT_EQ(farm().getFarmEvent().front().text, "31");
    EXPECT_EQ(sentCount<vx::req_msg>(), 2);
}

TEST_F(FarmModelTest, MessagesAreNotAcknowledgedUntilTheyAreInTheFile)
{
    const auto path = engine::files::writablePath() + "10001_20001.db";
    // create_directory() cannot replace a file, so an older one goes first. With a directory in
    // its place the messages cannot be written and stay unacknowledged.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    push(farmOf());
    pushMessages(1, 2);
    seconds(31);
    EXPECT_EQ(sentCount<vx::req_msg>(), 0);

    std::filesystem::remove(path);
    // These bytes are not a database, yet the messages still held in memory get stored within the
    // next 30 seconds and are acknowledged up to 2.
    engine::files::writePath(path, std::string(4096, 'x'));
    seconds(30);
    EXPECT_EQ(lastSent<vx::req_msg>().saveindex(), 2);
}

} // namespace
