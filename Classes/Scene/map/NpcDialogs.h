#pragma once

// Which dialog an NPC opens: the plain dialogue, or the screen that its script asks for.

#include <optional>
#include <string>

namespace engine {
class Node;
}

// For the caller to add. Null when there is none, or when the screen has opened by itself.
engine::Node* createNpcDialog(int npcId, const std::optional<std::string>& script);
