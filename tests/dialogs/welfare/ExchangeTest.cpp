// The formula exchange with the sample role (level 30): the band-30 formulas and those of the Spring Market.

#include "dialogs/welfare/DialogDbdr.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "logic/trade/VXGameDbdrMgr.h"
#include "proto/msg_dbdr.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

namespace {

const Catalogue screens("exchange", {
                                        {"band", "The exchange NPC", Setting::MainScene, opensOn<DialogDbdr>()},
                                        {"event", "The exchange NPC > Spring Market", Setting::MainScene,
                                         opens<DialogDbdr>([](ScreenTest& test) {
                                             DialogDbdr::open(catalogueHost());
                                             test.settle();
                                             test.tap("tag:" + std::to_string(DialogDbdr::kActivityTab));
                                             test.settle();
                                         })},
                                    });

TEST(ExchangeCounts, LargeCountsArePrintedInTenThousands)
{
    const std::string unit = text(TextId{3});
    EXPECT_EQ(DialogDbdr::judgeTenThousand(9999), "9999");
    EXPECT_EQ(DialogDbdr::judgeTenThousand(123456), "12" + unit);
    EXPECT_EQ(DialogDbdr::judgeTenThousand(20000), "2" + unit);
}

class Exchange : public MainSceneTest {};

TEST_F(Exchange, ALevelThirtyRoleSeesItsBandAndTheEventAndExchangeableRowsComeFirst)
{
    auto* dialog = DialogDbdr::open(catalogueHost());
    settle();
    EXPECT_EQ(dialog->currentTab(), 30);
    EXPECT_TRUE(shows("tag:30"));
    EXPECT_FALSE(shows("tag:40"));
    EXPECT_TRUE(shows("tag:" + std::to_string(DialogDbdr::kActivityTab)));
    EXPECT_EQ(lastSent<vx::req_formulainfo>().actid(), 5001) << "both lists are asked for";

    ASSERT_EQ(dialog->shownEntries().size(), 2u) << "the two formulas of band 30";
}

TEST_F(Exchange, TabsStandSideBySideFromTheLeftAndTheChosenOneIsInkedDarker)
{
    DialogDbdr::open(catalogueHost());
    settle();
    auto* band = find<engine::Label>("text:30" + std::string(text(TextId{1059})));
    auto* event = find<engine::Label>("text:Spring Market");
    ASSERT_NE(band, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(band->color(), (engine::Color{104, 46, 0})) << "chosen";
    EXPECT_EQ(event->color(), (engine::Color{143, 88, 0}));

    auto* first = find("tag:30");
    auto* last = find("tag:" + std::to_string(DialogDbdr::kActivityTab));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(last->x(), std::trunc(first->width() + 8));
}

TEST_F(Exchange, EachTabExchangesFromItsOwnList)
{
    DialogDbdr::open(catalogueHost());
    settle();
    const auto pressARow = [&] {
        auto* button = find("picture:dbdr/exchange.png");
        ASSERT_NE(button, nullptr);
        tap(button);
        settle();
    };
    pressARow();
    ASSERT_EQ(sentCount<vx::req_exchange_item>(), 1);
    EXPECT_FALSE(lastSent<vx::req_exchange_item>().has_actid()) << "a band's formula";

    tap("tag:" + std::to_string(DialogDbdr::kActivityTab));
    settle();
    pressARow();
    ASSERT_EQ(sentCount<vx::req_exchange_item>(), 2);
    EXPECT_EQ(lastSent<vx::req_exchange_item>().actid(), 5001) << "the event's formula";
}

} // namespace
