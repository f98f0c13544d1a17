#pragma once

// Bytes written out as hexadecimal digits. Blanks only group them for the reader.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::uint8_t> fromHex(std::string_view text)
{
    std::string digits(text);
    std::erase(digits, ' ');

    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < digits.size(); at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(at, 2), nullptr, 16)));
    return bytes;
}
