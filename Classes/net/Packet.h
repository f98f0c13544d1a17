#pragma once

// The bytes of a packet, the same in both directions. Integers are little-endian.
//
//     header   int32 total length, int32 user id, uint8 message count, uint8 key mode (+ 0x80 with a digest)
//     body     per message: type name, zero byte, int32 length, message bytes; then zeros up to a multiple of 8
//     digest   optional: MD5 of the body before encryption

#include "net/GameDes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace google::protobuf {
class MessageLite;
}

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using MessageList = std::span<const google::protobuf::MessageLite* const>;

inline constexpr std::size_t kPacketHeaderSize = 10;
inline constexpr std::size_t kMaxPacketSize = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxPacketMessages = 255;

// Which key encrypts the body.
enum class KeyMode : std::uint8_t {
    Plain = 0,   // none
    Login = 1,   // derived from the account's password
    Session = 2, // handed out with the login answer
    Fixed = 3,   // shared with the registration and login server
};

struct PacketOptions {
    std::int32_t userId = 0;
    KeyMode keyMode = KeyMode::Plain;
    bool withDigest = false;
    DesKey key{};
};

struct PacketHeader {
    std::int32_t length = 0;
    std::int32_t userId = 0;
    std::uint8_t messageCount = 0;
    KeyMode keyMode = KeyMode::Plain;
    bool hasDigest = false;

    bool hasValidLength() const;
};

// One message in its serialised form. Both members view bytes that someone else owns.
struct PacketEntry {
    std::string_view typeName;
    ByteView bytes;
};

// Nothing when there are no messages or more than kMaxPacketMessages. Required fields may be unset.
std::optional<Bytes> writePacket(const PacketOptions& options, MessageList messages);
std::optional<Bytes> writePacket(const PacketOptions& options, std::span<const PacketEntry> entries);

// Nothing while `stream` is shorter than a header.
std::optional<PacketHeader> readPacketHeader(ByteView stream);

// Cuts the next entry off the front of a plain body. Nothing when it does not lie inside `rest`.
std::optional<PacketEntry> takePacketEntry(ByteView& rest);

// The entries of one whole packet with a plain body. Nothing when one of them does not lie inside the packet.
std::optional<std::vector<PacketEntry>> readPacketEntries(ByteView packet);

// A server's side of writePacket: decrypts one whole packet in place, as its header says, and checks its digest.
// The client never does this, since servers send plain bodies.
bool unsealPacket(std::span<std::uint8_t> packet, const DesKey& key);
