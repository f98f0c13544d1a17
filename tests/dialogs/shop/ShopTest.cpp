/*
 * Opens the shop dialog on its tabs and checks the countdown, the goods shown, and buying. The
 * fixture opens a tab, finds a cell by shop id and taps either its icon or its body, which lead to
 * the article's details or to the count chooser. Answers come in two ways: one set in advance
 * replies to the shop's own request, and a pushed one arrives unasked. The countdown tests also
 * move the fixed clock, so the order of moving it, setting the answer and opening the shop decides
 * whether new goods are asked for.
 */
#include "dialogs/items/DialogChoseCount.h"
#include "dialogs/shop/CCShopItemNode.h"
#include "dialogs/shop/CCShopNode.h"
#include "dialogs/shop/DialogShop.h"
#include "engine/Environment.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "logic/trade/VXGamePlayerShop.h"
#include "proto/msg_shop.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <limits>

using testing::ElementsAre;

namespace {

const Catalogue
    screens("shop",
            {
                {"rotating", "Main menu > Shop", Setting::MainScene, opens<DialogShop>(1, DialogShop::kRotatingTab)},
                {"goods", "Main menu > Shop > Goods", Setting::MainScene, opens<DialogShop>(1, DialogShop::kFirstTab)},
                {"honour", "Arena > Honour shop", Setting::MainScene, opens<DialogShop>(2, DialogShop::kHonourTab)},
            });

// Both ids belong to the rotating tab as the server first fills it, with goods 301 to 304.
constexpr int kRotatingCounted = 302; // 5 left
constexpr int kSoldOut = 304;

// A rotating tab of one good of the shop id, two of it on offer at 30 of currency 10020001.
vx::rsp_shop rotatingGood(int shopId)
{
    vx::rsp_shop fresh;
    fresh.set_shoptype(vx::SHOPTYPE_ROTATING);
    // An hour left keeps the countdown from ending during a test, which would ask for new goods
    // and replace this one.
    fresh.set_remaintime(3600);
    auto* good = fresh.add_item();
    good->set_shopid(shopId);
    good->set_articleid(10170003);
    good->set_shoptype(vx::SHOPTYPE_ROTATING);
    good->set_priceid(10020001);
    good->set_price(30);
    // Two units differ from the 99 offered for an unlimited good, so the chooser's maximum tells
    // which good it was opened for.
    good->set_count(2);
    return fresh;
}

class ShopTest : public MainSceneTest {
protected:
    DialogShop& openShop(int tab = DialogShop::kRotatingTab)
    {
        auto* dialog = DialogShop::open(1, tab);
        settle();
        return *dialog;
    }

    CCShopNode* shownNode() { return find<CCShopNode>("class:CCShopNode"); }

    CCShopItemNode* cellOf(int shopId)
    {
        // Cells are looked up afresh for each use, since an answer rebuilds the tab and a pointer
        // kept from before would dangle.
        for (auto* node : findAll("class:CCShopItemNode")) {
            auto* cell = dynamic_cast<CCShopItemNode*>(node);
            if (cell && cell->shopId() == shopId)
                return cell;
        }
        return nullptr;
    }

    void tapBody(int shopId)
    {
        auto* cell = cellOf(shopId);
        // A fatal assertion leaves only this helper and the test runs on. The callers therefore
        // check for themselves that the chooser came up.
        ASSERT_NE(cell, nullptr) << shopId;
        // 20 in from the right edge at half height, well away from the icon at the left end that
        // tapIcon aims for.
        tap(cell->toWorld({cell->width() - 20, cell->height() / 2}));
        settle();
    }

    void tapIcon(int shopId)
    {
        auto* cell = cellOf(shopId);
        ASSERT_NE(cell, nullptr) << shopId;
        tap(cell->toWorld({30, cell->height() / 2}));
        settle();
    }

    std::string countdown()
    {
        auto* label = find<engine::Label>("tag:" + std::to_string(DialogShop::kCountdownLabelTag));
        // A missing label gives an empty string, so the comparison fails with a message instead of
        // reading through null.
        return label ? label->text() : std::string{};
    }
};

TEST_F(ShopTest, TheCloseButtonStandsOverTheInnerBackgroundOnEveryTab)
{
    for (int tab : {DialogShop::kFirstTab, DialogShop::kSecondTab, DialogShop::kHonourTab, DialogShop::kRotatingTab}) {
        auto& dialog = openShop(tab);
        // Above the cross of the red button, where the cream background lay over it.
        const engine::Rect box = dialog.getExitButton()->worldBox();
        // World positions grow upwards and picture rows downwards, so the height is subtracted
        // from 720. For a box at 600 that is 50 high, the point is 635 and the row 85.
        const engine::Color seen = screenshot().pixel(box.x + box.width / 2, 720 - (box.y + box.height * 0.7f));
        // In a cream tone red and green lie close together, so red is more than twice green only
        // where the button itself is drawn.
        EXPECT_GT(seen.r, 2 * seen.g) << tab;
        dialog.close();
        settle();
    }
}

TEST_F(ShopTest, TheCountdownShowsHoursPastADay)
{
    // This is 90061 seconds. The hours run on to 25 instead of wrapping to 1 after a day.
    EXPECT_EQ(DialogShop::countdownText(25 * 3600 + 61), "25:01:01");
    EXPECT_EQ(DialogShop::countdownText(0), "00:00:00");
}

TEST_F(ShopTest, TheCountdownRunsFromTheEntryAndAsksForNewGoodsWhenItEnds)
{
    // With the second already gone this makes 3598 of the 3600 seconds, which leaves the two read
    // below.
    engine::environment::advanceFixedClock(3597); // a second passed while the main scene loaded
    auto& dialog = *DialogShop::open(1, DialogShop::kRotatingTab);
    EXPECT_EQ(countdown(), "00:00:02");
    EXPECT_EQ(sentCount<vx::req_shop>(), 0);

    // An answer with fresh time would start the countdown again and end the waiting, so the
    // request is left unanswered.
    ignore<vx::req_shop>();
    // Long enough to pass the two seconds left and at least one more tick, in which a countdown
    // still running would ask a second time.
    seconds(3.5f);
    EXPECT_EQ(countdown(), "00:00:00");
    EXPECT_EQ(sentCount<vx::req_shop>(), 1);
    EXPECT_EQ(lastSent<vx::req_shop>().shoptype(), vx::SHOPTYPE_ROTATING);
    EXPECT_TRUE(isWaiting());
    EXPECT_FALSE(dialog.isTicking());
}

TEST_F(ShopTest, AnAnswerWithoutTimeLeftShowsZeroAndDoesNotAskEverySecond)
{
    vx::rsp_shop none;
    none.set_shoptype(vx::SHOPTYPE_ROTATING);
    none.set_remaintime(0);
    answer<vx::req_shop>(none);
    // Past the hour the entry gave, so opening the tab asks at once and gets the answer without
    // time left.
    engine::environment::advanceFixedClock(4000);
    auto& dialog = openShop();
    EXPECT_EQ(sentCount<vx::req_shop>(), 1) << "the time had passed on opening";
    EXPECT_EQ(countdown(), "00:00:00");
    EXPECT_FALSE(dialog.isTicking());
    seconds(5);
    EXPECT_EQ(sentCount<vx::req_shop>(), 1);

    none.set_remaintime(90);
    // No request leads to this one. The dialog has to start ticking from the answer alone, and 90
    // seconds less one read 00:01:29.
    push(none);
    EXPECT_TRUE(dialog.isTicking()) << "a later answer with time left starts it again";
    seconds(1);
    EXPECT_EQ(countdown(), "00:01:29");
}

TEST_F(ShopTest, AnAnswerOfTheSmallestTimeLeftAsksForNewGoods)
{
    vx::rsp_shop none;
    none.set_shoptype(vx::SHOPTYPE_ROTATING);
    // The extreme of the range: negating it or taking anything from it no longer fits an int. The
    // countdown must treat it as time that has run out.
    none.set_remaintime(std::numeric_limits<int>::min());
    push(none);
    settle();
    engine::environment::advanceFixedClock(10);
    ignore<vx::req_shop>();
    openShop();
    EXPECT_EQ(countdown(), "00:00:00");
    EXPECT_EQ(sentCount<vx::req_shop>(), 1);
}

TEST_F(ShopTest, ARotatingAnswerRebuildsTheTabWithTheNewGoods)
{
    openShop();
    ASSERT_NE(shownNode(), nullptr);
    EXPECT_THAT(shownNode()->shopIds(), ElementsAre(301, 302, 303, 304));
    EXPECT_TRUE(shows("picture:shop/ad_2.jpg")) << "two banner pages";

    push(rotatingGood(311));
    EXPECT_THAT(shownNode()->shopIds(), ElementsAre(311));
    ASSERT_NE(cellOf(311), nullptr);
    EXPECT_EQ(cellOf(301), nullptr);

    tapBody(311);
    auto* chooser = find<DialogChoseCount>("class:DialogChoseCount");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->maxCount(), 2);
}

TEST_F(ShopTest, ARotatingGoodWithTheShopIdOfAGoodOfAnotherTabShowsItself)
{
    openShop();
    // Both goods have id 101. If the cell looked the id up among all tabs, the unlimited one would
    // offer 99 units instead of 2.
    push(rotatingGood(101)); // also the first tab's Whetstone, unlimited
    ASSERT_THAT(shownNode()->shopIds(), ElementsAre(101));

    tapBody(101);
    auto* chooser = find<DialogChoseCount>("class:DialogChoseCount");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->maxCount(), 2) << "the two units left of the rotating good";
}

TEST_F(ShopTest, BuyingACountedGoodSendsItsShopIdAndRedrawsTheCell)
{
    openShop();
    tapIcon(kRotatingCounted);
    EXPECT_TRUE(shows("class:CCArticlesInfoLayer"));
    // A tap in the corner dismisses the details, which would otherwise lie over the cell tapped
    // next.
    tap(engine::Vec2{5, 5});
    settle();

    tapBody(kRotatingCounted);
    auto* chooser = find<DialogChoseCount>("class:DialogChoseCount");
    ASSERT_NE(chooser, nullptr) << "a tap on the icon left the cell unable to buy";
    EXPECT_EQ(chooser->maxCount(), 5);
    chooser->changeCount(2);
    chooser->onClickSure();
    settle();
    const auto bought = lastSent<vx::req_shop_buy>();
    EXPECT_EQ(bought.shopid(), kRotatingCounted);
    EXPECT_EQ(bought.count(), 2);
    EXPECT_THAT(tips(), ElementsAre(text(TextId{250})));
    EXPECT_TRUE(shows("text:" + text(TextId{288}) + "\n(3)")) << "the stand-in's new count is drawn";
}

TEST_F(ShopTest, ASoldOutGoodIsRefusedAndTheMostUnitsFollowStockAndKind)
{
    openShop();
    tapBody(kSoldOut);
    EXPECT_THAT(tips(), ElementsAre(text(TextId{462})));
    EXPECT_FALSE(shows("class:DialogChoseCount"));

    struct Case {
        int count;
        int status;
        int price;
        int expected;
    };
    // Without a limit the chooser stops at 99, a stock of 3 stops at 3, and sell status 1 allows a
    // single unit even when the stock is unlimited.
    const Case cases[] = {
        {GamePlayerShopItem::kUnlimited, 0, 0, 99},
        {3, 0, 0, 3},
        {GamePlayerShopItem::kUnlimited, 1, 0, 1},
    };
    for (const auto& [count, status, price, expected] : cases) {
        GamePlayerShopItem good;
        good.setPriceId(10020001);
        good.setCount(count);
        good.setSellStatus(status);
        good.setPrice(price);
        EXPECT_EQ(CCShopItemNode::maxUnits(good), expected) << count << " " << status;
    }
}

TEST_F(ShopTest, TabsShowTheirOwnGoodsAndOnlyTheRotatingOneABanner)
{
    auto& dialog = openShop(DialogShop::kFirstTab);
    EXPECT_THAT(shownNode()->shopIds(), ElementsAre(101, 102, 103, 104, 105, 106, 107));
    EXPECT_FALSE(shows("picture:shop/ad_1.jpg"));
    // The tab is switched within the open dialog, so goods or a banner left over from the previous
    // tab would show up here.
    dialog.initShopByType(shop::kHonour);
    settle();
    EXPECT_THAT(shownNode()->shopIds(), ElementsAre(401, 402, 403, 404));
    dialog.initShopByType(shop::kRotating);
    settle();
    EXPECT_TRUE(shows("picture:shop/ad_1.jpg"));
}

} // namespace
