#pragma once

// Makes an empty message from the type name that precedes it in a packet. It is filled before the first connection
// and only read afterwards, which is why the network thread uses it without a lock.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <google/protobuf/message_lite.h>

class GameMessagePool {
public:
    // The new pool becomes the one that getInstance returns.
    GameMessagePool();
    virtual ~GameMessagePool();
    GameMessagePool(const GameMessagePool&) = delete;
    GameMessagePool& operator=(const GameMessagePool&) = delete;

    // Null while no pool exists.
    static GameMessagePool* getInstance();

    // Registers the framework's messages.
    virtual void initPrototype();

    // The prototype is not owned; it replaces an earlier one of its type name. Null is ignored.
    void appendPrototype(const google::protobuf::MessageLite* prototype);

    // Null when the name is not registered.
    virtual std::unique_ptr<google::protobuf::MessageLite> CreateMessageLite(std::string_view typeName) const;

    bool knows(std::string_view typeName) const { return prototypes_.find(typeName) != prototypes_.end(); }
    std::size_t size() const { return prototypes_.size(); }

protected:
    template <typename... Messages>
    void append()
    {
        (appendPrototype(&Messages::default_instance()), ...);
    }

private:
    // Lets a name be looked up where it lies in the packet, without a copy.
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::unordered_map<std::string, const google::protobuf::MessageLite*, NameHash, std::equal_to<>> prototypes_;
};
