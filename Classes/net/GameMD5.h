#pragma once

// The MD5 digest of RFC 1321, for packet digests and the login key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using Md5Digest = std::array<std::uint8_t, 16>;

class GameMD5 {
public:
    static Md5Digest DigestMd5(std::span<const std::uint8_t> data);
    static Md5Digest DigestMd5(std::string_view text);

    // Every digest starts with MD5Init.
    void MD5Init();
    void MD5Update(std::span<const std::uint8_t> data);
    Md5Digest MD5Final();

private:
    static constexpr std::size_t kBlockSize = 64;

    void MD5Transform();

    std::array<std::uint32_t, 4> state_{};
    std::uint64_t length_ = 0;
    std::array<std::uint8_t, kBlockSize> block_{};
};
