#pragma once

// A vegetable plot. Unlike fish and animals it is also shown while empty or closed.

#include "Scene/farm/CCFarmItem.h"

class CCFarmVegetable : public CCFarmItem {
public:
    using CCFarmItem::CCFarmItem;
    static CCFarmVegetable* create(int priority, const VXGameFarmItemInfo& land)
    {
        return createAs<CCFarmVegetable>(priority, land);
    }

    void clickItem() override;
    void clickCareAndPick() override;
    // Stops the player and opens the seed picker.
    void raiseVegetable();

private:
    bool init() override;
};
