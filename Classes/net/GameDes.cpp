/*
 * Encrypts or decrypts a byte range block by block, each block on its own under the same key.
 * transformBlocks expands the key once into sixteen subkeys, then loads eight bytes into a 64-bit
 * integer, passes it through DES or DES_1 and stores the result. DES does the work in both
 * directions: DES_1 only hands it the subkeys in reverse. The bit shuffles go through permute,
 * which needs a table and the width of its input. No state is kept between calls.
 */
#include "net/GameDes.h"

#include <algorithm>

namespace {

constexpr int kRounds = 16;
constexpr int kKeyHalfBits = 28;
// The 28 low bits set, 0x0fffffff. Both key halves travel packed in one integer, the first in the
// upper 28 of its 56 bits.
constexpr std::uint64_t kKeyHalfMask = (1u << kKeyHalfBits) - 1;

using Subkeys = std::array<std::uint64_t, kRounds>;

// The tables of the standard. Bits are numbered from 1 at the most significant one.
// clang-format off
constexpr std::uint8_t kIp[] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17,  9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr std::uint8_t kIpInverse[] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41,  9, 49, 17, 57, 25};
// Picks 56 of the key's 64 bits. Bits 8, 16 and so on up to 64 do not appear, so keys that differ
// only in the lowest bit of a byte work alike.
constexpr std::uint8_t kPc1[] = {
    57, 49, 41, 33, 25, 17,  9,  1, 58, 50, 42, 34, 26, 18,
    10,  2, 59, 51, 43, 35, 27, 19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,  7, 62, 54, 46, 38, 30, 22,
    14,  6, 61, 53, 45, 37, 29, 21, 13,  5, 28, 20, 12,  4};
constexpr std::uint8_t kPc2[] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10,
    23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// Widens 32 bits to 48 by using the edge bits of each group of four twice, to match the subkey's
// width.
constexpr std::uint8_t kExpansion[] = {
    32,  1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,
     8,  9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25,
    24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32,  1};
constexpr std::uint8_t kPbox[] = {
    16, 7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2, 8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25};
constexpr int kShifts[kRounds] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr std::uint8_t kSboxes[8][4][16] = {
    {{14,  4, 13,  1,  2, 15, 11,  8,  3, 10,  6, 12,  5,  9,  0,  7},
     { 0, 15,  7,  4, 14,  2, 13,  1, 10,  6, 12, 11,  9,  5,  3,  8},
     { 4,  1, 14,  8, 13,  6,  2, 11, 15, 12,  9,  7,  3, 10,  5,  0},
     {15, 12,  8,  2,  4,  9,  1,  7,  5, 11,  3, 14, 10,  0,  6, 13}},
    {{15,  1,  8, 14,  6, 11,  3,  4,  9,  7,  2, 13, 12,  0,  5, 10},
     { 3, 13,  4,  7, 15,  2,  8, 14, 12,  0,  1, 10,  6,  9, 11,  5},
     { 0, 14,  7, 11, 10,  4, 13,  1,  5,  8, 12,  6,  9,  3,  2, 15},
     {13,  8, 10,  1,  3, 15,  4,  2, 11,  6,  7, 12,  0,  5, 14,  9}},
    {{10,  0,  9, 14,  6,  3, 15,  5,  1, 13, 12,  7, 11,  4,  2,  8},
     {13,  7,  0,  9,  3,  4,  6, 10,  2,  8,  5, 14, 12, 11, 15,  1},
     {13,  6,  4,  9,  8, 15,  3,  0, 11,  1,  2, 12,  5, 10, 14,  7},
     { 1, 10, 13,  0,  6,  9,  8,  7,  4, 15, 14,  3, 11,  5,  2, 12}},
    {{ 7, 13, 14,  3,  0,  6,  9, 10,  1,  2,  8,  5, 11, 12,  4, 15},
     {13,  8, 11,  5,  6, 15,  0,  3,  4,  7,  2, 12,  1, 10, 14,  9},
     {10,  6,  9,  0, 12, 11,  7, 13, 15,  1,  3, 14,  5,  2,  8,  4},
     { 3, 15,  0,  6, 10,  1, 13,  8,  9,  4,  5, 11, 12,  7,  2, 14}},
    {{ 2, 12,  4,  1,  7, 10, 11,  6,  8,  5,  3, 15, 13,  0, 14,  9},
     {14, 11,  2, 12,  4,  7, 13,  1,  5,  0, 15, 10,  3,  9,  8,  6},
     { 4,  2,  1, 11, 10, 13,  7,  8, 15,  9, 12,  5,  6,  3,  0, 14},
     {11,  8, 12,  7,  1, 14,  2, 13,  6, 15,  0,  9, 10,  4,  5,  3}},
    {{12,  1, 10, 15,  9,  2,  6,  8,  0, 13,  3,  4, 14,  7,  5, 11},
     {10, 15,  4,  2,  7, 12,  9,  5,  6,  1, 13, 14,  0, 11,  3,  8},
     { 9, 14, 15,  5,  2,  8, 12,  3,  7,  0,  4, 10,  1, 13, 11,  6},
     { 4,  3,  2, 12,  9,  5, 15, 10, 11, 14,  1,  7,  6,  0,  8, 13}},
    {{ 4, 11,  2, 14, 15,  0,  8, 13,  3, 12,  9,  7,  5, 10,  6,  1},
     {13,  0, 11,  7,  4,  9,  1, 10, 14,  3,  5, 12,  2, 15,  8,  6},
     { 1,  4, 11, 13, 12,  3,  7, 14, 10, 15,  6,  8,  0,  5,  9,  2},
     { 6, 11, 13,  8,  1,  4, 10,  7,  9,  5,  0, 15, 14,  2,  3, 12}},
    {{13,  2,  8,  4,  6, 15, 11,  1, 10,  9,  3, 14,  5,  0, 12,  7},
     { 1, 15, 13,  8, 10,  3,  7,  4, 12,  5,  6, 11,  0, 14,  9,  2},
     { 7, 11,  4,  1,  9, 12, 14,  2,  0,  6, 10, 13, 15,  3,  5,  8},
     { 2,  1, 14,  7,  4, 10,  8, 13, 15, 12,  9,  0,  3,  5,  6, 11}}};
// clang-format on

template <std::size_t N>
std::uint64_t permute(std::uint64_t input, int inputBits, const std::uint8_t (&table)[N])
{
    std::uint64_t output = 0;
    // Table entries count from 1 at the top, so they are turned into shifts from the bottom. The
    // first entry of kIp is 58: 64 - 58 = 6, so the bit worth 2^6 is taken first and ends up as
    // the highest of the output.
    for (const int bit : table)
        output = output << 1 | (input >> (inputBits - bit) & 1);
    return output;
}

std::uint64_t ip(std::uint64_t block)
{
    return permute(block, 64, kIp);
}

std::uint64_t ip_1(std::uint64_t block)
{
    return permute(block, 64, kIpInverse);
}

std::uint64_t pc_1(std::uint64_t key)
{
    return permute(key, 64, kPc1);
}

std::uint64_t pc_2(std::uint64_t keyHalves)
{
    return permute(keyHalves, 2 * kKeyHalfBits, kPc2);
}

std::uint64_t expansion(std::uint64_t half)
{
    return permute(half, 32, kExpansion);
}

std::uint64_t pbox(std::uint64_t half)
{
    return permute(half, 32, kPbox);
}

// Rotates each half of the key to the left.
std::uint64_t lm(std::uint64_t keyHalves, int shift)
{
    const auto rotate = [shift](std::uint64_t half) {
        // Bits pushed out at the top come back at the bottom, and the mask cuts off what went past
        // bit 27: 0x8000001 rotated by 1 gives 0x10000003, masked to 0x0000003.
        return (half << shift | half >> (kKeyHalfBits - shift)) & kKeyHalfMask;
    };
    return rotate(keyHalves >> kKeyHalfBits) << kKeyHalfBits | rotate(keyHalves & kKeyHalfMask);
}

std::uint64_t sbox(std::uint64_t groups)
{
    std::uint64_t output = 0;
    for (int box = 0; box < 8; ++box) {
        // Each box turns six bits into four: the outer two choose the row, the inner four the
        // column. For the group 100101 in box 0 the row is 3 and the column 2, which gives 8.
        const auto group = groups >> (42 - 6 * box) & 0x3f;
        const auto row = (group >> 4 & 2) | (group & 1);
        const auto column = group >> 1 & 0xf;
        output = output << 4 | kSboxes[box][row][column];
    }
    return output;
}

std::uint64_t loadBlock(std::span<const std::uint8_t> bytes)
{
    std::uint64_t block = 0;
    // The first byte becomes the highest, and bytes past the end count as zero: 01 02 03 loads as
    // 0x0102030000000000.
    for (std::size_t i = 0; i < GameDes::kBlockSize; ++i)
        block = block << 8 | (i < bytes.size() ? bytes[i] : 0);
    return block;
}

void storeBlock(std::span<std::uint8_t> bytes, std::uint64_t block)
{
    for (std::size_t i = 0; i < GameDes::kBlockSize; ++i)
        bytes[i] = static_cast<std::uint8_t>(block >> (56 - 8 * i));
}

Subkeys scheduleKeys(const DesKey& key)
{
    Subkeys subkeys;
    auto keyHalves = pc_1(loadBlock(key));
    for (int round = 0; round < kRounds; ++round) {
        // The rotation builds on the previous round's, so the subkeys have to be made in order.
        keyHalves = lm(keyHalves, kShifts[round]);
        subkeys[round] = pc_2(keyHalves);
    }
    return subkeys;
}

std::uint64_t DES(std::uint64_t block, const Subkeys& subkeys)
{
    block = ip(block);
    std::uint64_t left = block >> 32;
    std::uint64_t right = block & 0xffffffff;
    for (const auto subkey : subkeys) {
        // Only left changes, by an XOR with a value made from right and the subkey. The same XOR
        // again takes it back, so decryption needs no inverse of sbox.
        left ^= pbox(sbox(expansion(right) ^ subkey));
        std::swap(left, right);
    }
    // The loop also swaps after the last round. Joining the halves in the opposite order undoes
    // that, which lets the same function decrypt with reversed subkeys.
    return ip_1(right << 32 | left);
}

std::uint64_t DES_1(std::uint64_t block, const Subkeys& subkeys)
{
    Subkeys reversed;
    std::ranges::reverse_copy(subkeys, reversed.begin());
    return DES(block, reversed);
}

int transformBlocks(std::span<const std::uint8_t> source, const DesKey& key, std::span<std::uint8_t> target,
                    std::uint64_t (*transform)(std::uint64_t, const Subkeys&))
{
    // Rounds up to whole blocks: 13 bytes give 20 / 8 * 8 = 16, 16 stay 16, and none give 0.
    const std::size_t length = (source.size() + GameDes::kBlockSize - 1) / GameDes::kBlockSize * GameDes::kBlockSize;
    if (target.size() < length)
        return 0;

    const Subkeys subkeys = scheduleKeys(key);
    // A block is loaded whole before its result is stored, which is what lets source and target be
    // the same bytes.
    for (std::size_t at = 0; at < length; at += GameDes::kBlockSize)
        storeBlock(target.subspan(at), transform(loadBlock(source.subspan(at)), subkeys));
    return static_cast<int>(length);
}

} // namespace

int GameDes::DesEncrypt(std::span<const std::uint8_t> source, const DesKey& key, std::span<std::uint8_t> target)
{
    return transformBlocks(source, key, target, DES);
}

int GameDes::DesDecrypt(std::span<const std::uint8_t> source, const DesKey& key, std::span<std::uint8_t> target)
{
    // The count includes any zeros that filled the last block on encryption, so the caller has to
    // know the real length from elsewhere.
    return transformBlocks(source, key, target, DES_1);
}
