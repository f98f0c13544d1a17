/*
 * Tests three holders of trade data: the shop, the market of players' listings and the exchange of
 * materials for goods. Each is filled by its own request or by a pushed answer, and then asked for
 * its entries, while observers, tips and log lines show what the player is told. Most checks
 * concern how a later answer is merged into the data already held: what it replaces, what it
 * updates in place and what it must leave alone.
 */
#include "gamebase/GameManager.h"
#include "logic/trade/VXGameDbdrMgr.h"
#include "logic/trade/VXGamePlayerShop.h"
#include "logic/trade/VXGamePlayerTrade.h"
#include "proto/msg_dbdr.pb.h"
#include "proto/msg_shop.pb.h"
#include "proto/msg_trade.pb.h"
#include "support/Growth.h"
#include "support/ItemsTest.h"
#include "support/LogCapture.h"

namespace {

using TradeTest = ItemsTest;

// Builds a shop answer with one entry. The tab is written both on the answer and on the entry, so
// a test can make the two disagree. No count is set.
vx::rsp_shop goods(vx::SHOPTYPE tab, int shopId)
{
    vx::rsp_shop answer;
    answer.set_shoptype(tab);
    auto& entry = *answer.add_item();
    entry.set_shopid(shopId);
    entry.set_articleid(10080001);
    entry.set_shoptype(tab);
    entry.set_priceid(article::kCoin);
    entry.set_price(1);
    return answer;
}

TEST_F(TradeTest, LaterShopAnswersReplaceTheRotatingTabAndOnlyCountTheOthers)
{
    auto& store = roleData<VXGamePlayerShop>();
    store.initDefaultValue();
    settle();
    EXPECT_EQ(store.getAllShopItemCount(), 35);
    EXPECT_EQ(store.getRefreshTime(), 3600);
    EXPECT_EQ(store.getShopItem(shop::kFirstTab, 0)->getCount(), -1);
    EXPECT_EQ(store.getShopItemByArticlesId(shop::kQuickBuy, 13000008)->getShopId(), 501);

    push(goods(vx::SHOPTYPE_FIRST_TAB, 101));
    // No honour entry has shop id 999. The record is dropped: it neither adds an entry nor marks
    // the tab as changed.
    push(goods(vx::SHOPTYPE_HONOUR, 999));
    // The record for 101 carried no count, and the entry goes from -1 to 0.
    EXPECT_EQ(store.getShopItem(shop::kFirstTab, 0)->getCount(), 0);
    EXPECT_TRUE(store.getShopIsChanged(shop::kFirstTab));
    EXPECT_FALSE(store.getShopIsChanged(shop::kHonour));
    EXPECT_EQ(store.getShopItemByShopId(999), nullptr);

    push(goods(vx::SHOPTYPE_ROTATING, 399));
    // The four rotating entries give way to one: 35 - 4 + 1 = 32. The answers for the other tabs
    // added nothing.
    EXPECT_EQ(store.getAllShopItemCount(), 32);
    EXPECT_EQ(store.getShopItem(shop::kRotating, 0)->getShopId(), 399);
    EXPECT_EQ(store.getShopItem(shop::kRotating, 1), nullptr);
}

// A record of the rotating answer belongs to the rotating tab whatever type it names, and goes with it.
TEST_F(TradeTest, ARotatingAnswerReplacesEveryGoodsEntryOfTheOneBefore)
{
    auto& store = roleData<VXGamePlayerShop>();
    store.initDefaultValue();
    settle();
    auto answer = goods(vx::SHOPTYPE_ROTATING, 399);
    // The entry now names the first tab, while the answer around it still names the rotating one.
    answer.mutable_item(0)->set_shoptype(vx::SHOPTYPE_FIRST_TAB);
    answer.mutable_item(0)->set_price(5);
    push(answer);
    answer.mutable_item(0)->set_price(9);
    push(answer);
    // Had the first answer's entry been filed under the type it names, it would have outlived the
    // second answer, and the total would be 33.
    EXPECT_EQ(store.getAllShopItemCount(), 32);
    // The lookup by shop id must not find the replaced entry, whose price was 5.
    EXPECT_EQ(store.getShopItemByShopId(399)->getPrice(), 9);
    EXPECT_EQ(store.getShopItem(shop::kRotating, 0)->getPrice(), 9);
    EXPECT_EQ(store.getShopItem(shop::kRotating, 1), nullptr);
}

TEST_F(TradeTest, ALongAnswerOfCountsReachesEveryGoodOfEachShopIdInTimeOfItsLength)
{
    auto& store = roleData<VXGamePlayerShop>();
    store.initDefaultValue();
    settle();
    // Rotating goods from shop id 100 on, so that 101 and 102 are also goods of the first tab.
    expectLinearGrowth("the shop's counts", 40'000, [&](int length) {
        vx::rsp_shop rotating;
        rotating.set_shoptype(vx::SHOPTYPE_ROTATING);
        vx::rsp_shop counts;
        counts.set_shoptype(vx::SHOPTYPE_FIRST_TAB);
        // These answers go straight to dispatch(), so the test fills in the ids of the player they
        // are meant for.
        for (auto* answer : {&rotating, &counts}) {
            answer->set_userid(kUserId);
            answer->set_playerid(kPlayerId);
        }
        for (int i = 0; i < length; ++i) {
            // The assignment copies the entry out of the temporary answer and yields the new entry
            // in the list, so the reference stays valid for set_count().
            auto& good = *rotating.add_item() = goods(vx::SHOPTYPE_ROTATING, 100 + i).item(0);
            good.set_count(5);
            auto& record = *counts.add_item() = goods(vx::SHOPTYPE_FIRST_TAB, 100 + i).item(0);
            record.set_count(i % 7);
        }
        // Refills the rotating tab with counts of 5 outside the measured time; only the answer
        // with the counts is timed.
        GameManager::getInstance()->dispatch(rotating);
        return secondsOf([&] { GameManager::getInstance()->dispatch(counts); });
    });
    // Record 1 carries 1 % 7 = 1 for shop id 101, and must reach the goods of that id in both
    // tabs, although the answer names only the first.
    EXPECT_EQ(store.getShopItemByShopId(shop::kFirstTab, 101)->getCount(), 1);
    EXPECT_EQ(store.getShopItemByShopId(shop::kRotating, 101)->getCount(), 1);
    // 39,999 % 7 is 1, so the last entry too has left its initial 5.
    EXPECT_EQ(store.getShopItemByShopId(shop::kRotating, 100 + 39'999)->getCount(), 39'999 % 7);
    EXPECT_TRUE(store.getShopIsChanged(shop::kFirstTab));
}

TEST_F(TradeTest, PurchaseIsToldByATip)
{
    auto& store = roleData<VXGamePlayerShop>();
    store.initDefaultValue();
    int bought = 0;
    const auto subscription = store.regObserver(MakeDelegate([&] { ++bought; }), GamePlayerShop::kBought);
    // Both purchases are asked for before settle(). The first leaves one piece, fewer than the two
    // the second wants, so only one is told to the observer.
    store.buyShopItem(302, 4, shop::kFirstTab);
    store.buyShopItem(302, 2, shop::kFirstTab);
    settle();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(shown.tips, (std::vector<std::string>{"Purchase complete.", "The purchase failed."}));
    EXPECT_EQ(store.getShopItemByShopId(302)->getCount(), 1);
    EXPECT_EQ(bag().getArticleCountById(10170003), 4);
}

TEST_F(TradeTest, ListingsAreBoughtAndLeaveTheList)
{
    LogCapture log;
    auto& market = roleData<VXGamePlayerTrade>();
    market.initDefaultValue(false);
    settle();
    EXPECT_EQ(market.getTradeItemCount(), 6);
    EXPECT_TRUE(market.getTradeItemByTradeId(16)->hasPasswd());

    market.buyItem(11);
    settle();
    // The password field is sent even when the caller gives none.
    EXPECT_TRUE(lastSent<vx::req_oper_trade>().has_passwd());
    EXPECT_EQ(bag().getArticleCountById(12010002), 2);
    EXPECT_EQ(market.getTradeItemByTradeId(11), nullptr);
    EXPECT_EQ(log.count("eventId = vxev_trade_buy"), 1);

    // The server's table is now empty, yet the list loses only what was bought: 6 - 2 = 4.
    server().table<vx::rsp_tradedata>("trade/market").clear_tradeitems();
    market.buyItem(12);
    settle();
    EXPECT_EQ(market.getTradeItemCount(), 4);
}

TEST_F(TradeTest, OverlappingRequestsKeepEachListingOnceAndAGoneOneGoes)
{
    auto& market = roleData<VXGamePlayerTrade>();
    // Two full answers arrive for the two requests; entries are matched by trade id, so there are
    // six and not twelve.
    market.initDefaultValue(false);
    market.initDefaultValue(false);
    settle();
    EXPECT_EQ(market.getTradeItemCount(), 6) << "both full answers were applied";

    vx::rsp_tradedata change;
    auto* gone = change.add_tradeitems();
    gone->set_tradeid(12);
    // This mark makes the record a removal. The next one has no mark and updates listing 11 in
    // place.
    gone->set_clientopt(1);
    auto* again = change.add_tradeitems();
    again->set_tradeid(11);
    again->set_price(77);
    push(change);
    EXPECT_EQ(market.getTradeItemCount(), 5);
    EXPECT_EQ(market.getTradeItemByTradeId(12), nullptr);
    EXPECT_EQ(market.getTradeItemByTradeId(11)->getPrice(), 77);
}

TEST_F(TradeTest, WithdrawalAfterARefusedPurchaseIsNoPurchase)
{
    LogCapture log;
    auto& market = roleData<VXGamePlayerTrade>();
    int confirmed = 0;
    const auto subscription = market.regServers(MakeDelegate([&] { ++confirmed; }), GamePlayerTrade::kOperated);
    market.consignItem(1, 1, 150, 1, cellOf(kSunfireSword), false);
    settle();
    // Unlike a purchase, a consignment leaves the optional fields out when there is nothing to put
    // in them.
    EXPECT_FALSE(lastSent<vx::req_puttrade>().has_chat() || lastSent<vx::req_puttrade>().has_passwd());
    EXPECT_EQ(log.count("eventId = vxev_trade_put"), 1);

    market.reqMyTradeItems();
    market.buyItem(16, "wrong");
    settle();
    // Must hold before the entry at index 0 is used below.
    ASSERT_EQ(market.findMyTradeCount(), 1);
    EXPECT_EQ(market.getTradeItemByIndex(0)->getData()->getName(), "Sunfire Sword");

    market.takeOffItem(market.getTradeItemByIndex(0)->getTradeId());
    settle();
    // Only the withdrawal is confirmed; neither the consignment nor the refused purchase reaches
    // this observer.
    EXPECT_EQ(confirmed, 1);
    // The confirmation of the withdrawal must not be taken for that of the purchase refused before
    // it.
    EXPECT_EQ(log.count("eventId = vxev_trade_buy"), 0);
    EXPECT_NE(cellOf(kSunfireSword), -1);
}

TEST_F(TradeTest, ExchangeKeepsItsTwoListsApart)
{
    auto& exchange = *VXGameDbdrMgr::getInstance();
    // Collects one letter for each notice, so that the order across both lists can be checked.
    std::string heard;
    const auto plain = exchange.regObserver(MakeDelegate([&] { heard += 'p'; }), VXGameDbdrMgr::kPlain);
    const auto event = exchange.regObserver(MakeDelegate([&] { heard += 'e'; }), VXGameDbdrMgr::kActivity);

    exchange.reqFormulaData(77);
    exchange.reqFormulaData(0);
    exchange.reqFormulaData(0);
    EXPECT_TRUE(shown.waiting);
    settle();
    // The plain list is asked for by leaving the activity id out.
    EXPECT_FALSE(shown.waiting || lastSent<vx::req_formulainfo>().has_actid());
    // The later requests for the plain list do not reset the activity id.
    EXPECT_EQ(exchange.getOptActivityId(), 77);
    EXPECT_EQ(exchange.getExchangeItemCntByLv(30), 2);
    // With two arguments the entry is found by level and position from 0; with one, by its index.
    EXPECT_EQ(exchange.getExchangeItem(30, 1)->getIndex(), 2);
    EXPECT_EQ(exchange.getExchangeItem(30, 2), nullptr);
    EXPECT_EQ(exchange.getExchangeItem(1)->getMaterialCount(), 2);

    exchange.reqExchangeArticle(1, 77);
    exchange.reqExchangeArticle(4, 0);
    settle();
    // Both lists have an entry with index 1, and only the activity's may count the exchange.
    EXPECT_EQ(exchange.getActItem(1)->getAlreadCount(), 1);
    EXPECT_EQ(exchange.getExchangeItem(1)->getAlreadCount(), 0);
    EXPECT_EQ(shown.tips.back(), "The exchange failed.");
    // One letter for each of the three lists received (77, 0, 0), then one for the successful
    // exchange of the activity. The failed one adds none.
    EXPECT_EQ(heard, "eppe");
}

} // namespace
