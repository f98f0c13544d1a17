#include "Scene/hud/AuotFightItem.h"

#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/hud/HudCommon.h"
#include "gamebase/NotBuilt.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameMapMgr.h"

namespace {

constexpr TextId kFollowersCannotPatrol{1058};

} // namespace

AuotFightItem* AuotFightItem::create()
{
    auto* item = engine::make<AuotFightItem>();
    return item->initItem() ? item : nullptr;
}

bool AuotFightItem::initItem()
{
    setSize({91, 91});
    const auto menuOf = [this](engine::MenuItem* button) {
        auto* menu = ui::menu(this, {.size = size()});
        ui::add(menu, button, {.at = ui::kCentered});
        return menu;
    };
    startMenu_ = menuOf(hud::sheetButton("gj_n.png", "gj_s.png", [this] { clickAutoFight(); }));
    cancelMenu_ = menuOf(hud::sheetButton("qx_n.png", "qx_s.png", [this] { clickCancelFight(); }));
    showRunning(false);
    return true;
}

void AuotFightItem::showRunning(bool running)
{
    startMenu_->setVisible(!running);
    cancelMenu_->setVisible(running);
}

void AuotFightItem::clickAutoFight()
{
    NOT_BUILT("CCMyMap"); // clearAutoDistance
    if (hud::isFollower())
        return ui::tip(kFollowersCannotPatrol);

    NOT_BUILT("CCMyPlayer"); // Clear the map's selected NPC, the travel target and the selected task.
    showRunning(true);
    if (isOutDoor())
        NOT_BUILT("CCMyPlayer"); // GotoTheRounds; then it patrols, with the current map as its patrol map.
    else
        gotoFinalMap();
}

void AuotFightItem::clickCancelFight()
{
    NOT_BUILT("CCMyMap"); // clearAutoDistance
    if (hud::isFollower())
        return;
    if (ownRole().isCaptain())
        NOT_BUILT("CCMyMap"); // stopTeamMove
    showRunning(false);
    NOT_BUILT("CCMyPlayer"); // playerStopMove(true, true)
}

void AuotFightItem::setCancel()
{
    NOT_BUILT("CCMyMap"); // clearAutoDistance
    showRunning(false);
}

bool AuotFightItem::isOutDoor()
{
    const auto* map = hud::currentMap();
    return map && (map->type == VXGameMapData::kOutdoor || hud::isOnMapOf(hud::kIceMap));
}

std::optional<int> AuotFightItem::getFinalMap()
{
    std::optional<int> best;
    int bestLevel = 0;
    for (const auto& [id, map] : VXGameMapMgr::getInstance()->maps()) {
        const bool suits = map.type == VXGameMapData::kOutdoor && map.suitMinLevel <= ownRole().getAttr(attr::kLevel);
        if (suits && map.suitMinLevel > bestLevel) {
            best = id;
            bestLevel = map.suitMinLevel;
        }
    }
    return best;
}

void AuotFightItem::gotoFinalMap()
{
    // MoveToAddr(the map, -1, its origin, -1); when that starts, it patrols with that map as its patrol map.
    if (getFinalMap())
        NOT_BUILT("CCMyPlayer");
}
