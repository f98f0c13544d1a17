#pragma once

// What a role wears on the stand-in.

#include "server/features/Inventory.h"

namespace sandbox {

// The piece in a slot (0 to 10), or null. A change to its data reaches the client with Inventory::commit.
gm::ObjMyArticles* wornPiece(Session& session, const Inventory& inventory, int slot);
// Puts on the first piece of that article in the bag, as the player's own request would; false when none lies there.
bool wearFromBag(Session& session, int articleId);

} // namespace sandbox
