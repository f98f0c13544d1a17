// The honour shop with the stand-in's four honour goods.

#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "dialogs/arena/DialogHornorShop.h"
#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

namespace {

const Catalogue screens("honour_shop",
                        {
                            {"goods", "(opened by no screen)", Setting::MainScene, opens<DialogHornorShop>()},
                        });

TEST(HornorShopTexts, SkillBooksTakeTheirPicturesFromTheSkillFolder)
{
    // The ids stand on both sides of each boundary: 19000000 and 19999999 are the first and last
    // that take their picture from skill/, while 18999999 and 20000000, one step outside, fall
    // back to equip/. An off-by-one at either end fails here.
    const struct {
        int articleId;
        const char* expected;
    } cases[] = {
        {18999999, "equip/x.png"},
        {19000000, "skill/x.png"},
        {19999999, "skill/x.png"},
        {20000000, "equip/x.png"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(DialogHornorShop::iconOf(each.articleId, "x"), each.expected) << each.articleId;
}

class HornorShop : public MainSceneTest {};

TEST_F(HornorShop, FourGoodsFillARowAndOneCellAndTheResetTimeTurnsAtNine)
{
    auto* shop = DialogHornorShop::open();
    ASSERT_NE(shop, nullptr);
    settle();
    EXPECT_EQ(shop->cellCount(), 4);
    // Three goods fill the first row and the fourth begins a second, so the container has to be
    // two rows high.
    EXPECT_FLOAT_EQ(shop->container().height(), 200);
    // The argument is an hour of the day: 20 and 21 lie on either side of the change at nine in
    // the evening, and hour 0 must read like hour 20.
    EXPECT_NE(DialogHornorShop::getResetTimeTip(20), DialogHornorShop::getResetTimeTip(21));
    EXPECT_EQ(DialogHornorShop::getResetTimeTip(0), DialogHornorShop::getResetTimeTip(20));
}

TEST_F(HornorShop, EveryTextStaysInsideItsCell)
{
    auto* shop = DialogHornorShop::open();
    ASSERT_NE(shop, nullptr);
    settle();
    // A label's box is in its cell's own coordinates, so its right edge compares with the cell's
    // width directly. The check covers the direct children of a cell.
    for (const auto& cell : shop->container().children()) {
        for (const auto& child : cell->children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
                EXPECT_LE(label->box().right(), cell->width()) << label->text();
        }
    }
}

TEST_F(HornorShop, TheItemPopupTakesTheTouchThatClosesItAndTheShopStays)
{
    auto* shop = DialogHornorShop::open();
    ASSERT_NE(shop, nullptr);
    settle();
    ASSERT_GT(shop->cellCount(), 0);
    // The item's picture is the first control button of the first cell.
    const auto* first = shop->container().children()[0].get();
    const engine::Node* picture = nullptr;
    for (const auto& child : first->children()) {
        for (const auto& inner : child->children()) {
            if (dynamic_cast<const engine::ControlButton*>(inner.get()))
                picture = inner.get();
        }
    }
    ASSERT_NE(picture, nullptr);
    tap(picture);
    auto* popup = find("class:CCArticlesInfoLayer");
    ASSERT_NE(popup, nullptr);

    // The popup lies over the shop, so the second check proves that the touch which closes it is
    // not passed on to close the shop too.
    tap(popup);
    EXPECT_FALSE(shows("class:CCArticlesInfoLayer"));
    EXPECT_TRUE(shows("class:DialogHornorShop"));
}

} // namespace
