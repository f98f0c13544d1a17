#pragma once

// Which dialog an NPC opens: the plain dialogue, or the screen that its script asks for.

#include "ControlExt/ui/Place.h"

#include <optional>
#include <string>

// Where an NPC's dialog lies: on the map's parent, one at a time.
ui::Placement npcDialogSlot();

// Opens it in that slot of `host`. A host of null runs the NPC's script and shows nothing.
void openNpcDialog(ui::Parent host, int npcId, const std::optional<std::string>& script);
