/*
 * Drives the farm screens as a player would, by taps on places, texts, pictures and tags, then
 * checks what is shown, what request was last sent and what the farm manager holds. Tests go
 * through enterFarm first, which returns once the farm's panel is up; the helpers after it look up
 * land and figures through the manager's singleton, so they answer for whichever farm is shown,
 * the role's own or a visited one. Two tests measure how time grows with the number of lands or
 * recipes. The openers at the end serve the catalogue of screens, and openExchange serves the
 * tests as well.
 */
#include "Scene/farm/CCFarm.h"
#include "Scene/farm/CCFarmItem.h"
#include "Scene/farm/CCFarmKeeper.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCPngMap.h"
#include "dialogs/farm/DialogFarmExchange.h"
#include "engine/Audio.h"
#include "engine/MenuItem.h"
#include "gamebase/GameManager.h"
#include "gamebase/Screens.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "proto/msg_family.pb.h"
#include "proto/msg_family_bag.pb.h"
#include "proto/msg_operationactivity.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/ProcessorTime.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace {

using testing::Contains;
using testing::ElementsAre;

// The sample role starts with 4 of these in its farm bag, which is where the sums such as 4 + 3
// begin.
constexpr int kBasket = 26000001;

// The tabs of the panel.
constexpr engine::Vec2 kHouseTab{420, 454};
constexpr engine::Vec2 kDepositoryTab{420, 350};
constexpr engine::Vec2 kVisitTab{420, 246};
constexpr engine::Vec2 kGuardsTab{420, 142};

VXGameFarmMgr& shownFarm()
{
    return *VXGameFarmMgr::getInstance();
}

void enterFarm(ScreenTest& test, int userId = GameTest::kUserId, int playerId = GameTest::kPlayerId)
{
    VXGameFarmMgr::enterFarm(userId, playerId);
    test.settle();
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // lines still run.
    ASSERT_TRUE(test.runUntil([&] { return test.shows("picture:farm/arr.png"); }));
    test.settle();
}

void tapAndSettle(ScreenTest& test, auto target)
{
    test.tap(target);
    test.settle();
}

// Null when the farm is not shown, or the piece of land is not in view.
CCFarmItem* figure(int landType, int index)
{
    const CCFarm* farm = CCFarmItem::getFarmLayer();
    const VXGameFarmItemInfo* land = shownFarm().getFarmLandInfoByTypeIndex(landType, index);
    return farm && land ? farm->findExistItem(*land) : nullptr;
}

// Dereferences the figure unchecked, so the land must have one at that moment. Ask for the place
// just before the tap, as moving the map can change it.
engine::Vec2 placeOf(int landType, int index)
{
    return figure(landType, index)->toWorld({});
}

// The produce trader stands on the role's own farm.
void openExchange(ScreenTest& test)
{
    enterFarm(test);
    // The role's own info carries how often each exchange was made, which judgeCanExchange holds
    // against the limits, so it is asked for before the dialog opens.
    shownFarm().onReq_self_family_info();
    test.settle();
    DialogFarmExchange::open(catalogueHost(), 2);
    test.settle();
}

class FarmScreensTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::MainScene);
    }

    static int baskets() { return VXGameFarmConfMgr::getInstance()->getFarmBagArtCntByArtId(kBasket); }
    // Static, so that the captureless lambdas given to runUntil can call it. The plot must exist,
    // as the lookup is not checked for null.
    static int stageOfPlot(int index) { return shownFarm().getFarmLandInfoByTypeIndex(farm::kPlot, index)->stage; }
    bool isEnabled(const char* button) { return find<engine::MenuItem>(button)->isEnabled(); }
};

// Follows plot 2 through its whole round. The same tap means something else at each stage: it
// opens the seed picker on an empty plot, tends a crop that needs care and harvests a ripe one.
TEST_F(FarmScreensTest, ACropIsPlantedTendedAndHarvestedByTaps)
{
    enterFarm(*this);
    EXPECT_TRUE(shows("text:Free plots 3/4"));

    tap(placeOf(farm::kPlot, 2));
    // The tag is the article id of the cabbage seed. Choosing it closes the picker and plants at
    // once, which takes the free plots from 3 to 2.
    tapAndSettle(*this, "tag:25020001");
    EXPECT_FALSE(shows("class:CCFarmKeeper"));
    EXPECT_EQ(lastSent<vx::req_opt_seed>().placeindex(), 2);
    EXPECT_TRUE(shows("picture:farm/vegetable/cabbage_0.png"));
    EXPECT_TRUE(shows("text:00:00:10"));
    EXPECT_TRUE(shows("text:Free plots 2/4"));

    ASSERT_TRUE(runUntil([] { return stageOfPlot(2) == farm::kNeedsCare; }));
    tapAndSettle(*this, placeOf(farm::kPlot, 2));
    ASSERT_TRUE(runUntil([] { return stageOfPlot(2) == farm::kRipe; }));
    tapAndSettle(*this, placeOf(farm::kPlot, 2));
    EXPECT_EQ(baskets(), 4 + 3);
    EXPECT_TRUE(shows("text:60 / 100"));
    // A plot keeps its figure after the harvest, however long one waits, whereas a harvested pen
    // loses its own within about this time.
    seconds(6);
    EXPECT_NE(figure(farm::kPlot, 2), nullptr);
}

TEST_F(FarmScreensTest, AHarvestedAnimalGoesAfterItsEffectAndItsKeeperFillsThePenAgain)
{
    enterFarm(*this);
    // From this position pen 1 has no figure; the second position, further on, gives it one.
    CCMyMap::shareMyMap()->setMapPosition({700, 400});
    frames();
    EXPECT_EQ(figure(farm::kPen, 1), nullptr);
    CCMyMap::shareMyMap()->setMapPosition({1450, 850});
    frames();
    // The animal's animation data arrives some time after its figure, so the tap waits for it.
    ASSERT_TRUE(runUntil([] { return !shownFarm().spineData().empty(); }));
    tapAndSettle(*this, placeOf(farm::kPen, 1));
    EXPECT_EQ(lastSent<vx::req_opt_seed>().opt(), vx::OPT_TYPE_HARVEST);
    // The two waits bracket the removal: the figure must outlast the first 4 seconds, while the
    // effect plays, and be gone 1.5 seconds later.
    seconds(4);
    EXPECT_NE(figure(farm::kPen, 1), nullptr);
    seconds(1.5f);
    EXPECT_EQ(figure(farm::kPen, 1), nullptr);

    // The keeper is added directly and is given no figure. The seed must still go to pen 1, which
    // the harvest has just emptied.
    mainLayer().addChild(CCFarmKeeper::create(1, farm::kAnimalKeeperNpc, nullptr));
    tapAndSettle(*this, "tag:25010001");
    EXPECT_EQ(lastSent<vx::req_opt_seed>().placeindex(), 1);
    EXPECT_NE(figure(farm::kPen, 1), nullptr);
}

TEST_F(FarmScreensTest, AClosedPlotIsBought)
{
    enterFarm(*this);
    tap(placeOf(farm::kPlot, 6));
    answerQuestion(true);
    // The tap is on plot 6, yet plot 5 is the one that must be open after the yes.
    EXPECT_TRUE(shownFarm().getFarmLandInfoByTypeIndex(farm::kPlot, 5)->open);
}

TEST_F(FarmScreensTest, UsingASeedWalksToAFreePlotAndASecondUseMustWait)
{
    enterFarm(*this);
    tap(kDepositoryTab);
    // The place is worked out once, before either tap, so that the second tap lands on the same
    // point whatever the first one changes on screen.
    const auto useCabbage = findAll("text:Use").back()->worldBox().center();
    tap(useCabbage);
    // No settling between the taps: the second has to fall within the wait that follows the first.
    tap(useCabbage);
    EXPECT_THAT(tips(), Contains("Not so fast. Try again in a moment."));
    // The picker opens only after the walk to the plot, so it is waited for instead of being
    // checked at once.
    ASSERT_TRUE(runUntil([&] { return shows("class:CCFarmKeeper"); }));
    tapAndSettle(*this, "picture:farm/articleBg.png");
    EXPECT_EQ(lastSent<vx::req_opt_seed>().placeindex(), 2);
    EXPECT_TRUE(shows("text:Count: 9"));
}

TEST_F(FarmScreensTest, TheFertiliserIsPlacedWhereThePlayerStandsAlsoFarOutside)
{
    enterFarm(*this);
    // As a float this literal rounds to 2147483648, one past the largest 32-bit int, so a plain
    // conversion to int would have no defined result. The coordinates sent must still come out
    // large and positive.
    CCMyMap::shareMyMap()->setMapPosition({2147483647.0f, 2147483647.0f});
    tap(kDepositoryTab);
    tapAndSettle(*this, "text:Props");
    // Each row has its own Use button with the same text, so the right one is found by height.
    // With the label at 300 and buttons at 420, 305 and 190, the distances are 120, 5 and 110, and
    // the second is taken.
    const float row = find("text:Fertiliser")->worldBox().center().y;
    const auto uses = findAll("text:Use");
    const auto use =
        std::ranges::min(uses, {}, [&](engine::Node* node) { return std::abs(node->worldBox().center().y - row); });
    tapAndSettle(*this, use->worldBox().center());
    const auto& sent = lastSent<vx::req_use_item>();
    EXPECT_EQ(sent.seqid(), 4);
    EXPECT_GT(sent.ptx(), 1000000);
    EXPECT_GT(sent.pty(), 1000000);
}

TEST_F(FarmScreensTest, AVisitorStealsOnceAndGoesHome)
{
    enterFarm(*this);
    tapAndSettle(*this, kVisitTab);
    tapAndSettle(*this, findAll("picture:commBtn/btn6_n.png").back());
    // The button for going home marks a visited farm, so its appearance shows that the visit has
    // begun.
    ASSERT_TRUE(runUntil([&] { return shows("picture:farm/gohome_n.png"); }));
    settle();
    EXPECT_EQ(shownFarm().getfamilyname(), "Alder's farm");
    EXPECT_FALSE(shows("picture:farm/care.png"));

    // On one's own farm a tap on an empty plot opens the picker; a visitor's tap on this plot must
    // not.
    tapAndSettle(*this, placeOf(farm::kPlot, 2));
    EXPECT_FALSE(shows("class:CCFarmKeeper"));
    tapAndSettle(*this, placeOf(farm::kPlot, 1));
    tapAndSettle(*this, placeOf(farm::kPlot, 1));
    // Three taps on plots have been made by now, one on plot 2 and two on plot 1, but only the
    // first on plot 1 may send a request. It brings a single basket.
    EXPECT_EQ(sentCount<vx::req_opt_seed>(), 1);
    EXPECT_EQ(baskets(), 4 + 1);

    tap("picture:farm/gohome_n.png");
    EXPECT_TRUE(runUntil([&] { return shows("text:Tester's farm"); }));
}

// A visited farm's house page names its owner and shows the owner's board, not the visitor's own.
TEST_F(FarmScreensTest, AVisitedFarmShowsItsOwnersNameAndBoard)
{
    enterFarm(*this, 9001, 19001);
    tapAndSettle(*this, kHouseTab);
    EXPECT_TRUE(shows("text:Alder's farm"));
    std::vector<std::string> board;
    for (const auto& event : shownFarm().getFarmEvent())
        board.push_back(event.text);
    // Pins the order and the number of entries. The colour markup is still in the text here, since
    // this reads the manager's data and not the drawn labels.
    EXPECT_THAT(board, ElementsAre("Alder's farm. Mind the hens.", "{c #136b00}Briar{/c} watered the beans."));
}

TEST_F(FarmScreensTest, BothLeaveButtonsClickAndAsk)
{
    enterFarm(*this);
    for (const char* button : {"picture:farm/leave_n.png", "picture:commBtn/btn6_n.png"}) {
        // Silences what still plays from earlier, so that a count of one can only be this button's
        // click.
        engine::audio::stopAllEffects();
        tapAndSettle(*this, button);
        EXPECT_EQ(engine::audio::playingEffectCount(), 1) << button;
        EXPECT_TRUE(shows("text:Leave the farm?")) << button;
        // Answering no stays on the farm, which lets the loop try the second button.
        answerQuestion(false);
    }
}

TEST_F(FarmScreensTest, TheChosenGuardIsHiredUntilItsTimeIsUp)
{
    enterFarm(*this);
    tapAndSettle(*this, kGuardsTab);
    // The guard is picked by the price shown on it; the button tagged 561 then hires the one
    // picked.
    tap("text:12900");
    tapAndSettle(*this, "tag:561");
    EXPECT_EQ(lastSent<vx::req_buy_guard>().guardplayerid(), 19002);
    EXPECT_TRUE(shows("text:00:10:00"));
    EXPECT_FALSE(isEnabled("tag:561"));

    // Cuts the remaining ten minutes to 2 seconds so that the end can be awaited. The price then
    // returns and the button works again.
    shownFarm().setguardtime(2);
    seconds(4);
    EXPECT_TRUE(shows("text:12900"));
    EXPECT_TRUE(isEnabled("tag:561"));
}

// Lands far past the sample's: plots out of view, and ponds and pens with nothing in them, which have no figure. Each
// frame follows every land with its figure. (Taking the lands in also registers each plot's touches, which is the
// engine's to keep in its length.)
TEST_F(FarmScreensTest, ThousandsOfLandsAreFollowedInTheirLengthEachFrame)
{
    constexpr int kCabbage = 25020001;
    enterFarm(*this);
    int first = 100;
    // Pushes count new lands of each of the three types and returns the processor time of the five
    // frames after that. The clock starts after the push, so taking the lands in is not measured.
    const auto took = [&](int count) {
        vx::rsp_family state;
        state.set_hostuserid(kUserId);
        state.set_hostplayerid(kPlayerId);
        for (int index = first; index < first + count; ++index) {
            for (const auto type : {vx::LAND_TYPE_VEGETABLE, vx::LAND_TYPE_FISH, vx::LAND_TYPE_ANIMAL}) {
                auto& land = *state.add_landinfo();
                land.set_landtype(type);
                land.set_index(index);
                land.set_is_open(true);
                // Only plots get a seed. The ponds and pens stay empty and so have no figure.
                if (type == vx::LAND_TYPE_VEGETABLE) {
                    land.mutable_seedinfo()->set_seedarticleid(kCabbage);
                    land.mutable_seedinfo()->set_stage(static_cast<vx::SEED_STAGE>(farm::kNeedsCare));
                }
            }
        }
        // Moves on so that the next call adds new indexes and does not repeat old ones: 100 to
        // 1,099 first, then 1,100 to 4,099.
        first += count;
        push(state);
        const double start = threadSeconds();
        frames(5);
        return threadSeconds() - start;
    };
    // A thousand plots, then three thousand more.
    int added = 0;
    expectLinearGrowth("the plots", 4'000, [&](int length) {
        // Lands stay once added, so only the difference is pushed. For a length of 4,000 after
        // 1,000 that is 3,000 more, while the frames measured follow all 4,000.
        const double seconds = took(length - added);
        added = length;
        return seconds;
    });

    // The first and last index of each of the two batches.
    for (const int index : {100, 1'099, 1'100, 4'099}) {
        const auto* plot = figure(farm::kPlot, index);
        ASSERT_NE(plot, nullptr) << index;
        EXPECT_EQ(plot->landIndex(), index);
        // These plots do have a figure while out of view; it is merely hidden.
        EXPECT_FALSE(plot->isVisible()) << index;
        EXPECT_EQ(plot->getItemInfo()->stage, farm::kNeedsCare);
        EXPECT_EQ(figure(farm::kPond, index), nullptr);
    }
    EXPECT_EQ(figure(farm::kPlot, 4'100), nullptr);
    EXPECT_NE(figure(farm::kPlot, 2), nullptr) << "the sample's own";
}

TEST_F(FarmScreensTest, RoomDataThatComesAgainAddsNoSecondLayer)
{
    enterFarm(*this);
    vx::rsp_family state;
    state.set_hostuserid(kUserId);
    state.set_hostplayerid(kPlayerId);
    // A zero here must be coped with too. The text 40 / 0 shows that the second message was taken
    // in, so the single CCFarm is not due to its being ignored.
    state.set_familyupexp(0);
    screens::mainScene().onDeputyEvent(state.SerializeAsString());
    EXPECT_TRUE(shows("text:40 / 0"));
    EXPECT_EQ(findAll("class:CCFarm").size(), 1u);
}

TEST_F(FarmScreensTest, ARoleThatLogsInOnItsFarmGetsTheWholeHud)
{
    enterFarm(*this);
    quitClient();
    // The client was closed while on the farm, and enterFarm is not called again: the login alone
    // must bring up the farm with its panel and buttons.
    enter(Setting::MainScene);
    frames(2);
    EXPECT_TRUE(shows("text:Tester's farm"));
    EXPECT_TRUE(shows("picture:farm/leave_n.png"));
    EXPECT_TRUE(shows("picture:farm/kezhai.png"));
}

TEST_F(FarmScreensTest, ExchangesThatCanBeMadeComeFirstAndStopAtTheirLimit)
{
    openExchange(*this);
    // 1002 needs a higher level, and 1003 more baskets.
    EXPECT_GT(find("tag:1001")->worldBox().y, find("tag:1002")->worldBox().y);
    EXPECT_TRUE(shows("text:Needs Farm level 5"));
    EXPECT_FALSE(isEnabled("tag:1003"));
    tapAndSettle(*this, "tag:1001");
    EXPECT_EQ(baskets(), 2);
    EXPECT_TRUE(shows("text:Left:4"));

    vx::rsp_self_family_info info;
    auto& made = *info.add_excinfo();
    made.set_exchangeid(7);
    made.set_exchangecount(3);
    push(info);
    // The cost of two baskets is just what is left in the bag, so only the limit decides. With
    // three exchanges made, -1 sets no limit, 2 and 3 are used up, and 4 leaves one.
    const auto allows = [](int limit) { return DialogFarmExchange::judgeCanExchange({7, limit, {}, {{kBasket, 2}}}); };
    EXPECT_THAT((std::array{allows(-1), allows(2), allows(3), allows(4)}), ElementsAre(true, false, false, true));
}

TEST_F(FarmScreensTest, ALongListOfRecipesOverALongFarmBagIsSortedInTimeOfTheirLength)
{
    openExchange(*this);
    constexpr int kFirstRecipe = 5'000;
    constexpr int kFirstProduce = 26'100'000;
    // Produce of many kinds, two stacks of each; recipes of three of them, every other one beyond what is held.
    expectLinearGrowth("the farm exchange", 8'000, [&](int length) {
        vx::rsp_family_bag bag;
        bag.set_userid(kUserId);
        bag.set_playerid(kPlayerId);
        vx::rsp_family_conf conf;
        conf.set_userid(kUserId);
        conf.set_playerid(kPlayerId);
        vx::rsp_opt_synthesis recipes;
        recipes.set_optid(10);
        // Each kind of produce comes as two stacks of 2, so 4 are held, provided the stacks are
        // added together. Recipes with an even i ask for 4 and can be made; those with an odd i
        // ask for 5 and cannot.
        for (int i = 0; i < length; ++i) {
            for (const int stack : {0, 1}) {
                auto& item = *bag.add_items();
                item.set_articlesseqid(900'000 + 2 * i + stack);
                item.set_articlesid(kFirstProduce + i);
                item.set_count(2);
            }
            auto& condition = *conf.add_condition();
            condition.set_exchangeid(kFirstRecipe + i);
            condition.set_familylv(0);
            auto& recipe = *recipes.add_synthesislist();
            recipe.set_synthesisid(kFirstRecipe + i);
            recipe.mutable_target()->set_articlesid(kBasket);
            recipe.mutable_target()->set_count(1);
            for (int material = 0; material < 3; ++material) {
                auto& cost = *recipe.add_costarticles();
                // Wraps round at the end, so that every recipe uses produce that is in the bag:
                // with a length of 8,000 the last one takes kinds 7,999, 0 and 1.
                cost.set_articlesid(kFirstProduce + (i + material) % length);
                cost.set_count(i % 2 ? 5 : 4);
            }
            recipe.set_maxcount(-1);
        }
        // The bag and the conditions go in first and untimed; only the arrival of the recipes,
        // with all they depend on in place, is measured.
        GameManager::getInstance()->dispatch(bag);
        GameManager::getInstance()->dispatch(conf);
        return secondsOf([&] { GameManager::getInstance()->dispatch(recipes); });
    });
    std::vector<int> order;
    for (const auto& recipe : find<DialogFarmExchange>("class:DialogFarmExchange")->recipes())
        if (recipe.synthesisId >= kFirstRecipe)
            order.push_back(recipe.synthesisId);
    ASSERT_EQ(order.size(), 8'000u);
    EXPECT_THAT(std::vector(order.begin(), order.begin() + 2), ElementsAre(kFirstRecipe, kFirstRecipe + 2));
    // The 4,000 recipes that can be made fill the first half, so the odd ones start at 4,000.
    // Within each half the ids keep rising.
    EXPECT_THAT(std::vector(order.begin() + 4'000, order.begin() + 4'002),
                ElementsAre(kFirstRecipe + 1, kFirstRecipe + 3));
}

TEST_F(FarmScreensTest, AProductOrAMaterialOpensItsPopupBesideIt)
{
    openExchange(*this);
    for (const char* cell : {"tag:10070001", "tag:26000001"}) {
        // Copied before the tap, as the popup's left edge is compared with the right edge of the
        // cell as it was then.
        const engine::Rect box = find(cell)->worldBox();
        tapAndSettle(*this, cell);
        const auto* popup = find("class:CCArticlesInfoLayer");
        ASSERT_NE(popup, nullptr) << cell;
        EXPECT_FLOAT_EQ(popup->toWorld({}).x, box.right()) << cell;
        // A tap well away from the popup closes it, which clears the screen for the next cell.
        tapAndSettle(*this, engine::Vec2{640, 700});
        EXPECT_FALSE(shows("class:CCArticlesInfoLayer")) << cell;
    }
}

auto pageAt(engine::Vec2 tab)
{
    // Captures the tab by value, because the returned opener is called after pageAt has ended.
    return [tab](ScreenTest& test) {
        enterFarm(test);
        tapAndSettle(test, tab);
    };
}

void openPicker(ScreenTest& test)
{
    enterFarm(test);
    CCFarmItem* plot = figure(farm::kPlot, 2);
    ASSERT_NE(plot, nullptr) << "the second plot is not in view";
    CCFarmKeeper::open(catalogueHost(), CCFarmKeeper::kNoNpc, plot);
    test.settle();
}

void openPenAndPond(ScreenTest& test)
{
    enterFarm(test);
    // As if walked there: the ground streams in around the player.
    CCMyMap::shareMyMap()->setMapPosition({1560, 790});
    // Setting the position does not count as a walk, so the map is told of the move by hand.
    CCMyMap::shareMyMap()->getPngMap()->onPlayerMoveIng();
    test.seconds(0.5f);
    // The result is not checked: if the animation data does not come in time, the opener carries
    // on without it.
    test.runUntil([] { return !shownFarm().spineData().empty(); });
    test.tap("picture:farm/arr.png");
}

void openNotice(ScreenTest& test)
{
    enterFarm(test, 9001, 19001);
    // The house page names whose farm it is.
    tapAndSettle(test, kHouseTab);
    CCFarmKeeper::open(catalogueHost(), farm::kAnimalKeeperNpc, nullptr);
    test.settle();
}

// Each entry gives a name, the way a player gets there, the setting to start from and the function
// that opens the screen. pageAt is called while the table is built and yields such a function; the
// other openers are passed uncalled.
const Catalogue catalogue(
    "farm",
    {
        {"house", "Main menu > Home", Setting::MainScene, [](ScreenTest& test) { enterFarm(test); }},
        {"depository", "Farm > second tab", Setting::MainScene, pageAt(kDepositoryTab)},
        {"visit", "Farm > third tab", Setting::MainScene, pageAt(kVisitTab)},
        {"guards", "Farm > fourth tab", Setting::MainScene, pageAt(kGuardsTab)},
        {"pen_and_pond", "Farm > walk east", Setting::MainScene, openPenAndPond},
        {"seed_picker", "Farm > an empty plot", Setting::MainScene, opens<CCFarmKeeper>(openPicker)},
        {"keeper_notice", "A visited farm > House > a keeper", Setting::MainScene, opens<CCFarmKeeper>(openNotice)},
        {"exchange", "Farm > the produce trader", Setting::MainScene, opens<DialogFarmExchange>(openExchange)},
    });

} // namespace
