// Whatever a server may send, through the decoder and the message registry.

#include "gamebase/VXGameMessagePool.h"
#include "net/CCSocketBuffer.h"
#include "net/GameMsgDecoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

struct FilledPool : VXGameMessagePool {
    FilledPool() { initPrototype(); }
};

// What the decoder made of a stream.
struct Outcome {
    std::vector<std::string> messages;
    std::size_t packets = 0;
    bool broken = false;

    bool operator==(const Outcome&) const = default;
};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

Outcome decodeInPieces(ByteView stream, std::size_t pieceSize)
{
    using Result = CCSocketMsgDecoder::Result;
    static const FilledPool pool;
    GameMsgDecoder decoder([](std::string_view typeName) { return pool.CreateMessageLite(typeName); });
    CCSocketBuffer buffer(16);

    Outcome outcome;
    for (std::size_t at = 0; at < stream.size() && !outcome.broken; at += pieceSize) {
        buffer.append(stream.subspan(at, std::min(pieceSize, stream.size() - at)));
        Result result;
        while ((result = decoder.decode(buffer)) == Result::Decoded)
            ++outcome.packets;
        outcome.broken = result == Result::Broken;
    }

    while (const auto unit = decoder.popMsg()) {
        const auto& packet = static_cast<const GameMessage&>(*unit);
        for (int i = 0; i < packet.getMsgCount(); ++i) {
            require(packet.getMsg(i).IsInitialized());
            outcome.messages.push_back(packet.getMsg(i).GetTypeName() + packet.getMsg(i).SerializeAsString());
        }
    }
    return outcome;
}

// The input as it stands. How it is cut must not matter.
void decodeAsStream(ByteView input)
{
    require(decodeInPieces(input, input.size()) == decodeInPieces(input, 1 + input.size() % 13));
}

// The input as a type name, a line break and message bytes, inside a sound packet: this reaches the parsers.
void decodeAsMessage(ByteView input)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const std::size_t nameLength = text.find_first_of(std::string_view("\n\0", 2));
    if (nameLength == std::string_view::npos)
        return;

    const std::array entry = {PacketEntry{text.substr(0, nameLength), input.subspan(nameLength + 1)}};
    const Bytes packet = *writePacket({}, entry);
    const Outcome outcome = decodeInPieces(packet, packet.size());
    require(outcome.packets == 1 && !outcome.broken);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    decodeAsStream({data, size});
    decodeAsMessage({data, size});
    return 0;
}
