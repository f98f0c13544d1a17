/*
 * Cuts client packets off the front of a byte stream, opens them into envelopes, and packs a
 * single envelope for the way back. A packet is cut first and then opened with the key, which
 * changes its bytes in place.
 */
#include "server/Packets.h"

#include <algorithm>

namespace sandbox {
namespace {

ByteView bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A wrong key turns the body into noise, which now and then has the shape of entries.
bool isTypeName(std::string_view name)
{
    return name.starts_with("gm.") || name.starts_with("vx.");
}

} // namespace

std::optional<ClientPacket> cutPacket(std::string& stream)
{
    const std::optional<PacketHeader> header = readPacketHeader(bytesOf(stream));
    if (!header)
        return std::nullopt;
    // Returned at once, with no bytes and the stream untouched, since waiting for more data would
    // not mend a bad length.
    if (!header->hasValidLength())
        return ClientPacket{*header};
    if (std::ssize(stream) < header->length)
        return std::nullopt;

    ClientPacket packet{*header, Bytes(stream.begin(), stream.begin() + header->length)};
    // What follows stays for the next call: with 500 bytes and a length of 300, 200 remain.
    stream.erase(0, header->length);
    return packet;
}

std::optional<std::vector<Envelope>> openPacket(ClientPacket packet, std::string_view key)
{
    DesKey desKey{};
    // A key of any other size is accepted only for a plain packet.
    if (key.size() == desKey.size())
        std::ranges::copy(key, desKey.begin());
    else if (packet.keyMode != KeyMode::Plain)
        return std::nullopt;

    // Empty bytes are what a packet with a bad length carries, so it ends here.
    if (packet.bytes.empty() || !unsealPacket(packet.bytes, desKey))
        return std::nullopt;
    const auto entries = readPacketEntries(packet.bytes);
    if (!entries || !std::ranges::all_of(*entries, isTypeName, &PacketEntry::typeName))
        return std::nullopt;

    std::vector<Envelope> messages;
    for (const PacketEntry& entry : *entries)
        messages.push_back({std::string(entry.typeName), std::string(entry.bytes.begin(), entry.bytes.end())});
    return messages;
}

std::string plainPacket(int userId, const Envelope& message)
{
    const PacketEntry entries[] = {{message.type, bytesOf(message.bytes)}};
    // If the packet can't be written, the result is an empty string.
    const Bytes packet = writePacket({.userId = userId}, entries).value_or(Bytes());
    return {packet.begin(), packet.end()};
}

} // namespace sandbox
