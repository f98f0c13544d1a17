#pragma once

// What the battle stage asks of the fight scene and of its driver, in one place: the driver's place in the sequence
// being played, the effect lists, delayed sounds, the shaking background, and the HUD. Without a fight scene each
// of them does nothing, so that fighters and effects also work on a bare stage.

#include "fight/FightCommEffect.h"

#include <string>
#include <vector>

class VXGameFightObjBehavior;
class VXGameFightSeq;

namespace fightlinks {

// The behaviour of the current fight sequence that the driver plays; 0 without a driver.
int behaviourIndex();
// The fight sequence being played, when a fight sequence is what is played; else null.
VXGameFightSeq* currentFightSeq();
// A behaviour of that sequence, or null.
VXGameFightObjBehavior* behaviourOf(int index);

// The entries of "fight/effect/conf_N.txt"; empty when it is missing or lists nothing.
std::vector<FightEffectEntry> effectList(int listId, int skillId, int ownerIndex);
// Plays NAME.ogg after the delay.
void createSound(const std::string& name, int delayMs);
void shakeScene(float delaySeconds);

// The player's own fighter has died.
void enableUserSkill(bool enabled);
void updataRealTimeHp(int fighterIndex, int hp);

} // namespace fightlinks
