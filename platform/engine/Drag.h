#pragma once

// A finger's straight drag, as scripts and tests make it. It rests before it lifts, so nothing is flung and a list
// moves by exactly the distance dragged.

#include "engine/Geometry.h"

namespace engine {

class Drag {
public:
    Drag(Vec2 from, Vec2 to) : from_(from), to_(to) {}

    // Once a frame. True when the finger has lifted.
    bool step();

private:
    Vec2 from_;
    Vec2 to_;
    int frame_ = 0;
};

} // namespace engine
