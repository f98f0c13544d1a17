#pragma once

// Marks the place of a call into a class that does not exist yet. Reaching it logs one line.

#include <string_view>

void reportNotBuilt(std::string_view className);

#define NOT_BUILT(className) reportNotBuilt(className)
