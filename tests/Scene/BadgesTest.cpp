#include "engine/Node.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "support/ModelTest.h"

namespace {

using BadgesTest = ModelTest;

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

    GameSetConf::getInstance()->addSetConf("set_shield_red", 1);
    addAll();
    EXPECT_EQ(button->childCount(), 0);
}

} // namespace
