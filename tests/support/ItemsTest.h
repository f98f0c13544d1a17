#pragma once

// The fixture for whatever needs items: logged in, with the sample catalogue, bag and equipment loaded.

#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "support/LoggedInTest.h"

class ItemsTest : public LoggedInTest {
protected:
    // Some articles of sandbox/world/items/catalogue.txtpb.
    static constexpr int kWhetstone = 10080001;
    static constexpr int kStarDust = 10090001;
    static constexpr int kLuckyStone = 11000001;
    static constexpr int kRoughGarnet = 12010001;
    static constexpr int kSunfireSword = 50000002;
    static constexpr int kAmulet = 51060001;

    void SetUp() override;
    void loadItems();

    static VXGamePlayerBag& bag() { return roleData<VXGamePlayerBag>(); }
    static VXGamePlayerArticlesList& owned() { return roleData<VXGamePlayerArticlesList>(); }
    static VXGamePlayerEquip& equipment() { return roleData<VXGamePlayerEquip>(); }
    // -1 when the bag does not hold it.
    static int cellOf(int articleId);
};
