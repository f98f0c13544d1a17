/*
 * Computes a 16-byte digest of bytes that may be fed in several pieces. MD5Update collects them in
 * a 64-byte block, and MD5Transform mixes each full block into the four state words. MD5Final
 * pads, appends the length in bits and writes the state out. length_ is both the total so far and,
 * modulo 64, the place of the next byte.
 */
#include "net/GameMD5.h"

#include "net/LittleEndian.h"

#include <bit>

namespace {

constexpr std::array<std::uint32_t, 4> kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// The integer part of 2^32 * |sin(step + 1)|.
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

struct Mix {
    std::uint32_t value;
    int wordIndex;
};

// Each round of 16 steps has its own function of three state words, and its own order of the block's words.
Mix mixFor(int step, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    switch (step / 16) {
    case 0:
        return {(b & c) | (~b & d), step};
    case 1:
        // The order wraps within the block's 16 words: step 17 reads word 86 % 16 = 6.
        return {(b & d) | (c & ~d), (5 * step + 1) % 16};
    case 2:
        return {b ^ c ^ d, (3 * step + 5) % 16};
    default:
        return {c ^ (b | ~d), 7 * step % 16};
    }
}

} // namespace

Md5Digest GameMD5::DigestMd5(std::span<const std::uint8_t> data)
{
    GameMD5 md5;
    md5.MD5Init();
    md5.MD5Update(data);
    return md5.MD5Final();
}

Md5Digest GameMD5::DigestMd5(std::string_view text)
{
    return DigestMd5(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void GameMD5::MD5Init()
{
    state_ = kInitialState;
    length_ = 0;
}

void GameMD5::MD5Update(std::span<const std::uint8_t> data)
{
    for (const std::uint8_t byte : data) {
        block_[length_++ % kBlockSize] = byte;
        // A full block is mixed in at once, so between calls block_ holds at most 63 pending
        // bytes.
        if (length_ % kBlockSize == 0)
            MD5Transform();
    }
}

Md5Digest GameMD5::MD5Final()
{
    std::array<std::uint8_t, 8> bitLength;
    // Taken before the padding, because MD5Update counts that into length_ too.
    storeLittleEndian32(&bitLength[0], static_cast<std::uint32_t>(length_ * 8));
    storeLittleEndian32(&bitLength[4], static_cast<std::uint32_t>(length_ * 8 >> 32));

    // A one bit, then zeros until just the length fits into the last block.
    static constexpr std::array<std::uint8_t, kBlockSize> kPadding = {0x80};
    // After 3 bytes of data, 64 - 11 = 53 bytes of padding lead to 56, and the length fills the
    // block. After 56 bytes a whole 64 are added, since the one bit needs at least one byte.
    MD5Update(std::span(kPadding).first(kBlockSize - (length_ + bitLength.size()) % kBlockSize));
    MD5Update(bitLength);

    Md5Digest digest;
    for (std::size_t word = 0; word < state_.size(); ++word)
        storeLittleEndian32(&digest[4 * word], state_[word]);
    state_[0] = 0;
    return digest;
}

void GameMD5::MD5Transform()
{
    auto [a, b, c, d] = state_;
    for (int step = 0; step < 64; ++step) {
        const Mix mix = mixFor(step, b, c, d);
        const std::uint32_t sum = a + mix.value + kSines[step] + loadLittleEndian32(&block_[4 * mix.wordIndex]);
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kRotations[step / 16][step % 4]);
    }
    // The mixed words are added to the state that the block began with, and the sums wrap at 2^32.
    state_ = {state_[0] + a, state_[1] + b, state_[2] + c, state_[3] + d};
}
