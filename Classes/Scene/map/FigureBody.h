#pragma once

// The looping body of an NPC or a monster, and the files that it comes from.

#include "engine/Sprite.h"

#include <string>
#include <vector>

struct VXGameNpcItem;

namespace figure {

using Frames = std::vector<engine::Ref<engine::SpriteFrame>>;

struct Model {
    Frames frames; // never empty
    engine::Vec2 foot;
    int headHeight = 0; // 0 when the file gives none
};

// "npc/npc_N" or "monster/monster_N".
std::string folderOf(const VXGameNpcItem& npc);

// Nothing without an anchor file or without frames.
std::optional<Model> loadNpc(const VXGameNpcItem& npc);
std::optional<Model> loadMonster(int file);

// Shows the first frame, anchored at its feet; two or more loop.
engine::Sprite* createBody(const Frames& frames, float secondsPerFrame);

} // namespace figure
