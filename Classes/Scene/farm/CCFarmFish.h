#pragma once

// A fish. Three of them share a pond, and swim between its five points of the farm's layout.

#include "Scene/farm/CCFarmItem.h"

class CCFarmFish : public CCFarmItem {
public:
    using CCFarmItem::CCFarmItem;
    static CCFarmFish* create(int priority, const VXGameFarmItemInfo& land)
    {
        return createAs<CCFarmFish>(priority, land);
    }
    static engine::Vec2 startingPoint(int landIndex);

    void clickCareAndPick() override;
    // Turns towards a point of its pond, swims there, and goes on so.
    void changeFishPosition();

private:
    bool init() override;
    void addBody();
};
