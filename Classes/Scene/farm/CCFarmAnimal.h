#pragma once

// An animal in its pen. It wanders along one of four diagonals, and has one model for each two of them.

#include "Scene/farm/CCFarmItem.h"

struct VXSpine_data;

class CCFarmAnimal : public CCFarmItem {
public:
    using CCFarmItem::CCFarmItem;
    static CCFarmAnimal* create(int priority, const VXGameFarmItemInfo& land)
    {
        return createAs<CCFarmAnimal>(priority, land);
    }

    // Draws a facing and, if that is a new one, asks the farm layer for its model.
    void createAnimalSpine();
    void createAnimalWithData(const VXSpine_data& model);

    void clickItem() override;
    void setOpacity(int opacity) override;

private:
    static constexpr int kNoFacing = -1;

    bool init() override;
    void changeSpineAni();
    void changeSpineDirection();

    int facing_ = kNoFacing; // quarter turns from up and to the right
    float xSign_ = 1;
    engine::Size bodySize_{1, 1};
    bool firstInit_ = true;
};
