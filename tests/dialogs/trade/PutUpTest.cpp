/*
 * Drives the market's put-up tab through the running main scene, with taps and callbacks on the
 * client side and the test's server answering. A tap on a bag cell only marks a candidate. The
 * confirmed count makes it the chosen item and sets the price to the least one allowed, and the
 * put button then checks the form and sends the request. The helpers find cells by article, so no
 * cell index is fixed here. The last test covers how the tab lives beside the buy and mine tabs of
 * the same dialog.
 */
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "dialogs/items/DialogChoseCount.h"
#include "dialogs/trade/CCTradeListBaseLayer.h"
#include "dialogs/trade/CCTradePutLayer.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "engine/EditBox.h"
#include "engine/Environment.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "proto/msg_trade.pb.h"
#include "proto/obj_player.pb.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr int kWhetstone = 10080001; // worth 1, 120 in the bag
constexpr int kGarnet = 12010001;    // worth 5, 7 in the bag
constexpr int kCharter = 10120001;   // worth 50, 1 in the bag

class PutUpTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        // The clock is fixed after the base set-up, so every test here runs at the same moment.
        engine::environment::fixClock(1'800'000'000);
    }

    // Opens on the put-up tab unless told otherwise. The settle must come before the reference is
    // used, since the tests read the tab's state at once.
    DialogSceneTrade& openMarket(int tab = DialogSceneTrade::kPutTab)
    {
        auto* dialog = DialogSceneTrade::open(1, DialogSceneTrade::kNoFilter, tab);
        settle();
        return *dialog;
    }

    // Goes through the open market, so openMarket must have run. A missing layer is reported by
    // the expectation before the reference is made.
    CCTradePutLayer& putLayer()
    {
        auto* layer = CCTradePutLayer::ofOpenMarket();
        EXPECT_NE(layer, nullptr);
        return *layer;
    }

    // Gives the first cell holding the article, skipping empty cells. An article spread over
    // several cells is found by its first one. When there is none the test is marked failed and -1
    // comes back.
    static int cellOf(int articleId)
    {
        const auto& bag = roleData<GamePlayerBag>();
        for (int index = 0; index < bag.getCellCount(); ++index) {
            const auto* cell = bag.getCell(index);
            if (cell && cell->getArticlesId() == articleId)
                return index;
        }
        ADD_FAILURE() << "no " << articleId << " in the bag";
        return -1;
    }

    // Taps the item's slot in the grid; its popup stays open.
    void tapSlot(int articleId)
    {
        tap(putLayer().bagView()->container()->childByTag(cellOf(articleId)));
        settle();
    }

    // Taps near the screen's corner, away from the popup. Closing it this way hands over no count,
    // so the tapped item stays a mere candidate.
    void closePopup()
    {
        tap(engine::Vec2{5, 5});
        settle();
    }

    // Setting the text does not stand for the end of typing, so the callback that checks the price
    // is called by hand.
    void typePrice(std::string_view typed)
    {
        auto& layer = putLayer();
        layer.priceBox()->setText(typed);
        layer.editBoxEditingDidEnd(*layer.priceBox());
    }

    // Changes the server's record first and then sends the role, so that the client's gold follows
    // from a message as it does in play. Without the settle the next press could still see the old
    // amount.
    void setBoughtGold(int amount)
    {
        serverRole().record().set_golduser(amount);
        session().sendRole();
        settle();
    }
};

TEST_F(PutUpTest, ATappedItemIsChosenOnlyWithItsCountAndThenWithItsPrice)
{
    openMarket();
    auto& layer = putLayer();
    tapSlot(kWhetstone);
    EXPECT_TRUE(shows("class:CCArticlesInfoLayer"));
    closePopup();
    // The count completes the choice of the cell tapped last. The price starts at worth times
    // count, here 1 x 3 = 3.
    layer.sureToPutArticles(3);
    EXPECT_EQ(layer.chosenCell(), cellOf(kWhetstone));
    EXPECT_EQ(layer.count(), 3);
    EXPECT_EQ(layer.price(), 3);
    EXPECT_EQ(layer.priceBox()->text(), "3");

    tapSlot(kGarnet);
    closePopup();
    EXPECT_EQ(layer.chosenCell(), cellOf(kWhetstone)) << "a tap alone chooses nothing";
    // A count of 0 is refused with a tip, and the earlier choice of three whetstones stays whole:
    // cell, count and price.
    layer.sureToPutArticles(0);
    EXPECT_THAT(tips(), ElementsAre(text(TextId{327})));
    EXPECT_EQ(layer.chosenCell(), cellOf(kWhetstone));
    EXPECT_EQ(layer.count(), 3);
    EXPECT_EQ(layer.price(), 3);

    // No new tap is needed, because the refusal kept the garnet as the candidate. Its least price
    // is 5 x 2 = 10, and the old price of 3 is replaced.
    layer.sureToPutArticles(2);
    EXPECT_EQ(layer.chosenCell(), cellOf(kGarnet));
    EXPECT_EQ(layer.count(), 2);
    EXPECT_EQ(layer.price(), 10);
    EXPECT_EQ(layer.minimumPrice(), 10);

    layer.onClearImage();
    EXPECT_EQ(layer.chosenCell(), std::nullopt);
    EXPECT_EQ(layer.count(), 0);
}

TEST_F(PutUpTest, ThePopupAndTheCountChooserHandTheCountToTheTab)
{
    openMarket();
    auto& layer = putLayer();
    tapSlot(kCharter);
    auto* popup = find<CCArticlesInfoLayer>("class:CCArticlesInfoLayer");
    ASSERT_NE(popup, nullptr);
    popup->onClickPutOn();
    settle();
    EXPECT_EQ(layer.chosenCell(), cellOf(kCharter)) << "a single item needs no chooser";
    EXPECT_EQ(layer.count(), 1);
    EXPECT_EQ(layer.price(), 50);

    // The garnet's cell holds more than one, so the popup's button leads to the chooser. Its count
    // reaches the tab only through the sure button, and the price becomes 5 x 4 = 20.
    tapSlot(kGarnet);
    popup = find<CCArticlesInfoLayer>("class:CCArticlesInfoLayer");
    ASSERT_NE(popup, nullptr);
    popup->onClickPutOn();
    settle();
    auto* chooser = find<DialogChoseCount>("class:DialogChoseCount");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->kind(), DialogChoseCount::kPutOnMarket);
    chooser->changeCount(4);
    chooser->onClickSure();
    settle();
    EXPECT_EQ(layer.chosenCell(), cellOf(kGarnet));
    EXPECT_EQ(layer.count(), 4);
    EXPECT_EQ(layer.price(), 20);
}

TEST_F(PutUpTest, APriceBelowTheWorthIsRaisedToIt)
{
    openMarket();
    auto& layer = putLayer();
    typePrice("7");
    EXPECT_EQ(layer.price(), 7) << "with no item the least price is 0";
    EXPECT_THAT(tips(), ElementsAre());

    tapSlot(kWhetstone);
    closePopup();
    layer.sureToPutArticles(3);
    // Three whetstones are worth 3, so a typed 2 is lifted to 3 in both the box and the layer,
    // with a tip. A price above the least one, such as 99999, stands as typed.
    typePrice("2");
    EXPECT_THAT(tips(), ElementsAre(text(TextId{788})));
    EXPECT_EQ(layer.priceBox()->text(), "3");
    EXPECT_EQ(layer.price(), 3);
    typePrice("99999");
    EXPECT_EQ(layer.price(), 99999);
}

TEST_F(PutUpTest, PuttingUpChecksTheFormSendsItAndThenClearsIt)
{
    openMarket();
    auto& layer = putLayer();
    layer.onClickSurePut();
    EXPECT_THAT(tips(), ElementsAre(text(TextId{325})));

    tapSlot(kWhetstone);
    closePopup();
    layer.sureToPutArticles(3);
    layer.passwordBox()->setText("1234");
    layer.editBoxEditingDidEnd(*layer.passwordBox());
    layer.onClickNotice();
    // One below the 10 that lets the same form through further down. The refusal adds its tip to
    // the earlier one, since the tips pile up over the test, and sends nothing.
    setBoughtGold(9);
    layer.onClickSurePut();
    EXPECT_THAT(tips(), ElementsAre(text(TextId{325}), text(TextId{328})));
    EXPECT_EQ(sentCount<vx::req_puttrade>(), 0);

    // The form was not touched after the refusal, so this press also shows that a refused put
    // keeps the item, count, password and notice.
    setBoughtGold(10);
    layer.onClickSurePut();
    settle();
    const auto put = lastSent<vx::req_puttrade>();
    EXPECT_EQ(put.count(), 3);
    EXPECT_EQ(put.price(), 3);
    EXPECT_EQ(put.pricetype(), 1);
    EXPECT_EQ(put.time(), 1);
    // The cell can still be looked up after the sale because whetstones are left in it.
    EXPECT_EQ(put.bagcellindex(), cellOf(kWhetstone));
    EXPECT_TRUE(put.chat());
    EXPECT_EQ(put.passwd(), "1234");

    EXPECT_EQ(layer.chosenCell(), std::nullopt) << "the confirmed listing clears the form";
    EXPECT_EQ(layer.count(), 0);
    EXPECT_EQ(layer.price(), 0);
    EXPECT_EQ(layer.password(), "");
    EXPECT_FALSE(layer.worldNotice());
    EXPECT_EQ(layer.passwordBox()->text(), "");
    EXPECT_EQ(layer.slotCount(), 35) << "31 tradeable cells or more fill whole rows";
    const auto* slot = layer.bagView()->container()->childByTag(cellOf(kWhetstone));
    ASSERT_NE(slot, nullptr);
    // The cell found first held 99 of the 120 whetstones, and 99 - 3 = 96.
    EXPECT_NE(find("text:96"), nullptr) << "the grid shows what is left of the stack of 99";
}

TEST_F(PutUpTest, TheHiddenTabLetsTheBuyTabBuyAndTwoQuickSwitchesListEachListingOnce)
{
    auto& dialog = openMarket();
    // No settle stands between the switches, so the answers come in when the last tab is already
    // chosen. Each switch asks once, hence three requests, yet the two answers for the buy tab
    // must not list its goods twice.
    dialog.onClickTab(DialogSceneTrade::kBuyTab);
    dialog.onClickTab(DialogSceneTrade::kMineTab);
    dialog.onClickTab(DialogSceneTrade::kBuyTab);
    settle();
    EXPECT_THAT(dialog.buyLayer()->shownList(), ElementsAre(11, 12, 13, 14, 15, 16));
    EXPECT_EQ(sentCount<vx::req_tradedata>(), 3);

    // Only the first listing is tapped, near its right edge and at half its height. The point is
    // turned into world coordinates because a tap works on the screen.
    for (auto* node : findAll("class:CCTradeItemNode")) {
        tap(node->toWorld({node->width() - 20, node->height() / 2}));
        break;
    }
    settle();
    EXPECT_TRUE(shows("class:DialogCommon")) << "the hidden put-up tab took the tap";

    dialog.onClickTab(DialogSceneTrade::kPutTab);
    EXPECT_EQ(dialog.putLayer(), &putLayer()) << "made once";
}

} // namespace
