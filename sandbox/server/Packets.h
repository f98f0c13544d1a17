#pragma once

// A server's side of the packet format.

#include "net/Packet.h"
#include "server/Envelope.h"

namespace sandbox {

struct ClientPacket : PacketHeader {
    Bytes bytes; // none when the header's length is impossible
};

// Takes one whole packet off the front of the stream; nothing while more bytes are needed.
std::optional<ClientPacket> cutPacket(std::string& stream);

// Nothing when the key, the digest or the framing is wrong. Only a plain packet opens without a key.
std::optional<std::vector<Envelope>> openPacket(ClientPacket packet, std::string_view key);

// Servers neither encrypt nor add a digest.
std::string plainPacket(int userId, const Envelope& message);

} // namespace sandbox
