/*
 * Pins the packet format byte by byte for the writer, the unsealing and the stream decoder. A
 * packet is a ten-byte header (total length, a number from the options, message count, mode byte),
 * then the entries, then an optional 16-byte digest. An entry is a zero-terminated name, a
 * four-byte length and the message; the numbers are little-endian. The decoder reads from a buffer
 * that keeps unfinished bytes from one call to the next.
 */
#include "net/Packet.h"

#include "net/CCSocketBuffer.h"
#include "net/GameMsgDecoder.h"
#include "proto/msg_heart.pb.h"
#include "support/Hex.h"

#include <gmock/gmock.h>

using google::protobuf::MessageLite;
using testing::ElementsAre;
using Result = CCSocketMsgDecoder::Result;

namespace {

constexpr DesKey kKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
const std::string kHeartName = "76782e7265715f686561727400";
// The entry takes 13 + 4 + 4 = 21 bytes, and three zeros pad it to 24, a multiple of the DES
// block, in plain mode too.
const std::string kPlainBody = kHeartName + "04000000 08011002 000000";
const std::string kCipherBody = "2f8083321c0b217d 2c39ea0251c1c1ef b487d3071f5dd0f5";
// The same digest follows the plain and the enciphered body, so it depends on the content before
// sealing.
const std::string kDigest = "508540564b28af24125ffdf225cd7729";

vx::req_heart heart()
{
    vx::req_heart message;
    message.set_userid(1);
    message.set_playerid(2);
    return message;
}

std::optional<Bytes> packetOf(const PacketOptions& options, const MessageLite& message, std::size_t copies = 1)
{
    return writePacket(options, std::vector(copies, &message));
}

TEST(Packet, MatchesTheWrittenOutBytesInEveryKeyMode)
{
    // The last header byte is the key mode plus 0x80 for a digest, so Session with a digest gives
    // 0x82. The digest also adds 16 to the total: 0x22 becomes 0x32.
    const struct {
        KeyMode mode;
        bool withDigest;
        std::string bytes;
    } cases[] = {
        {KeyMode::Plain, false, "22000000 04030201 01 00" + kPlainBody},
        {KeyMode::Plain, true, "32000000 04030201 01 80" + kPlainBody + kDigest},
        {KeyMode::Login, false, "22000000 04030201 01 01" + kCipherBody},
        {KeyMode::Session, false, "22000000 04030201 01 02" + kCipherBody},
        {KeyMode::Session, true, "32000000 04030201 01 82" + kCipherBody + kDigest},
        {KeyMode::Fixed, true, "32000000 04030201 01 83" + kCipherBody + kDigest},
    };
    for (const auto& [mode, withDigest, bytes] : cases)
        EXPECT_EQ(packetOf({0x01020304, mode, withDigest, kKey}, heart()), fromHex(bytes));
}

TEST(Packet, CarriesAMessageThatLacksARequiredFieldAndPadsOnlyWhenNeeded)
{
    vx::req_heart partial;
    partial.set_userid(1);
    EXPECT_EQ(packetOf({}, partial), fromHex("22000000 00000000 01 00" + kHeartName + "02000000 0801 0000000000"));

    // Four bytes of name and four of length fill one block of eight, so no padding follows and the
    // total is 18.
    const std::array entry = {PacketEntry{"a.b", {}}};
    EXPECT_EQ(writePacket({}, entry), fromHex("12000000 00000000 01 00 612e6200 00000000"));
}

TEST(Packet, HoldsOneTo255Messages)
{
    // The count travels in a single byte, which sets the upper limit.
    EXPECT_FALSE(packetOf({}, heart(), 0));
    EXPECT_EQ(readPacketEntries(*packetOf({}, heart(), 255))->size(), 255u);
    EXPECT_FALSE(packetOf({}, heart(), 256));
}

TEST(Packet, UnsealsOnlyWithTheRightKey)
{
    const Bytes sealed = fromHex("32000000 00000000 01 83" + kCipherBody + kDigest);
    Bytes packet = sealed;
    EXPECT_TRUE(unsealPacket(packet, kKey));
    EXPECT_EQ(packet, fromHex("32000000 00000000 01 83" + kPlainBody + kDigest));

    // unsealPacket rewrites its argument, so the wrong key has to start from a fresh copy.
    packet = sealed;
    EXPECT_FALSE(unsealPacket(packet, DesKey{}));
    packet.resize(25);
    EXPECT_FALSE(unsealPacket(packet, kKey));
}

class PacketDecoder : public testing::Test {
protected:
    Result feed(const std::string& hex)
    {
        buffer_.append(fromHex(hex));
        return decoder_.decode(buffer_);
    }

    std::vector<int> userIdsOfNextPacket()
    {
        const auto unit = decoder_.popMsg();
        const auto& packet = dynamic_cast<const GameMessage&>(*unit);
        std::vector<int> ids;
        for (int i = 0; i < packet.getMsgCount(); ++i)
            ids.push_back(dynamic_cast<const vx::req_heart&>(packet.getMsg(i)).userid());
        return ids;
    }

    CCSocketBuffer buffer_{16};
    GameMsgDecoder decoder_{
        [](std::string_view name) { return name == "vx.req_heart" ? std::make_unique<vx::req_heart>() : nullptr; }};
};

TEST_F(PacketDecoder, LosesOnlyTheMessagesThatAreUnknownOrDoNotParse)
{
    const std::string first = kHeartName + "04000000 08011002";
    const std::string unknown = "612e6200 01000000 ff";
    // A lone ff is a number that breaks off, and the entry after it lacks the required player id.
    // Their lengths are right, so the decoder can still step over them to the last entry.
    const std::string garbled = kHeartName + "01000000 ff";
    const std::string incomplete = kHeartName + "02000000 0805";
    const std::string last = kHeartName + "04000000 08091002";
    EXPECT_EQ(feed("62000000 00000000 05 00" + first + unknown + garbled + incomplete + last), Result::Decoded);
    EXPECT_THAT(userIdsOfNextPacket(), ElementsAre(1, 9));

    EXPECT_EQ(feed("13000000 00000000 01 00" + unknown), Result::Decoded);
    EXPECT_THAT(userIdsOfNextPacket(), ElementsAre());
}

TEST_F(PacketDecoder, WaitsForAWholePacketAndTakesItAsPlainWhateverItsHeaderSays)
{
    // Nine bytes are one short of a header. The third piece ends the packet with a digest of ff
    // bytes, which is not checked, and leaves the header of a second packet in the buffer.
    EXPECT_EQ(feed("32000000 00000000 01"), Result::NeedMore);
    EXPECT_EQ(feed("82" + kPlainBody), Result::NeedMore);
    EXPECT_EQ(feed(std::string(32, 'f') + "00000001 00000000 01 00"), Result::Decoded);
    EXPECT_THAT(userIdsOfNextPacket(), ElementsAre(1));
    EXPECT_EQ(feed(""), Result::NeedMore) << "exactly 16 MiB is allowed";
}

TEST_F(PacketDecoder, GivesUpOnAPacketThatBreaksTheLimits)
{
    // Where the buffer holds more than the packet, the total still sets the limit. In "bytes past
    // the end" a total of 19 leaves one byte for a message that claims two, although another byte
    // lies behind it.
    const std::pair<const char*, std::string> cases[] = {
        {"shorter than its header", "09000000 00000000 00 00"},
        {"negative total", "ffffffff 00000000 00 00"},
        {"over 16 MiB", "01000001 00000000 01 00"},
        {"name ends in the next packet", "0d000000 00000000 01 00 612e62 00 00000000"},
        {"length cut off", "11000000 00000000 01 00 612e6200 000000 00"},
        {"negative length", "12000000 00000000 01 00 612e6200 ffffffff"},
        {"bytes past the end", "13000000 00000000 01 00 612e6200 02000000 00 00"},
        {"fewer entries than counted", "22000000 00000000 02 00" + kPlainBody},
    };
    for (const auto& [fault, bytes] : cases) {
        EXPECT_EQ(feed(bytes), Result::Broken) << fault;
        EXPECT_EQ(decoder_.size(), 0u) << fault;
        // The cases share the buffer, so what is left of the broken packet has to go before the
        // next one.
        buffer_.erase(buffer_.length());
    }
}

} // namespace
