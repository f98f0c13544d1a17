#pragma once

// Rules about items that need nothing but plain values. GameComm gathers those from the model.

#include "gamebase/Articles.h"
#include "gamebase/Text.h"

#include <span>

namespace article {

// The type label that an id implies, and that of a pet by the kind of its monster type.
TextId typeLabel(int id);
TextId petTypeLabel(int monsterKind);

// Whether `items` find room in a bag that holds `stacks` (one per filled cell, in order) and has `freeCells`.
bool fitInBag(std::span<const articleItem> items, std::span<const articleItem> stacks, int freeCells);

struct LooseGem {
    int id = 0;
    int requiredStars = 0;
};

struct Sockets {
    int stars = 0; // of the piece
    int emptyCount = 0;
    std::vector<int> gemIds;
};

// Whether one of `gems` can be set into the piece, which takes only one gem of each kind.
bool canSetGem(std::span<const LooseGem> gems, const Sockets& piece);

} // namespace article
