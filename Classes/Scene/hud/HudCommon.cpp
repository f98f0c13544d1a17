/*
 * Gives the HUD's parts one way to ask about the player's map, whose id is read from the map
 * screen at each call, and builds sprites and buttons from the sheet.
 */
#include "Scene/hud/HudCommon.h"

#include "gamebase/GameComm.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameMapMgr.h"

namespace hud {

int currentMapId()
{
    return screens::map().currentMapId();
}

const VXGameMapData* currentMap()
{
    return VXGameMapMgr::getInstance()->findMap(currentMapId());
}

bool isOnMapOf(int family)
{
    return GameComm::isSameMapMode(currentMapId(), family);
}

bool isOnInstancedMap()
{
    return VXGameMapMgr::getInstance()->getMapType(currentMapId()) == VXGameMapData::kDeputy;
}

void enterMap(int mapId, int userId, int playerId)
{
    // An id that the map table lacks sends no request.
    if (const auto* map = VXGameMapMgr::getInstance()->findMap(mapId))
        screens::map().presenceRoomScene(mapId, map->origin, currentMapId(), userId, playerId);
}

engine::Sprite* sheetSprite(std::string_view frame)
{
    // The empty sprite spares callers such as sheetButton() a null check.
    auto* sprite = engine::Sprite::createFromSheet(frame);
    return sprite ? sprite : engine::Sprite::create();
}

engine::MenuItemSprite* sheetButton(std::string_view normal, std::string_view selected, engine::MenuCallback onTap)
{
    return engine::MenuItemSprite::create(sheetSprite(normal), sheetSprite(selected), std::move(onTap));
}

} // namespace hud
