#pragma once

// Turns the packets that a server sends into messages. Their bodies are taken as plain, and a digest is ignored.

#include "net/CCSocketMsgDecoder.h"
#include "net/Packet.h"

#include <functional>

// A new, empty message of a type name; null for a name that is not known. Called on the network thread.
using MessageFactory = std::function<std::unique_ptr<google::protobuf::MessageLite>(std::string_view typeName)>;

// The messages of one packet, in order.
class GameMessage : public CCSocketMsg {
public:
    GameMessage();
    ~GameMessage() override;

    // False when the packet is malformed. A message that is unknown or does not parse is only left out.
    bool parseFromBuffer(ByteView packet, const MessageFactory& createMessage);

    int getMsgCount() const { return first_ ? 1 + static_cast<int>(further_.size()) : 0; }
    const google::protobuf::MessageLite& getMsg(int index) const { return index == 0 ? *first_ : *further_[index - 1]; }

private:
    void append(std::unique_ptr<google::protobuf::MessageLite> message);

    // Nearly every packet holds one message, which so costs no list.
    std::unique_ptr<google::protobuf::MessageLite> first_;
    std::vector<std::unique_ptr<google::protobuf::MessageLite>> further_;
};

// Queues one GameMessage for each packet.
class GameMsgDecoder : public CCSocketMsgDecoder {
public:
    explicit GameMsgDecoder(MessageFactory createMessage) : createMessage_(std::move(createMessage)) {}

    Result decode(CCSocketBuffer& buffer) override;

private:
    MessageFactory createMessage_;
};
