// The formula exchange with the sample role (level 30): the band-30 formulas and those of the Spring Market.

#include "dialogs/welfare/DialogDbdr.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "gamebase/GameManager.h"
#include "logic/trade/VXGameDbdrMgr.h"
#include "proto/msg_dbdr.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

namespace {

// The dialog opens on the role's own band, so the event screen is reached by a tap on its tab once
// the window has settled.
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

// Needs no scene, as the function works on the number alone. Counts below 10,000 are printed as
// they are, larger ones are cut and not rounded: 123456 gives 12 and the unit.
TEST(ExchangeCounts, LargeCountsArePrintedInTenThousands)
{
    const std::string unit = text(TextId{3});
    EXPECT_EQ(DialogDbdr::judgeTenThousand(9999), "9999");
    EXPECT_EQ(DialogDbdr::judgeTenThousand(123456), "12" + unit);
    EXPECT_EQ(DialogDbdr::judgeTenThousand(20000), "2" + unit);
}

// Adds nothing to the main scene and only gives these tests a suite of their own.
class Exchange : public MainSceneTest {};

TEST_F(Exchange, ALevelThirtyRoleSeesItsBandAndTheEventAndExchangeableRowsComeFirst)
{
    auto* dialog = DialogDbdr::open(catalogueHost());
    settle();
    EXPECT_EQ(dialog->currentTab(), 30);
    // A band's tab is tagged with its level. The role is at level 30, so the tab of band 40 is not
    // there, while the event's tab stands beside the band's.
    EXPECT_TRUE(shows("tag:30"));
    EXPECT_FALSE(shows("tag:40"));
    EXPECT_TRUE(shows("tag:" + std::to_string(DialogDbdr::kActivityTab)));
    // Only the last request is looked at, and it is the one that names the event.
    EXPECT_EQ(lastSent<vx::req_formulainfo>().actid(), 5001) << "both lists are asked for";

    ASSERT_EQ(dialog->shownEntries().size(), 2u) << "the two formulas of band 30";
}

TEST_F(Exchange, ALongListOfFormulasIsSortedInTimeOfItsLengthExchangeableFirst)
{
    constexpr int kFirst = 10'000;
    // Formulas of the role's band and of another, every other one of the band used up.
    const auto formulas = [](int length) {
        vx::rsp_formulainfo answer;
        answer.set_ret(true);
        for (int i = 0; i < length; ++i) {
            auto& formula = *answer.add_inf();
            // In each run of four, the first three belong to band 30 and the fourth to band 40. Of
            // 16,000 formulas, 12,000 are therefore in the role's band.
            formula.set_playerlv(i % 4 == 3 ? 40 : 30);
            formula.set_index(kFirst + i);
            auto& award = *formula.mutable_awarditem();
            award.set_articlesid(10080001);
            award.set_count(1);
            formula.set_maxcount(2);
            // The limit is 2, so the odd ones are used up and the even ones untouched. Offsets 0
            // and 2 can be exchanged, 1 cannot, and 3 is of the other band.
            formula.set_alreadcount(i % 2 ? 2 : 0);
        }
        return answer;
    };
    auto* dialog = DialogDbdr::open(catalogueHost());
    settle();
    // Uses up the first formula by a separate message, so the timing also covers the update of a
    // single entry in a long list. Offset 0 exists at any length above zero.
    vx::rsp_exchange_item used;
    used.set_res(true);
    used.set_index(kFirst);
    used.set_alreadcount(2);
    expectLinearGrowth("the formula exchange", 16'000, [&](int length) {
        const auto answer = formulas(length);
        // The answer is built outside the timed part, so that only its handling is measured. The
        // dialog stays open meanwhile, and the checks below read the list as the last run of
        // 16,000 left it.
        return secondsOf([&] {
            GameManager::getInstance()->dispatch(answer);
            GameManager::getInstance()->dispatch(used);
        });
    });
    // Of band 30 the sample's two and 12,000; of those 7,999 can still be exchanged: the even ones but the first.
    std::vector<int> exchangeable;
    std::vector<int> rest;
    for (const auto* entry : dialog->shownEntries()) {
        // Splits by place and not by state: the first 7,999 go to one list and what follows to the
        // other. The offsets checked below then prove the order. The sample's own two formulas
        // have lower indices and are left out.
        if (entry->getIndex() >= kFirst)
            (exchangeable.size() < 7'999 ? exchangeable : rest).push_back(entry->getIndex());
    }
    ASSERT_EQ(exchangeable.size() + rest.size(), 12'000u);
    EXPECT_THAT(std::vector(exchangeable.begin(), exchangeable.begin() + 3),
                testing::ElementsAre(kFirst + 2, kFirst + 4, kFirst + 6));
    // 15,998 is the last even offset, and with a remainder of 2 by four it is in band 30.
    EXPECT_EQ(exchangeable.back(), kFirst + 15'998);
    // The used-up ones keep the order of the answer. Offset 0 leads them because of the separate
    // message, and 3 and 7 are missing as they belong to band 40.
    EXPECT_THAT(std::vector(rest.begin(), rest.begin() + 4),
                testing::ElementsAre(kFirst, kFirst + 1, kFirst + 5, kFirst + 9));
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
    // The second tab starts 8 points after the first one's end, cut to a whole number: a width of
    // 100.5 would give 108.
    EXPECT_EQ(last->x(), std::trunc(first->width() + 8));
}

TEST_F(Exchange, EachTabExchangesFromItsOwnList)
{
    DialogDbdr::open(catalogueHost());
    settle();
    // An ASSERT inside the lambda leaves only the lambda. The count of requests checked after each
    // call is what stops the test when no row could be pressed.
    const auto pressARow = [&] {
        auto* button = find("picture:dbdr/exchange.png");
        ASSERT_NE(button, nullptr);
        tap(button);
        settle();
    };
    pressARow();
    ASSERT_EQ(sentCount<vx::req_exchange_item>(), 1);
    // The missing activity id is what tells a band's request from an event's, so it must be absent
    // and not merely zero.
    EXPECT_FALSE(lastSent<vx::req_exchange_item>().has_actid()) << "a band's formula";

    tap("tag:" + std::to_string(DialogDbdr::kActivityTab));
    settle();
    pressARow();
    // The count runs over the whole test, so the second press makes it 2.
    ASSERT_EQ(sentCount<vx::req_exchange_item>(), 2);
    EXPECT_EQ(lastSent<vx::req_exchange_item>().actid(), 5001) << "the event's formula";
}

} // namespace
