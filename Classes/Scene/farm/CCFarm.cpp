/*
 * Keeps the figures on the farm's land in step with the screen and with the server's answers.
 * items_ holds the figures and itemOfLand_ finds them by land type and index; createFarmItem fills
 * both, and removeFromArray takes a figure out of both. update adds and removes figures in each
 * frame, while onRspInit and onRspBuff react to changes of the farm. An animal gets its skeleton
 * later if that still has to be loaded, through createAnimalSpine and then addSpineDataToVec.
 */
#include "Scene/farm/CCFarm.h"

#include "Scene/farm/CCFarmAnimal.h"
#include "Scene/farm/CCFarmFish.h"
#include "Scene/farm/CCFarmVegetable.h"
#include "Scene/map/CCMyMap.h"
#include "engine/Environment.h"
#include "gamebase/Rows.h"
#include "gamebase/Saturated.h"
#include "gamebase/loading/CCCommonDecode.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "proto/msg_family.pb.h"
#include "skeleton/SkeletonAtlas.h"

using engine::Vec2;

namespace {

constexpr int kItemPriority = -1;
constexpr int kSeeThroughOpacity = 127;

constexpr int kPlotsPerRow = 4;
constexpr Vec2 kFirstPlot{848.6666f, 601.3333f};
constexpr Vec2 kNextRow{85, -44};
constexpr Vec2 kNextInRow{-87, -44};

Vec2 plotPosition(int number)
{
    // Number 5 is one row on and one place along: 848.67 + 85 - 87 by 601.33 - 44 - 44, or about
    // (846.67, 513.33).
    return kFirstPlot + kNextRow * static_cast<float>(number / kPlotsPerRow) +
           kNextInRow * static_cast<float>(number % kPlotsPerRow);
}

bool isOnScreen(Vec2 point)
{
    return CCMyMap::shareMyMap()->checkPos(point);
}

std::uint64_t landKey(int landType, int index)
{
    // The type fills the upper half and the index the lower. The index passes through 32 unsigned
    // bits first, since a negative int widened directly would set all the upper bits and wipe out
    // the type.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(landType)) << 32 | static_cast<std::uint32_t>(index);
}

std::uint64_t landKey(const CCFarmItem& item)
{
    return landKey(item.landType(), item.landIndex());
}

const VXSpine_data* findModel(const std::string& jsonName)
{
    return findRow(VXGameFarmMgr::getInstance()->spineData(), &VXSpine_data::fileName, jsonName);
}

} // namespace

CCFarm::CCFarm() : models_(MakeDelegate(this, &CCFarm::addSpineDataToVec))
{
    engine::environment::seedRandom(static_cast<std::uint32_t>(engine::nowSeconds()));
    auto& farm = *VXGameFarmMgr::getInstance();
    // Both handlers hear the same event and receive the same kind of message; one reads its land
    // records, the other its buffs.
    subscriptions_ += farm.regObserver(MakeDelegate(this, &CCFarm::onRspInit), VXGameFarmMgr::kFarmChanged);
    subscriptions_ += farm.regObserver(MakeDelegate(this, &CCFarm::onRspBuff), VXGameFarmMgr::kFarmChanged);
    scheduleUpdate();
}

CCFarm::~CCFarm() = default;

void CCFarm::clearFarmData()
{
    items_.clear();
    itemOfLand_.clear();
    subscriptions_.clear();
    // If updates went on, the next frame would create figures again from the manager's lands.
    unscheduleUpdate();
}

CCFarmItem* CCFarm::findExistItem(const VXGameFarmItemInfo& land) const
{
    const auto found = itemOfLand_.find(landKey(land.landType, land.index));
    return found == itemOfLand_.end() ? nullptr : found->second;
}

CCFarmItem* CCFarm::createFarmItem(const VXGameFarmItemInfo& land)
{
    // Land is numbered from 1. Plots and animals subtract 1 to find their position, so a lower
    // index has no place.
    if (land.index < 1)
        return nullptr;

    CCFarmItem* item = nullptr;
    // A plot is shown even when nothing grows on it, while a pond or pen needs an article.
    if (land.landType == farm::kPlot)
        item = addPlot(land);
    else if (land.isHasArticle())
        item = land.landType == farm::kPond ? addFish(land) : addAnimal(land);
    if (item) {
        items_.emplace_back(item);
        // Callers ask findExistItem beforehand. An entry already present would stay, and the
        // second figure would be in items_ without being found by its land.
        itemOfLand_.try_emplace(landKey(*item), item);
    }
    return item;
}

CCFarmItem* CCFarm::addPlot(const VXGameFarmItemInfo& land)
{
    const int number = saturatedDifference(land.index, 1);
    auto* plot = add(CCFarmVegetable::create(kItemPriority, land), number);
    if (plot) {
        plot->setPosition(plotPosition(number));
        // A plot out of view is only hidden. Fish and animals are instead removed, and created
        // again when their place comes into view.
        plot->setVisible(isOnScreen(plot->position()));
    }
    return plot;
}

CCFarmItem* CCFarm::addFish(const VXGameFarmItemInfo& land)
{
    const Vec2 point = CCFarmFish::startingPoint(land.index);
    // The starting point is tested before anything is created. A fish refused here gets another
    // chance in the next frame, as followScreen still finds no figure for its land.
    auto* fish = isOnScreen(point) ? add(CCFarmFish::create(kItemPriority, land)) : nullptr;
    if (fish) {
        fish->setPosition(point);
        fish->changeFishPosition();
    }
    return fish;
}

// An animal stands among the map's figures, so that it is sorted by depth with them.
CCFarmItem* CCFarm::addAnimal(const VXGameFarmItemInfo& land)
{
    const Vec2 point = VXGameFarmConfMgr::getInstance()->getAnimalPosByIndex(land.index - 1);
    auto* figures = CCMyMap::shareMyMap()->getFigureLayer();
    // Before the map has a figure layer no animal is made; update tries again.
    auto* animal = figures && isOnScreen(point) ? figures->add(CCFarmAnimal::create(kItemPriority, land)) : nullptr;
    if (animal) {
        animal->setPosition(point);
        animal->createAnimalSpine();
    }
    return animal;
}

void CCFarm::removeFromArray(const CCFarmItem& item)
{
    // items_ comes last, because its reference may be the one that keeps the item alive, and
    // landKey still has to read from it.
    if (selected_.get() == &item)
        selected_ = nullptr;
    // The entry is erased only if it points to this very item, so that another figure on the same
    // land stays findable.
    if (const auto found = itemOfLand_.find(landKey(item)); found != itemOfLand_.end() && found->second == &item)
        itemOfLand_.erase(found);
    std::erase_if(items_, [&](const auto& held) { return held.get() == &item; });
}

void CCFarm::changeSelectItem(CCFarmItem* item)
{
    // The old selection loses its mark first, even if the same item is chosen again. Null clears
    // the selection, and land without an article is selected but gets no mark.
    if (selected_)
        selected_->hideIconDebuff();
    selected_ = item;
    if (const auto* land = item ? item->getItemInfo() : nullptr; land && land->isHasArticle())
        item->createSelect();
}

void CCFarm::createAnimalSpine(CCFarmAnimal& animal, const std::string& path)
{
    const std::string jsonName = path + ".json";
    // A skeleton loaded earlier is used at once. Otherwise the atlas is read here and the rest is
    // left to CCCommonDecode; without an atlas nothing is requested.
    if (const auto* model = findModel(jsonName))
        animal.createAnimalWithData(*model);
    else if (auto atlas = engine::SkeletonAtlas::load(path + ".atlas"))
        CCCommonDecode::shareCommonDecode()->appendSpineData(
            {jsonName, models_.holder(), {}, &animal, std::move(atlas)});
}

void CCFarm::addSpineDataToVec(CCCommonDecodeData& loaded)
{
    if (!loaded.result || !loaded.result->skeletonData)
        return;

    // Two animals of one kind may both ask before the first skeleton arrives. The second result
    // then finds the stored model and is not added again.
    const auto* model = findModel(loaded.result->fileName);
    if (!model)
        model = &VXGameFarmMgr::getInstance()->spineData().emplace_back(std::move(*loaded.result));
    auto* animal = dynamic_cast<CCFarmAnimal*>(loaded.userData.get());
    // The animal may have left its land during the loading, or another may have taken its place.
    // Only the one still registered there is given the model.
    if (animal && findExistItem({.landType = animal->landType(), .index = animal->landIndex()}) == animal)
        animal->createAnimalWithData(*model);
}

void CCFarm::update(float)
{
    fadeHiddenAnimals();
    // Walks the manager's lands and not items_, since followScreen can add to items_ on the way.
    for (const auto& land : VXGameFarmMgr::getInstance()->lands())
        followScreen(land);
}

void CCFarm::fadeHiddenAnimals()
{
    const auto& areas = VXGameFarmConfMgr::getInstance()->layout().transparentAreas;
    for (const auto& item : items_) {
        if (item->landType() != farm::kPen)
            continue;
        // Judged by the animal's position alone, so it turns see-through when that point enters an
        // area, however far its picture reaches.
        const bool hidden =
            std::ranges::any_of(areas, [&](const auto& area) { return area.contains(item->position()); });
        item->setOpacity(hidden ? kSeeThroughOpacity : 255);
    }
}

void CCFarm::followScreen(const VXGameFarmItemInfo& land)
{
    auto* item = findExistItem(land);
    if (land.landType == farm::kPlot) {
        if (item)
            item->setVisible(isOnScreen(item->position()));
    } else if (!item) {
        createFarmItem(land);
    } else if (!isOnScreen(item->position())) {
        item->removeSelf();
    }
}

void CCFarm::onRspInit(const vx::rsp_family& state)
{
    for (const auto& record : state.landinfo()) {
        const auto* land = VXGameFarmMgr::getInstance()->getFarmLandInfoByTypeIndex(record.landtype(), record.index());
        if (!land)
            continue;

        auto* item = findExistItem(*land);
        if (item)
            item->changeSelf();
        else
            item = createFarmItem(*land);
        // The flag is cleared by the first record with known land, so that later records of the
        // same answer don't move the selection. If that land has no figure, the selection becomes
        // empty.
        if (std::exchange(selectAfterRefresh_, false))
            changeSelectItem(item);
    }
}

void CCFarm::onRspBuff(const vx::rsp_family& state)
{
    // Only the selected figure is refreshed, and only if the answer carries buffs.
    if (!state.buff().empty() && selected_)
        selected_->changeBuff();
}
