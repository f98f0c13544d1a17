#pragma once

// The layer of the farm map that shows one figure per land of the shown farm. The farm's HUD adds it to the map's tile
// layer, where CCMyMap::getFarmLayer finds it. Fish and animals exist only while they are on the screen.

#include "engine/Layer.h"
#include "gamebase/Observers.h"
#include "gamebase/loading/VXGameDelegateExt.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CCFarmAnimal;
class CCFarmItem;
struct CCCommonDecodeData;
struct VXGameFarmItemInfo;

namespace vx {
class rsp_family;
}

class CCFarm : public engine::Layer {
public:
    CCFarm();
    ~CCFarm() override;
    static CCFarm* create() { return engine::make<CCFarm>(); }

    // Lets go of the figures, and stops following the farm.
    void clearFarmData();

    // Both give null for a land that has no figure now.
    CCFarmItem* findExistItem(const VXGameFarmItemInfo& land) const;
    CCFarmItem* createFarmItem(const VXGameFarmItemInfo& land);
    void removeFromArray(const CCFarmItem& item);
    const std::vector<engine::Ref<CCFarmItem>>& items() const { return items_; }

    void changeSelectItem(CCFarmItem* item);
    // The figure that the next state of the farm changes becomes the selection.
    void selectAfterRefresh() { selectAfterRefresh_ = true; }

    // Gives the animal the model of that path, which has no extension: at once if it is loaded, else when it is.
    void createAnimalSpine(CCFarmAnimal& animal, const std::string& path);

    void update(float seconds) override;

private:
    void onRspInit(const vx::rsp_family& state);
    void onRspBuff(const vx::rsp_family& state);
    void addSpineDataToVec(CCCommonDecodeData& loaded);
    CCFarmItem* addPlot(const VXGameFarmItemInfo& land);
    CCFarmItem* addFish(const VXGameFarmItemInfo& land);
    CCFarmItem* addAnimal(const VXGameFarmItemInfo& land);
    void fadeHiddenAnimals();
    void followScreen(const VXGameFarmItemInfo& land);

    std::vector<engine::Ref<CCFarmItem>> items_;
    // The figure of each land, by land type and index.
    std::unordered_map<std::uint64_t, CCFarmItem*> itemOfLand_;
    engine::WeakRef<CCFarmItem> selected_;
    bool selectAfterRefresh_ = false;
    Subscriptions subscriptions_;
    LoadListener models_;
};
