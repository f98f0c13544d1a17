#pragma once

// What the panels of the role window share.

namespace engine {
class Node;
}

namespace role {

// "commFrame/flower.png" in the lower left corner of the panel, and again turned a quarter to the left in the lower
// right one.
void addCornerFlowers(engine::Node& panel);

} // namespace role
