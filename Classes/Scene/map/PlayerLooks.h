#pragma once

// What the own figure and those of the other players have in common. Each part is added to the figure's body.

#include "engine/Node.h"

struct RideLook;
struct VXRideDirectionData;

namespace looks {

inline constexpr float kMiddleX = 40; // of the body
inline constexpr float kTitleScale = 1.25f;
inline constexpr engine::Color kGameMasterColor{255, 40, 238};
inline constexpr engine::Color kRelationColor{255, 246, 0};

constexpr int frameMilliseconds(bool walking)
{
    return walking ? 90 : 200;
}

engine::Node* addShadow(engine::Node& body);
// Left of the name.
engine::Node* addCaptainMark(engine::Node& body, const engine::Node& name);
// The caller places it.
engine::Node* addFallenLabel(engine::Node& body, int tag);

// Null for an unknown mount.
const VXRideDirectionData* mountOf(int rideId, int direction);
// Adds nothing while the skeleton is loading.
void addMountSkeleton(engine::Node& body, const RideLook& look, int tag);
void addMountParticles(engine::Node& body, const RideLook& look, int tag);

} // namespace looks
