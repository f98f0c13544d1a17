/*
 * Follows a class-change scroll from the bag's item popup through the DialogZhuanZhi question to
 * the request that uses it. Choosing to use the scroll just opens the question; req_operatebag
 * goes out on OK, and only if the bag still holds the scroll. The tests call settle() after each
 * step so that its results have arrived before they look at the screen or at what was sent.
 */
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "Scene/HudTest.h"
#include "dialogs/items/DialogZhuanZhi.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr int kScroll = 27000001;

const Catalogue screens("class_change", {
                                            {"confirm", "Bag > a class-change scroll > Use", Setting::MainScene,
                                             opens<DialogZhuanZhi>(kScroll, 3)},
                                        });

class ClassChangeTest : public MainSceneTest {};

TEST_F(ClassChangeTest, UsingTheScrollAsksFirstAndOkUsesOneFromTheFirstStack)
{
    hudtest::give(*this, kScroll);
    const auto* cell = roleData<GamePlayerBag>().findBagCellByArticlesId(kScroll);
    ASSERT_NE(cell, nullptr);
    // Copied before the scroll is used, because the request must name this cell and using its
    // content may change the bag.
    const int index = cell->getIndex();

    auto* popup = CCArticlesInfoLayer::openCentered(
        CCArticlesInfoLayer::createArticleInfo(2, kScroll, CCArticlesInfoLayer::kBag, false, true));
    ASSERT_NE(popup, nullptr);
    // Despite its name this call does not use the scroll: it leads to the question, and no request
    // has gone out yet.
    EXPECT_TRUE(popup->isUseInOtherScene(kScroll));
    settle();
    auto* question = find<DialogZhuanZhi>("class:DialogZhuanZhi");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->level(), 3);
    EXPECT_EQ(sentCount<gm::req_operatebag>(), 0) << "nothing is used before OK";

    question->onClickSureBtn();
    settle();
    const auto used = sent<gm::req_operatebag>();
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].index(), index);
    EXPECT_EQ(used[0].count(), 1);
    EXPECT_EQ(used[0].action(), gm::req_operatebag::ACT_USE);
    EXPECT_FALSE(shows("class:DialogZhuanZhi"));
}

TEST_F(ClassChangeTest, WithoutTheItemOkOnlyTellsSoAndCancelSendsNothing)
{
    // The sample bag holds one scroll.
    ASSERT_TRUE(sandbox::take(session(), {{kScroll, 1}}));
    settle();
    ASSERT_EQ(roleData<GamePlayerBag>().findBagCellByArticlesId(kScroll), nullptr);
    DialogZhuanZhi::open(kScroll, 3)->onClickSureBtn();
    settle();
    // Exactly one tip is expected. The count of requests below covers both the OK without a scroll
    // and the cancel.
    EXPECT_THAT(tips(), ElementsAre(text(TextId{608})));
    DialogZhuanZhi::open(kScroll, 3)->onClickCancelBtn();
    settle();
    EXPECT_EQ(sentCount<gm::req_operatebag>(), 0);
    EXPECT_FALSE(shows("class:DialogZhuanZhi"));
}

TEST_F(ClassChangeTest, TouchesOutsideTheBoxStayWithTheQuestion)
{
    DialogZhuanZhi::open(kScroll, 3);
    settle();
    // This point lies outside the box. If the question let the touch through, the scene beneath
    // could open DialogSceneTrade.
    tap(engine::Vec2{20, 20});
    settle();
    EXPECT_TRUE(shows("class:DialogZhuanZhi"));
    EXPECT_FALSE(shows("class:DialogSceneTrade"));
}

} // namespace
