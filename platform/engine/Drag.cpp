#include "engine/Drag.h"

#include "engine/Director.h"

namespace engine {
namespace {

constexpr int kFinger = 0;
// Few enough that one step of an ordinary drag passes the 15 points at which lists give up a tap.
constexpr int kMovingFrames = 4;
constexpr int kRestingFrames = 8;

} // namespace

bool Drag::step()
{
    TouchDispatcher& touches = director().touches();
    const int frame = frame_++;
    if (frame == 0)
        touches.began(kFinger, from_);
    else if (frame <= kMovingFrames)
        touches.moved(kFinger, mix(from_, to_, static_cast<float>(frame) / kMovingFrames));

    if (frame < kMovingFrames + kRestingFrames)
        return false;
    touches.ended(kFinger, to_);
    return true;
}

} // namespace engine
