#pragma once

// A message as it travels and is stored: its type name and its bytes.

#include <google/protobuf/message_lite.h>

#include <string>

namespace sandbox {

using Message = google::protobuf::MessageLite;

template <class T>
std::string typeName()
{
    return T::default_instance().GetTypeName();
}

struct Envelope {
    std::string type;
    std::string bytes;

    static Envelope of(const Message& message) { return {message.GetTypeName(), message.SerializePartialAsString()}; }

    // Partial, because the client leaves some required fields out.
    template <class T>
    T open() const
    {
        T message;
        message.ParsePartialFromString(bytes);
        return message;
    }

    bool operator==(const Envelope&) const = default;
};

} // namespace sandbox
