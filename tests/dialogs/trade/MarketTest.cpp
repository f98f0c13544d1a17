/*
 * Checks the market dialog: which listings each tab shows, in what order, and what is sent when
 * one is bought or taken off. Listings are added to the server's table before the dialog opens,
 * because the dialog asks for them then; later changes are pushed as answers. A tap on a cell's
 * body raises a question, and only a yes leads on to a request, with a password prompt in between
 * for a protected listing. The clock is fixed for each test, so time passes for the sort limit
 * only where a test moves it.
 */
#include "ControlExt/CCDropDownMenu.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "dialogs/trade/CCTradeItemNode.h"
#include "dialogs/trade/CCTradeListBaseLayer.h"
#include "dialogs/trade/CCTradePutLayer.h"
#include "dialogs/trade/DialogInputPassword.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "engine/EditBox.h"
#include "engine/Environment.h"
#include "engine/MenuItem.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/trade/VXGamePlayerTrade.h"
#include "proto/msg_trade.pb.h"
#include "proto/obj_player.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A listing the server's market starts with, and the one that asks for a password before it is
// bought.
constexpr int kProtected = 16;

// In the row for one listing the second argument is a trade id, 13, passed where the others pass
// no filter. The dialog then opens on that listing alone.
const Catalogue screens(
    "market",
    {
        {"buy", "Main menu > Market", Setting::MainScene,
         opens<DialogSceneTrade>(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kBuyTab)},
        {"buy_filter", "Main menu > Market > Filter", Setting::MainScene, opens<DialogSceneTrade>([](ScreenTest& test) {
             auto* dialog = DialogSceneTrade::open(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kBuyTab);
             // The settle has to come first, so that the buy tab is in place before its filter
             // menu is opened.
             test.settle();
             dialog->buyLayer()->dropDown()->active();
         })},
        {"one_listing", "Chat > a market notice", Setting::MainScene,
         opens<DialogSceneTrade>(2, 13, DialogSceneTrade::kBuyTab)},
        {"put", "Main menu > Market > Sell", Setting::MainScene,
         opens<DialogSceneTrade>(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kPutTab)},
        {"put_chosen", "Main menu > Market > Sell > an item > List", Setting::MainScene,
         opens<DialogSceneTrade>([](ScreenTest& test) {
             auto* dialog = DialogSceneTrade::open(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kPutTab);
             test.settle();
             auto* layer = dialog->putLayer();
             // The front cell is taken next, which an empty list does not have. The assertion
             // leaves the lambda with a message instead.
             ASSERT_FALSE(layer->tradeableCells().empty()) << "the bag holds nothing to sell";
             layer->onClickBagArticlesItem(layer->tradeableCells().front());
             test.tap(engine::Vec2{5, 5});
             test.settle();
             layer->sureToPutArticles(3);
         })},
        {"mine", "Main menu > Market > My listings", Setting::MainScene,
         opens<DialogSceneTrade>(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kMineTab)},
        {"password", "Market > a locked listing > OK", Setting::MainScene,
         opens<DialogInputPassword>([](ScreenTest& test) {
             DialogSceneTrade::open(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kBuyTab);
             test.settle();
             // The callback does nothing, because this row only shows the prompt and no purchase
             // is to follow.
             DialogInputPassword::open(2, [](const std::string&) {});
         })},
    });

class MarketTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        // The base brings up the main scene first; the clock is fixed afterwards, so each test
        // starts from the same second.
        MainSceneTest::SetUp();
        engine::environment::fixClock(1'800'000'000);
    }

    // Adds a listing to the stand-in's market.
    void list(int tradeId, int articleId, int userId, int playerId, int endTime, int price = 10)
    {
        // This changes the server's own table, not an open dialog, so it has to run before the
        // market is opened. The end time counts what is left and is no moment on the clock: 500 is
        // on sale while the clock stands at 1800000000, and 0 has run out.
        auto& all = *server().table<vx::rsp_tradedata>("trade/market").mutable_tradeitems();
        auto* listing = all.Add();
        listing->set_tradeid(tradeId);
        listing->set_userid(userId);
        listing->set_playerid(playerId);
        listing->set_articlesid(articleId);
        listing->set_count(1);
        listing->set_pricetype(1);
        listing->set_price(price);
        listing->set_needplayerlv(1);
        listing->set_endtime(endTime);
    }

    DialogSceneTrade& openMarket(int filter = DialogSceneTrade::kNoFilter, int tab = DialogSceneTrade::kBuyTab)
    {
        auto* dialog = DialogSceneTrade::open(1, filter, tab);
        settle();
        return *dialog;
    }

    static CCTradeListBaseLayer& listOf(DialogSceneTrade& dialog)
    {
        // Meant for the buy and the mine tab only: when there is no buy layer, the mine layer is
        // taken to exist.
        if (dialog.buyLayer())
            return *dialog.buyLayer();
        return *dialog.mineLayer();
    }

    CCTradeItemNode* cellOf(int tradeId)
    {
        for (auto* node : findAll("class:CCTradeItemNode")) {
            auto* cell = dynamic_cast<CCTradeItemNode*>(node);
            if (cell && cell->tradeId() == tradeId)
                return cell;
        }
        return nullptr;
    }

    // A tap on the cell away from its icon.
    void tapBody(int tradeId)
    {
        auto* cell = cellOf(tradeId);
        ASSERT_NE(cell, nullptr);
        tap(cell->toWorld({cell->width() - 20, cell->height() / 2}));
        settle();
    }

    void tapIcon(int tradeId)
    {
        auto* cell = cellOf(tradeId);
        ASSERT_NE(cell, nullptr);
        tap(cell->toWorld({30, 30}));
        settle();
    }

    void chooseFilter(CCTradeListBaseLayer& layer, int filter)
    {
        // The menu has to be open before one of its lines can be tapped.
        layer.dropDown()->active();
        tap(layer.dropDown()->getItemByTag(filter));
        settle();
    }
};

TEST_F(MarketTest, FiltersPickListingsByKindRunningTimeAndOwner)
{
    // The role's own listing appears among those on sale as well as under its own tab. The second
    // one has no time left and must stay out of every filter, also the one its article would fall
    // under.
    list(20, 10080001, kUserId, kPlayerId, 500);
    list(21, 12010002, 9007, 19007, 0);
    auto& dialog = openMarket();
    auto& buy = listOf(dialog);
    EXPECT_THAT(buy.shownList(), ElementsAre(11, 12, 13, 14, 15, 16, 20)) << "a listing without time left is not sold";

    const std::pair<int, std::vector<int>> cases[] = {
        {CCTradeListBaseLayer::kMaterials, {11}},
        {CCTradeListBaseLayer::kEquipment, {12}},
        {CCTradeListBaseLayer::kPets, {13, 15}},
        {CCTradeListBaseLayer::kOthers, {14, 16, 20}},
        {CCTradeListBaseLayer::kAll, {11, 12, 13, 14, 15, 16, 20}},
    };
    // All comes last, after the narrower filters, and so shows that choosing one drops nothing
    // from the list for good.
    for (const auto& [filter, expected] : cases) {
        chooseFilter(buy, filter);
        EXPECT_EQ(buy.shownList(), expected) << filter;
    }
    EXPECT_EQ(sentCount<vx::req_tradedata>(), 1) << "filtering asks nothing";

    dialog.onClickTab(DialogSceneTrade::kMineTab);
    settle();
    EXPECT_THAT(listOf(dialog).shownList(), ElementsAre(20));
}

TEST_F(MarketTest, AStartFilterOfATradeIdShowsThatListingOnceAndOnlyOnTheFirstBuyTab)
{
    list(21, 12010002, 9007, 19007, 0);
    auto& dialog = openMarket(21);
    EXPECT_THAT(listOf(dialog).shownList(), ElementsAre(21)) << "found even when it has run out";
    dialog.onClickTab(DialogSceneTrade::kMineTab);
    settle();
    // The start filter is used up by the first buy tab. Coming back gives the plain list, from
    // which 21 is missing again because its time has run out.
    dialog.onClickTab(DialogSceneTrade::kBuyTab);
    settle();
    EXPECT_THAT(listOf(dialog).shownList(), ElementsAre(11, 12, 13, 14, 15, 16));

    // No listing has this id, so the list is empty and the text for an empty market is shown. It
    // does not fall back to the full list.
    auto& gone = openMarket(99);
    EXPECT_THAT(listOf(gone).shownList(), IsEmpty());
    EXPECT_TRUE(shows("text:" + text(TextId{348})));
}

TEST_F(MarketTest, SortingTwiceWithinASecondIsRefusedAndKeepsTheArrow)
{
    auto& buy = listOf(openMarket());
    auto* price = find<engine::MenuItemToggle>("tag:" + std::to_string(CCTradeListBaseLayer::kPriceSortTag));
    auto* level = find<engine::MenuItemToggle>("tag:" + std::to_string(CCTradeListBaseLayer::kLevelSortTag));
    ASSERT_NE(price, nullptr);
    ASSERT_NE(level, nullptr);
    tap(price);
    EXPECT_EQ(buy.sortMode(), CCTradeListBaseLayer::kPriceUp);
    EXPECT_THAT(buy.shownList(), ElementsAre(15, 11, 16, 12, 13, 14));

    // The clock has not moved since the first sort, so this one comes within the same second. A
    // toggle flips on a tap by itself, so the refusal has to turn it back; otherwise the arrow
    // would point to an order the list does not have.
    tap(level);
    EXPECT_THAT(tips(), ElementsAre(text(TextId{996})));
    EXPECT_EQ(level->selectedIndex(), 0);
    EXPECT_EQ(buy.sortMode(), CCTradeListBaseLayer::kPriceUp);

    // Two seconds get past the limit. The second tap on price then reverses the order, from 15
    // first to 14 first.
    engine::environment::advanceFixedClock(2);
    tap(price);
    EXPECT_EQ(buy.sortMode(), CCTradeListBaseLayer::kPriceDown);
    EXPECT_THAT(buy.shownList(), ElementsAre(14, 13, 12, 16, 11, 15));
}

TEST_F(MarketTest, TheSortTogglesAndTheFilterLinesKeepTheirPicturesSizes)
{
    auto& buy = listOf(openMarket());
    const engine::Size button = ui::pictureSize("commBtn/btn3_n.png");
    const struct {
        int tag;
        float left;
    } toggles[] = {
        {CCTradeListBaseLayer::kLevelSortTag, 0},
        {CCTradeListBaseLayer::kFightSortTag, (295.1f - button.width) / 2},
        {CCTradeListBaseLayer::kPriceSortTag, 295.1f - button.width},
    };
    for (const auto& [tag, left] : toggles) {
        const auto* toggle = find("tag:" + std::to_string(tag));
        ASSERT_NE(toggle, nullptr) << tag;
        EXPECT_EQ(toggle->scale(), 1) << tag;
        EXPECT_NEAR(toggle->box().x, left, 0.01f) << tag;
        EXPECT_NEAR(toggle->box().width, button.width, 0.01f) << tag;
    }
    // They stand apart in the bar, so that none hides the arrow of the one on its left.
    float end = 0;
    // The table runs from left to right, which this walk needs: each toggle must start no earlier
    // than the one before it ends. The 0.01 allows for rounding in the floats.
    for (const auto& [tag, left] : toggles) {
        const engine::Rect box = find("tag:" + std::to_string(tag))->box();
        EXPECT_GE(box.x + 0.01f, end) << tag;
        end = box.right();
    }
    EXPECT_LE(end, 295.1f + 0.01f);

    buy.dropDown()->active();
    settle();
    int lines = 0;
    for (const auto* line : findAll("picture:commFrame/line2.png")) {
        // Other parts of the window may use the same line picture, so the parents are climbed and
        // only lines below the menu are counted.
        for (const auto* above = line->parent(); above; above = above->parent()) {
            if (above == buy.dropDown()) {
                EXPECT_EQ(line->box().size(), ui::pictureSize("commFrame/line2.png"));
                ++lines;
                break;
            }
        }
    }
    // Without a least number the loop would pass even if it had found no line at all.
    EXPECT_GE(lines, 5);
}

TEST_F(MarketTest, BuyingAsksThenSendsAndAPasswordGoesWithAProtectedListing)
{
    // The money is set in the server's record and reaches the client only through sendRole, so the
    // settle has to come before the purchase.
    serverRole().record().set_golduser(1000);
    session().sendRole();
    settle();
    openMarket();
    tapIcon(11);
    EXPECT_TRUE(shows("class:CCArticlesInfoLayer"));
    tap(engine::Vec2{5, 5});
    settle();

    tapBody(11);
    answerQuestion(true);
    auto bought = sent<vx::req_oper_trade>();
    ASSERT_EQ(bought.size(), 1u) << "a tap on the icon left the cell able to buy";
    EXPECT_EQ(bought[0].tradeid(), 11);
    EXPECT_EQ(bought[0].oper(), vx::TRADEOPERTYPE_BUY);
    EXPECT_EQ(bought[0].passwd(), "");

    tapBody(kProtected);
    answerQuestion(true);
    auto* prompt = find<DialogInputPassword>("class:DialogInputPassword");
    ASSERT_NE(prompt, nullptr);
    prompt->field().setText("1234");
    prompt->onMenuOkClick();
    settle();
    // The list holds all requests sent so far, so the protected purchase is the second entry,
    // behind the one without a password.
    bought = sent<vx::req_oper_trade>();
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[1].tradeid(), kProtected);
    EXPECT_EQ(bought[1].passwd(), "1234");
}

TEST_F(MarketTest, TheOwnListingIsRefusedAndAGoneListingKeepsItsQuestionWhole)
{
    // Another player of the same user: the refusal shows that the user id alone makes a listing
    // one's own.
    list(20, 10080001, kUserId, kPlayerId + 1, 500);
    serverRole().record().set_golduser(1000);
    session().sendRole();
    settle();
    openMarket();
    tapBody(20);
    answerQuestion(true);
    EXPECT_THAT(tips(), ElementsAre(text(TextId{355})));
    EXPECT_EQ(sentCount<vx::req_oper_trade>(), 0);

    tapBody(12);
    // The listing goes while the question is open; the reload rebuilds the cell that asked.
    vx::rsp_tradedata gone;
    auto* record = gone.add_tradeitems();
    record->set_tradeid(12);
    // Marks the record as a removal, so the id is all that it needs besides.
    record->set_clientopt(1);
    push(gone);
    // The cell that raised the question is gone by now. The request must still carry 12, so the
    // question has to hold the id itself and not reach back to the cell.
    answerQuestion(true);
    const auto bought = sent<vx::req_oper_trade>();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].tradeid(), 12);
}

TEST_F(MarketTest, AnAnswerThatLeavesFewerThanSixteenListingsKeepsTheOffset)
{
    // Ten listings on top of the six from 11 to 16 make sixteen, so a single removal crosses the
    // limit to fifteen.
    for (int tradeId = 30; tradeId < 40; ++tradeId)
        list(tradeId, 10080001, 9007, 19007, 500);
    auto& buy = listOf(openMarket());
    ASSERT_EQ(buy.shownList().size(), 16u);
    auto* table = buy.table();
    ASSERT_NE(table, nullptr);
    // An offset that a freshly filled table would hardly have by chance, so a reset during the
    // reload shows in the last check.
    table->setContentOffset({0, -40});

    vx::rsp_tradedata gone;
    auto* record = gone.add_tradeitems();
    record->set_tradeid(30);
    record->set_clientopt(1);
    push(gone);
    settle();
    ASSERT_EQ(buy.shownList().size(), 15u);
    EXPECT_EQ(table->contentOffset().y, -40);
}

TEST_F(MarketTest, BothQuestionsShowTheCataloguesNameAsItStands)
{
    constexpr std::string_view kName = "{c #ff0000}Rare{/c}";
    // Changes the shared catalogue entry, so it has to be done before a cell or a question takes
    // the name from it.
    GameArticlesMgr::getInstance()->findArticles(10080001)->setName(kName);
    list(20, 10080001, kUserId, kPlayerId, 500);
    auto& dialog = openMarket();
    // Only the outer colour is meant to work as markup. The name goes through literal, so its own
    // braces appear as text; put in raw, it would turn red and lose them.
    const std::string shown = "[ {c #0f0fff}" + CCRichText::literal(kName) + "{/c} ]";
    const auto asks = [this, &shown] {
        EXPECT_TRUE(shows("class:DialogCommon"));
        for (auto* node : findAll("class:CCRichText")) {
            // The cast needs no check, because the nodes were picked by this very class name.
            if (static_cast<CCRichText*>(node)->text().find(shown) != std::string::npos)
                return true;
        }
        return false;
    };

    tapBody(20);
    EXPECT_TRUE(asks()) << "the buy question";
    // The first question has to be closed, or its text would still be found when the take-off
    // question is checked.
    answerQuestion(false);

    dialog.onClickTab(DialogSceneTrade::kMineTab);
    settle();
    tapBody(20);
    EXPECT_TRUE(asks()) << "the take-off question";
    answerQuestion(false);
    EXPECT_EQ(sentCount<vx::req_oper_trade>(), 0);
}

TEST_F(MarketTest, TakingOffAnOwnListingSendsItsTradeId)
{
    list(20, 10080001, kUserId, kPlayerId, 500);
    auto& dialog = openMarket(DialogSceneTrade::kNoFilter, DialogSceneTrade::kMineTab);
    tapBody(20);
    answerQuestion(true);
    const auto taken = sent<vx::req_oper_trade>();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].oper(), vx::TRADEOPERTYPE_WITHDRAW);
    // The row leaves the list once the server's answer to the request has arrived, not through
    // anything the test does itself.
    EXPECT_THAT(listOf(dialog).shownList(), IsEmpty()) << "the stand-in's notice removed it";
}

TEST_F(MarketTest, TheTimeLeftIsShownInItsLargestUnit)
{
    // Each unit is tried on both sides of its limit. Minutes and hours round down, so 3599 reads
    // 59 and 86399 reads 23, but days do not: exactly one day, 86400, already reads 2. Below a
    // minute there is a text without a number.
    const std::pair<int, std::string> cases[] = {
        {59, text(TextId{939})},         {60, "1" + text(TextId{638})},     {3599, "59" + text(TextId{638})},
        {3600, "1" + text(TextId{300})}, {86399, "23" + text(TextId{300})}, {86400, "2" + text(TextId{289})},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(CCTradeItemNode::timeLeftText(seconds), expected) << seconds;
}

TEST_F(MarketTest, TheBalanceFollowsThePlayerAndTheBackKeyWaitsForAnAnswer)
{
    auto& dialog = openMarket();
    serverRole().record().set_golduser(4321);
    session().sendRole();
    settle();
    EXPECT_TRUE(shows("text:4321"));

    // Leaves the request of the tab switch open, so the back key arrives while the dialog is still
    // waiting and must not close it.
    ignore<vx::req_tradedata>();
    dialog.onClickTab(DialogSceneTrade::kMineTab);
    dialog.keyBackClicked();
    EXPECT_TRUE(shows("class:DialogSceneTrade"));
}

} // namespace
