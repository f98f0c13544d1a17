#pragma once

// The shape of every message schema below Classes/, as a table made at build time: the message classes are lite and
// carry no descriptors. With it a test can write any message field by field, whatever its type.

#include <span>

namespace schemas {

enum class Kind {
    Double,
    Float,
    Int64,
    UInt64,
    Int32,
    Fixed64,
    Fixed32,
    Bool,
    String,
    Message,
    Bytes,
    UInt32,
    Enum,
    SFixed32,
    SFixed64,
    SInt32,
    SInt64,
};

enum class Label { Optional, Required, Repeated };

struct Field {
    const char* name;
    int number;
    Kind kind;
    Label label;
    // For a message or an enum, its index in messages() or enums().
    int type;
};

struct Message {
    const char* typeName; // with its package, as on the wire
    std::span<const Field> fields;
};

struct Enum {
    const char* typeName;
    std::span<const int> values;
};

std::span<const Message> messages();
std::span<const Enum> enums();

} // namespace schemas
