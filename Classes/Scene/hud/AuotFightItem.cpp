/*
 * Switches the patrol on and off with two buttons on the same spot, of which showRunning() shows
 * one at a time. A start on a map that can be patrolled begins at once; elsewhere the player first
 * travels to the field that getFinalMap() picks. Both clicks clear the map's auto distance first,
 * and a team follower gets no further than that, apart from a tip on start.
 */
#include "Scene/hud/AuotFightItem.h"

#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/OwnTeam.h"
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
    CCMyMap::shareMyMap()->clearAutoDistance();
    if (isTeamFollower())
        return ui::tip(kFollowersCannotPatrol);

    auto* figure = CCMyPlayer::getMyPlayer();
    figure->forgetErrand();
    showRunning(true);
    if (!isOutDoor())
        return gotoFinalMap();
    figure->setAutoFightMap(hud::currentMapId());
    figure->GotoTheRounds();
}

void AuotFightItem::clickCancelFight()
{
    CCMyMap::shareMyMap()->clearAutoDistance();
    if (isTeamFollower())
        return;
    if (ownRole().isCaptain())
        CCMyMap::shareMyMap()->stopTeamMove();
    showRunning(false);
    CCMyPlayer::getMyPlayer()->playerStopMove(true, true);
}

// Changes the button and the auto distance alone; unlike clickCancelFight() it does not stop the
// figure or the team.
void AuotFightItem::setCancel()
{
    CCMyMap::shareMyMap()->clearAutoDistance();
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
    // The test below is strict, so the first of two equal fields wins and a field with
    // suitMinLevel 0 is not picked. At level 45, fields for 10, 30 and 50 give 30.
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
    const auto* field = VXGameMapMgr::getInstance()->findMap(getFinalMap().value_or(0));
    auto* figure = CCMyPlayer::getMyPlayer();
    // The patrol map is set only when MoveToAddr() returns true.
    if (field && figure->MoveToAddr(field->mapId, CCMyPlayer::kNone, field->origin, CCMyPlayer::kNone))
        figure->setAutoFightMap(field->mapId);
}
