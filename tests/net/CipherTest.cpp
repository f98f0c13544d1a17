/*
 * Checks the DES and MD5 routines against known answers written as hex text. fromHex turns that
 * text into bytes and keyOf turns it into a key. The vector cases encrypt in place and then
 * decrypt the same buffer, so one vector covers both directions.
 */
#include "net/GameDes.h"
#include "net/GameMD5.h"
#include "support/Hex.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::ElementsAreArray;

namespace {

DesKey keyOf(std::string_view digits)
{
    DesKey key;
    // The copy does not check for room, so the digits must not spell more bytes than a key holds;
    // the sixteen digits used here make eight.
    std::ranges::copy(fromHex(digits), key.begin());
    return key;
}

TEST(GameDes, MatchesThePublishedVectorsBothWays)
{
    const struct {
        const char *key, *plain, *cipher;
    } vectors[] = {
        {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
        {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
        {"0000000000000000", "8000000000000000", "95f8a5e5dd31d900"}, // The same key but for its parity bits.
        {"7ca110454a1a6e57", "01a1d6d039776742", "690f5b0d9a26939b"},
        {"0123456789abcdef", "4e6f772069732074 68652074696d6520 666f7220616c6c20",
         "3fa40e8a984d4815 6a271787ab8883f9 893d51ec4b563b53"},
    };
    for (const auto& [key, plain, cipher] : vectors) {
        auto bytes = fromHex(plain);
        EXPECT_EQ(GameDes::DesEncrypt(bytes, keyOf(key), bytes), std::ssize(bytes));
        EXPECT_EQ(bytes, fromHex(cipher)) << key;
        EXPECT_EQ(GameDes::DesDecrypt(bytes, keyOf(key), bytes), std::ssize(bytes));
        EXPECT_EQ(bytes, fromHex(plain)) << key;
    }
}

// One wrong table entry slips past a few blocks, but not past a long chain. The result is OpenSSL's.
TEST(GameDes, StaysRightOverAChainOfBlocksAndKeys)
{
    DesKey block = keyOf("0123456789abcdef");
    // Each result is the next key and the next text, so an early slip spreads through the
    // remaining rounds. The key is passed as a copy because the call overwrites block.
    for (int i = 0; i < 200; ++i)
        GameDes::DesEncrypt(block, DesKey(block), block);
    EXPECT_EQ(block, keyOf("1d340ef1f6ef0876"));
}

TEST(GameDes, WritesNothingIntoAShortTarget)
{
    const std::vector<std::uint8_t> source(16, 1);
    // The first block of eight would fit into 15 bytes, so the untouched sevens show that the
    // length is checked before any writing starts.
    std::vector<std::uint8_t> target(15, 7);
    EXPECT_EQ(GameDes::DesEncrypt(source, {}, target), 0);
    EXPECT_EQ(GameDes::DesDecrypt(source, {}, target), 0);
    EXPECT_THAT(target, testing::Each(7));
}

TEST(GameMD5, MatchesThePublishedSuiteAndTheEdgesOfThePadding)
{
    // MD5 appends a marker byte and an eight-byte length and fills blocks of 64. So 55 letters
    // just fit one block (55 + 1 + 8), 56 need a second, and 64 leave a second block of padding
    // alone.
    const std::pair<std::string, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& [text, digest] : vectors)
        EXPECT_THAT(GameMD5::DigestMd5(text), ElementsAreArray(fromHex(digest))) << text;
}

} // namespace
