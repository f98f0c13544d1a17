// What the inlay panel and the gem popup share.
#pragma once

#include "gamebase/Text.h"

namespace engine {
class Node;
}
class VXGameArticlesGem;
class VXGamePlayerArticlesEquipData;

namespace inlay {

inline constexpr TextId kChooseEquipment{59};

// Null when the slot holds no equipment.
const VXGamePlayerArticlesEquipData* wornPiece(int slot);
// The units of a gem in the bag.
int bagCount(int gemId);
// Whether the piece has the stars that the gem needs; if not, a tip says so.
bool checkStars(const VXGamePlayerArticlesEquipData& piece, const VXGameArticlesGem& gem);
// Asks for a gem of the bag to be set. Does nothing once the bag holds none.
void request(int slot, int holeId, int gemId);
// Makes the node the next target of the guide that teaches inlaying, if that is up.
void offerToGuide(const engine::Node* target);

} // namespace inlay
