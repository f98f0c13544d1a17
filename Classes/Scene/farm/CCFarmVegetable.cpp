/*
 * Shows one farm plot and answers taps on it. init() builds the base item, then a slanted ground
 * button with a sign or a plant above it. A tap runs clickItem(), which after the base handling
 * opens the seed picker for a free plot or asks to expand a closed one.
 */
#include "Scene/farm/CCFarmVegetable.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "Scene/farm/CCFarmKeeper.h"
#include "Scene/map/CCMyPlayer.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGameAudioManager.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/items/ArticleKinds.h"

#include <fmt/format.h>

namespace {
constexpr int kPickSound = 134;
}

bool CCFarmVegetable::init()
{
    if (!CCFarmItem::init())
        return false;
    const auto& land = *getItemInfo();
    if (!land.isHasArticle())
        hideIconDebuff();

    auto* ground =
        ui::button(menu(), {.skin = {land.open ? "farm/vegetable/ground_2.png" : "farm/vegetable/ground_1.png"},
                            .z = 1,
                            .sound = ui::Sound::None,
                            .onTap = [this] { clickItem(); }});
    ground->setScaleY(0.96f);
    ground->setRotation(-25);
    ground->setSkew({-36, 0});

    // The anchor is the bottom edge, so a taller picture grows upward from the same spot: 67 below
    // the ground's centre for a plant, 12 - 67 = 55 below it for the closed sign. The parent is
    // icon(), not the ground, so the ground's slant does not bend it.
    const auto plant = [&](std::string_view picture, float raise) {
        ui::sprite(icon(), picture,
                   {.at = ground->center() + ui::Vec2{-50, raise - 67}, .anchor = ui::kBottom, .z = 2});
    };
    if (!land.open)
        plant("farm/vegetable/kuojian.png", 12);
    else if (seed())
        plant(fmt::format("farm/vegetable/{}.png", seed()->getImageByStage(land.stage)), 0);
    return true;
}

void CCFarmVegetable::clickItem()
{
    CCFarmItem::clickItem();

    auto& farm = *VXGameFarmMgr::getInstance();
    const auto* land = getItemInfo();
    if (!land || farm.getisOther())
        return;
    if (land->isFree())
        raiseVegetable();
    else if (!land->open)
        farm.expandPlace(farm::kPlot);
}

void CCFarmVegetable::clickCareAndPick()
{
    VXGameAudioManager::getInstance()->playEffect(kPickSound);
    CCFarmItem::clickCareAndPick();
}

void CCFarmVegetable::raiseVegetable()
{
    CCMyPlayer::getMyPlayer()->playerStopMove(true, true);
    if (auto* layer = runningMainLayer())
        CCFarmKeeper::open(*layer, CCFarmKeeper::kNoNpc, this);
}
