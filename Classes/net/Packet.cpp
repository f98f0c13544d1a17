/*
 * Builds and takes apart packets: a header, then entries of a zero-terminated type name, a 4-byte
 * length and the message bytes, then an optional digest. Writing appends the entries, seals the
 * body by padding, digest and encryption, and fills in the header last. For reading, unsealPacket
 * decrypts in place and checks the digest, after which readPacketEntries or repeated
 * takePacketEntry calls walk the entries. Entries that are read are views into the packet's bytes,
 * so those bytes must outlive them.
 */
#include "net/Packet.h"

#include "net/GameMD5.h"
#include "net/LittleEndian.h"

#include <google/protobuf/message_lite.h>

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kLengthOffset = 0;
constexpr std::size_t kUserIdOffset = 4;
constexpr std::size_t kCountOffset = 8;
constexpr std::size_t kModeOffset = 9;
constexpr std::uint8_t kDigestFlag = 0x80;
constexpr std::size_t kDigestSize = std::tuple_size_v<Md5Digest>;
constexpr std::size_t kEntryLengthSize = 4;
constexpr std::size_t kInitialCapacity = 10240;

// Appends an entry whose message bytes are all zero, and returns where they start.
std::uint8_t* reserveEntry(Bytes& packet, std::string_view typeName, std::size_t length)
{
    packet.insert(packet.end(), typeName.begin(), typeName.end());
    packet.push_back(0);

    const std::size_t lengthOffset = packet.size();
    packet.resize(lengthOffset + kEntryLengthSize + length);
    storeLittleEndian32(&packet[lengthOffset], static_cast<std::uint32_t>(length));
    // Good only until the packet grows again, so the callers fill the bytes at once.
    return packet.data() + lengthOffset + kEntryLengthSize;
}

void appendEntry(Bytes& packet, const PacketEntry& entry)
{
    std::ranges::copy(entry.bytes, reserveEntry(packet, entry.typeName, entry.bytes.size()));
}

// Unlike the usual calls, this one does not insist on required fields: some requests are sent without them.
void appendEntry(Bytes& packet, const google::protobuf::MessageLite* message)
{
    // ByteSizeLong also stores the sizes that the serializer relies on. As part of an argument it
    // runs first, and the message must not change in between.
    message->SerializeWithCachedSizesToArray(reserveEntry(packet, message->GetTypeName(), message->ByteSizeLong()));
}

void sealBody(Bytes& packet, const PacketOptions& options)
{
    // The cipher works on whole blocks, counted without the header: a body of 13 bytes gets 3
    // zeros, one of 16 none. Plain bodies are padded too.
    while ((packet.size() - kPacketHeaderSize) % GameDes::kBlockSize != 0)
        packet.push_back(0);

    const auto body = std::span(packet).subspan(kPacketHeaderSize);
    // The digest covers the padded plain body, so it is taken before encryption. It is appended
    // afterwards and stays unencrypted. Growing the packet may move its bytes, so body must not be
    // used after that.
    const auto digest = options.withDigest ? std::optional(GameMD5::DigestMd5(body)) : std::nullopt;
    if (options.keyMode != KeyMode::Plain)
        GameDes::DesEncrypt(body, options.key, body);
    if (digest)
        packet.insert(packet.end(), digest->begin(), digest->end());
}

void writeHeader(Bytes& packet, const PacketOptions& options, std::size_t messageCount)
{
    storeLittleEndian32(&packet[kLengthOffset], static_cast<std::uint32_t>(packet.size()));
    storeLittleEndian32(&packet[kUserIdOffset], static_cast<std::uint32_t>(options.userId));
    packet[kCountOffset] = static_cast<std::uint8_t>(messageCount);
    packet[kModeOffset] = static_cast<std::uint8_t>(options.keyMode) | (options.withDigest ? kDigestFlag : 0);
}

template <class Entry>
std::optional<Bytes> writeEntries(const PacketOptions& options, std::span<Entry> entries)
{
    if (entries.empty() || entries.size() > kMaxPacketMessages)
        return std::nullopt;

    Bytes packet;
    packet.reserve(kInitialCapacity);
    // Holds the header's place, so that the body starts at its final offset. The total length is
    // known only once the body is sealed.
    packet.resize(kPacketHeaderSize);
    for (const auto& entry : entries)
        appendEntry(packet, entry);
    sealBody(packet, options);
    writeHeader(packet, options, entries.size());
    return packet;
}

} // namespace

bool PacketHeader::hasValidLength() const
{
    // These compare by value across signed and unsigned, so a negative length fails instead of
    // turning huge.
    return std::cmp_greater_equal(length, kPacketHeaderSize) && std::cmp_less_equal(length, kMaxPacketSize);
}

std::optional<Bytes> writePacket(const PacketOptions& options, MessageList messages)
{
    return writeEntries(options, messages);
}

std::optional<Bytes> writePacket(const PacketOptions& options, std::span<const PacketEntry> entries)
{
    return writeEntries(options, entries);
}

std::optional<PacketHeader> readPacketHeader(ByteView stream)
{
    if (stream.size() < kPacketHeaderSize)
        return std::nullopt;

    return PacketHeader{.length = static_cast<std::int32_t>(loadLittleEndian32(&stream[kLengthOffset])),
                        .userId = static_cast<std::int32_t>(loadLittleEndian32(&stream[kUserIdOffset])),
                        .messageCount = stream[kCountOffset],
                        .keyMode = static_cast<KeyMode>(stream[kModeOffset] & ~kDigestFlag),
                        .hasDigest = (stream[kModeOffset] & kDigestFlag) != 0};
}

std::optional<PacketEntry> takePacketEntry(ByteView& rest)
{
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    const std::size_t nameLength = text.find('\0');
    if (nameLength == std::string_view::npos || rest.size() - nameLength - 1 < kEntryLengthSize)
        return std::nullopt;

    // Read as unsigned, a negative length is one that does not fit.
    const std::size_t length = loadLittleEndian32(&rest[nameLength + 1]);
    rest = rest.subspan(nameLength + 1 + kEntryLengthSize);
    // The rest has already moved past the length field, so after a failure here it no longer
    // starts at an entry, and the callers give up on the packet.
    if (length > rest.size())
        return std::nullopt;

    const PacketEntry entry{text.substr(0, nameLength), rest.first(length)};
    rest = rest.subspan(length);
    return entry;
}

std::optional<std::vector<PacketEntry>> readPacketEntries(ByteView packet)
{
    const auto header = readPacketHeader(packet);
    if (!header)
        return std::nullopt;

    std::vector<PacketEntry> entries;
    entries.reserve(header->messageCount);
    ByteView rest = packet.subspan(kPacketHeaderSize);
    while (entries.size() < header->messageCount) {
        const auto entry = takePacketEntry(rest);
        if (!entry)
            return std::nullopt;
        entries.push_back(*entry);
    }
    return entries;
}

bool unsealPacket(std::span<std::uint8_t> packet, const DesKey& key)
{
    const auto header = readPacketHeader(packet);
    const std::size_t digestSize = header && header->hasDigest ? kDigestSize : 0;
    if (!header || packet.size() < kPacketHeaderSize + digestSize)
        return false;

    const auto body = packet.subspan(kPacketHeaderSize, packet.size() - kPacketHeaderSize - digestSize);
    if (body.size() % GameDes::kBlockSize != 0)
        return false;
    // The mode byte stays as it is, so a second call would decrypt the body again. A digest
    // mismatch also leaves the body decrypted.
    if (header->keyMode != KeyMode::Plain)
        GameDes::DesDecrypt(body, key, body);
    // The digest is taken from the end of the span, not found through the header's length, so the
    // span must be exactly one packet.
    return !header->hasDigest || std::ranges::equal(GameMD5::DigestMd5(body), packet.last(kDigestSize));
}
