#pragma once

// What the parts of the HUD share: the map that the player is on, and pictures from the main menu's sprite sheet.

#include "engine/MenuItem.h"
#include "engine/Sprite.h"

struct VXGameMapData;

namespace hud {

// Each also names its family, the maps whose ids begin with these digits.
inline constexpr int kPrisonMap = 110;
inline constexpr int kGangWarMap = 304;
inline constexpr int kIceMap = 306;
inline constexpr int kHomeMap = 309;
inline constexpr int kTreasureMap = 401;

int currentMapId();
// Null when the map table lacks it.
const VXGameMapData* currentMap();
bool isOnMapOf(int family);
bool isOnInstancedMap();
// Asks to enter the map at its origin. The ids are those of the owner of a private copy.
void enterMap(int mapId, int userId = -1, int playerId = -1);

// Empty when the frame is missing.
engine::Sprite* sheetSprite(std::string_view frame);
engine::MenuItemSprite* sheetButton(std::string_view normal, std::string_view selected,
                                    engine::MenuCallback onTap = {});

} // namespace hud
