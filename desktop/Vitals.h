#pragma once

// What a script can check besides the scene: the faults seen so far, and what the game holds.

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Holdings {
    int liveObjects = 0;
    int textures = 0;
    std::int64_t residentBytes = 0;
};

// Starts counting the log's lines. Once, before the game launches.
void watchLog();
// Lines that the game logged beginning with "[er]"; and scripts that could not be run or failed while they ran.
int errorLines();
int scriptErrors();

Holdings holdings();
// What the process held before the game launched, in its window if it has one.
void noteEmptyWindow();
std::int64_t emptyWindowBytes();

// The missing resources, the script errors and the requests still waiting for their answer; empty when all is well.
std::vector<std::string> faults();

} // namespace desktop
