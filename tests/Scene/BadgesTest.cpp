/*
 * Checks the markers that GameComm hangs on a button under a given tag: where they sit against the
 * button's size, that repeated calls add no second one, and when a count is shown or the markers
 * are removed.
 */
#include "engine/CharMapLabel.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "support/GameTest.h"

namespace {

using BadgesTest = GameTest;

TEST_F(BadgesTest, EachIsAddedOnceAndTakenAwayWhenBadgesAreSwitchedOff)
{
    const engine::Ref<engine::Node> button = engine::Node::create();
    button->setSize({100, 60});
    const auto addAll = [&] {
        GameComm::addNoticeRed(button, 1, 0, 1);
        GameComm::addEquipNoticeRed(button, 2, 3, {10, 20});
        GameComm::addNoticeEffect(button, 3);
        GameComm::addNoticeRed(nullptr, 1, 0, 0);
    };

    addAll();
    addAll();
    ASSERT_EQ(button->childCount(), 3);
    EXPECT_EQ(button->childByTag(1)->y(), 30);
    EXPECT_EQ(button->childByTag(2)->position(), engine::Vec2(54, 40));
    EXPECT_EQ(button->childByTag(3)->position(), engine::Vec2(100, 30));

    EXPECT_EQ(button->childByTag(2)->actionCount(), 1);

    // With this setting on, the same calls that add the markers take away those already there.
    GameSetConf::getInstance()->addSetConf("set_shield_red", 1);
    addAll();
    EXPECT_EQ(button->childCount(), 0);
}

TEST_F(BadgesTest, CountChangesOnlyOnABadgeThatBeganWithOne)
{
    const engine::Ref<engine::Node> button = engine::Node::create();
    button->setSize({100, 60});
    // The final 0 leaves the label reading 5.
    for (const int count : {3, 5, 0})
        GameComm::addNoticeRed(button, 1, count, 0);
    // Begun with 0, this badge never gets a label, so the later 2 adds no child.
    for (const int count : {0, 2})
        GameComm::addNoticeRed(button, 2, count, 3);

    EXPECT_EQ(button->childByTag(1)->childByTag<engine::CharMapLabel>(5555)->text(), "5");
    EXPECT_EQ(button->childByTag(1)->position(), engine::Vec2(83, 43));
    EXPECT_EQ(button->childByTag(2)->childCount(), 0);
    EXPECT_EQ(button->childByTag(2)->position(), engine::Vec2(0, 49));
}

} // namespace
