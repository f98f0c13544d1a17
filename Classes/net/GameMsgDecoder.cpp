/*
 * Cuts one packet at a time off the front of a connection's buffer, parses its entries into
 * protobuf messages and queues them as one GameMessage. Nothing leaves the buffer until a whole
 * packet has been parsed.
 */
#include "net/GameMsgDecoder.h"

#include "net/CCSocketBuffer.h"

#include <google/protobuf/message_lite.h>

namespace {

// The library's own check of required fields would write to stderr.
bool parse(google::protobuf::MessageLite& message, ByteView bytes)
{
    return message.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())) && message.IsInitialized();
}

} // namespace

GameMessage::GameMessage() = default;
GameMessage::~GameMessage() = default;

bool GameMessage::parseFromBuffer(ByteView packet, const MessageFactory& createMessage)
{
    const auto header = readPacketHeader(packet);
    if (!header)
        return false;

    ByteView rest = packet.subspan(kPacketHeaderSize);
    // Stops after the counted messages, so padding or a digest behind them is not looked at.
    for (int i = 0; i < header->messageCount; ++i) {
        const auto entry = takePacketEntry(rest);
        if (!entry)
            return false;
        auto message = createMessage(entry->typeName);
        // takePacketEntry has already moved past the entry, so leaving one out does not disturb
        // the next.
        if (message && parse(*message, entry->bytes))
            append(std::move(message));
    }
    return true;
}

void GameMessage::append(std::unique_ptr<google::protobuf::MessageLite> message)
{
    if (first_)
        further_.push_back(std::move(message));
    else
        first_ = std::move(message);
}

CCSocketMsgDecoder::Result GameMsgDecoder::decode(CCSocketBuffer& buffer)
{
    const auto header = readPacketHeader(buffer.bytes());
    if (!header)
        return Result::NeedMore;
    // Checked before the cast below, which would turn a negative length into a huge one that the
    // buffer could never reach.
    if (!header->hasValidLength())
        return Result::Broken;

    const auto length = static_cast<std::size_t>(header->length);
    if (buffer.length() < length)
        return Result::NeedMore;

    auto unit = std::make_unique<GameMessage>();
    if (!unit->parseFromBuffer(buffer.bytes().first(length), createMessage_))
        return Result::Broken;
    pushMsg(std::move(unit));
    buffer.erase(length);
    return Result::Decoded;
}
