#pragma once

// The colour of an NPC's or a monster's name, as the server's tables write it.

#include "engine/Color.h"

#include <string_view>

inline constexpr std::size_t kNameColorLength = 6;

// From "RRGGBB". White for a text of another length, and when a pair reads as a negative number.
engine::Color parseNameColor(std::string_view digits);
