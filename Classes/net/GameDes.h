#pragma once

// The DES block cipher of FIPS 46-3, in ECB mode, as the servers expect it on packet bodies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

using DesKey = std::array<std::uint8_t, 8>;

class GameDes {
public:
    static constexpr std::size_t kBlockSize = 8;

    // Both return the bytes written: the source's length rounded up to whole blocks, or 0 when `target` cannot hold
    // that many. A short last block is filled with zeros. Source and target may be the same bytes.
    static int DesEncrypt(std::span<const std::uint8_t> source, const DesKey& key, std::span<std::uint8_t> target);
    static int DesDecrypt(std::span<const std::uint8_t> source, const DesKey& key, std::span<std::uint8_t> target);
};
