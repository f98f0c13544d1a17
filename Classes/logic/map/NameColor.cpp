/*
 * Cuts the text into three hexadecimal pairs, one for each colour channel: "FF8000" gives red 255,
 * green 128 and blue 0.
 */
#include "logic/map/NameColor.h"

#include <cstdlib>
#include <string>

engine::Color parseNameColor(std::string_view digits)
{
    if (digits.size() != kNameColorLength)
        return engine::kWhite;

    const auto pairAt = [&](std::size_t start) {
        // The copy gives strtol the terminating null that a string_view lacks.
        return static_cast<int>(std::strtol(std::string(digits.substr(start, 2)).c_str(), nullptr, 16));
    };
    const int red = pairAt(0);
    const int green = pairAt(2);
    const int blue = pairAt(4);
    return red < 0 || green < 0 || blue < 0 ? engine::kWhite : engine::Color(red, green, blue);
}
