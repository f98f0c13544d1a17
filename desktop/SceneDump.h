#pragma once

#include <string>

namespace desktop {

// The running scene and the engine's counters, as JSON.
std::string dumpScene();

} // namespace desktop
