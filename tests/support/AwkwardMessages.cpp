#include "support/AwkwardMessages.h"

#include <array>
#include <cstring>
#include <limits>

using schemas::Field;
using schemas::Kind;
using schemas::Label;

namespace {

// Past this many bytes a message takes only what it requires.
constexpr std::size_t kBudget = 256 * 1024;
constexpr int kDeepest = 6;
constexpr int kUnknownFieldNumber = 4093;

enum Wire { kVarint = 0, kFixed64 = 1, kLength = 2, kFixed32 = 5 };

void putVarint(std::string& out, std::uint64_t value)
{
    for (; value >= 0x80; value >>= 7)
        out += static_cast<char>(value | 0x80);
    out += static_cast<char>(value);
}

void putKey(std::string& out, int number, Wire wire)
{
    putVarint(out, (static_cast<std::uint64_t>(number) << 3) | wire);
}

void putFixed(std::string& out, std::uint64_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        out += static_cast<char>(value >> (8 * i));
}

void putLength(std::string& out, const std::string& bytes)
{
    putVarint(out, bytes.size());
    out += bytes;
}

Wire wireOf(Kind kind)
{
    switch (kind) {
    case Kind::Fixed64:
    case Kind::SFixed64:
    case Kind::Double:
        return kFixed64;
    case Kind::Fixed32:
    case Kind::SFixed32:
    case Kind::Float:
        return kFixed32;
    case Kind::String:
    case Kind::Bytes:
    case Kind::Message:
        return kLength;
    default:
        return kVarint;
    }
}

bool endsWithAny(std::string_view name, std::initializer_list<std::string_view> endings)
{
    for (std::string_view ending : endings) {
        if (name.ends_with(ending))
            return true;
    }
    return false;
}

std::uint64_t zigzag(std::int64_t value)
{
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// Texts that parsers, formatters, layouts and file look-ups have trouble with.
const std::array<std::string_view, 22> kTexts{
    "",
    "x",
    "0",
    "-1",
    "2147483647",
    "<font color='#ff0000'>%s%d%n{0}{}</font>",
    "%s%s%s%s%n%n",
    "{}{}{:>999999}",
    "\xff\xfe\xc3",
    "\xe6\xb5\x8b\xe8\xaf\x95",
    "\xe6\xb5",
    "1,2,3",
    "1|2|3;4_5",
    ",,||;;__::",
    "-1,-1|-1",
    "../../../../etc/passwd",
    "/etc/passwd",
    "nosuch/picture.png",
    "\n\n\t\r",
    std::string_view("a\0b", 3),
    "[color=red][/color]<<>>&&",
    "\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
};

} // namespace

AwkwardMessages::AwkwardMessages(std::uint64_t seed, OwnIds ids) : random_(seed), ids_(ids) {}

const schemas::Message* AwkwardMessages::find(std::string_view typeName)
{
    for (const schemas::Message& message : schemas::messages()) {
        if (message.typeName == typeName)
            return &message;
    }
    return nullptr;
}

sandbox::Envelope AwkwardMessages::make(std::string_view typeName, bool ownIds)
{
    const schemas::Message* found = find(typeName);
    if (!found)
        return {std::string(typeName), {}};
    return make(*found, ownIds);
}

sandbox::Envelope AwkwardMessages::make(const schemas::Message& schema, bool ownIds)
{
    useOwnIds_ = ownIds;
    // The others are read whole, however deep they go.
    mayBreak_ = chance(12);
    size_ = 0;
    return {schema.typeName, message(schema, 0)};
}

std::string AwkwardMessages::message(const schemas::Message& schema, int depth)
{
    std::string out;
    for (const Field& each : schema.fields)
        field(out, each, depth);
    // Kept aside by the parser, and seen by nobody.
    if (chance(20)) {
        putKey(out, kUnknownFieldNumber, kLength);
        putLength(out, "unknown");
    }
    return out;
}

void AwkwardMessages::field(std::string& out, const Field& field, int depth)
{
    const bool lean = size_ > kBudget || depth >= kDeepest;
    switch (field.label) {
    case Label::Required:
        // The whole message is then dropped.
        if (!mayBreak_ || !chance(20))
            value(out, field, depth);
        return;
    case Label::Optional:
        if (!lean && !chance(3))
            value(out, field, depth);
        return;
    case Label::Repeated:
        for (int count = lean ? 0 : listLength(depth); count > 0; --count)
            value(out, field, depth);
        return;
    }
}

void AwkwardMessages::value(std::string& out, const Field& field, int depth)
{
    putKey(out, field.number, wireOf(field.kind));
    const std::int64_t own = ownId(field.name);

    switch (field.kind) {
    case Kind::Int32:
        return putVarint(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(
                                  static_cast<std::int32_t>(own ? own : integer(true, false)))));
    case Kind::Int64:
        return putVarint(out, own ? own : integer(true, true));
    case Kind::UInt32:
        return putVarint(out, static_cast<std::uint32_t>(own ? own : integer(false, false)));
    case Kind::UInt64:
        return putVarint(out, own ? own : integer(false, true));
    case Kind::SInt32:
        return putVarint(out, zigzag(static_cast<std::int32_t>(own ? own : integer(true, false))));
    case Kind::SInt64:
        return putVarint(out, zigzag(static_cast<std::int64_t>(own ? own : integer(true, true))));
    case Kind::Bool:
        return putVarint(out, pick(2));
    case Kind::Enum: {
        // The parser keeps a value outside the enum aside, so that a required field counts as missing.
        const auto values = schemas::enums()[field.type].values;
        if (mayBreak_ && chance(6))
            return putVarint(out, static_cast<std::uint64_t>(
                                      static_cast<std::int64_t>(static_cast<std::int32_t>(integer(true, false)))));
        return putVarint(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(values[pick(values.size())])));
    }
    case Kind::Fixed32:
    case Kind::SFixed32:
        return putFixed(out, own ? own : integer(field.kind == Kind::SFixed32, false), 4);
    case Kind::Fixed64:
    case Kind::SFixed64:
        return putFixed(out, own ? own : integer(field.kind == Kind::SFixed64, true), 8);
    case Kind::Float: {
        const std::array<float, 6> floats{
            0, -1, 1e30F, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0.5F};
        std::uint32_t bits;
        std::memcpy(&bits, &floats[pick(floats.size())], sizeof bits);
        return putFixed(out, bits, 4);
    }
    case Kind::Double: {
        const std::array<double, 6> doubles{
            0, -1, 1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 0.5};
        std::uint64_t bits;
        std::memcpy(&bits, &doubles[pick(doubles.size())], sizeof bits);
        return putFixed(out, bits, 8);
    }
    case Kind::String: {
        const std::string chosen = text();
        size_ += chosen.size();
        return putLength(out, chosen);
    }
    case Kind::Bytes: {
        const std::string chosen = bytes(depth);
        size_ += chosen.size();
        return putLength(out, chosen);
    }
    case Kind::Message:
        // Unreadable, so the whole message is dropped.
        if (mayBreak_ && chance(10))
            return putLength(out, bytes(kDeepest));
        return putLength(out, message(schemas::messages()[field.type], depth + 1));
    }
}

int AwkwardMessages::listLength(int depth)
{
    if (depth <= 1 && chance(15))
        return depth == 0 && chance(4) ? 400 : 40;
    constexpr std::array<int, 6> lengths{0, 1, 1, 2, 3, 7};
    return lengths[pick(lengths.size())];
}

std::uint64_t AwkwardMessages::integer(bool isSigned, bool wide)
{
    const std::int64_t most =
        wide ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int32_t>::max();
    const std::int64_t least =
        wide ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int32_t>::min();
    switch (pick(10)) {
    case 0:
        return 0;
    case 1:
        return static_cast<std::uint64_t>(-1);
    case 2:
        return static_cast<std::uint64_t>(most);
    case 3:
        return static_cast<std::uint64_t>(isSigned ? least : most / 2 + 1);
    case 4:
        // An id that names nothing.
        return std::uniform_int_distribution<std::int64_t>(100000, most)(random_);
    case 5: {
        // Large, but ordinary: a count or a level that a loop may follow, a price that a sum may carry.
        constexpr std::int64_t kLarge[] = {1000000, 10000000, 100000000, 1000000000};
        return static_cast<std::uint64_t>(kLarge[pick(std::size(kLarge))]);
    }
    case 6:
        return std::uniform_int_distribution<std::int64_t>(0, 1000)(random_);
    default:
        // Small numbers name rows of the sample tables, or fall just outside them.
        return std::uniform_int_distribution<std::int64_t>(1, 12)(random_);
    }
}

std::int64_t AwkwardMessages::ownId(std::string_view fieldName) const
{
    if (!useOwnIds_)
        return 0;
    // Also the ids of a sender, a target, a member or a partner, which may be the player too.
    if (endsWithAny(fieldName, {"userid", "user_id", "usreid"}))
        return ids_.userId;
    if (endsWithAny(fieldName, {"playerid", "player_id", "palyerid"}))
        return ids_.playerId;
    return 0;
}

std::string AwkwardMessages::text()
{
    if (chance(12)) {
        const std::string_view piece = kTexts[pick(kTexts.size())];
        std::string longText;
        const std::size_t length = std::uniform_int_distribution<std::size_t>(4000, 70000)(random_);
        while (longText.size() < length)
            longText += piece.empty() ? "w" : piece;
        return longText;
    }
    if (chance(5)) {
        std::string printable(std::uniform_int_distribution<int>(1, 40)(random_), ' ');
        for (char& c : printable)
            c = static_cast<char>(std::uniform_int_distribution<int>(32, 126)(random_));
        return printable;
    }
    return std::string(kTexts[pick(kTexts.size())]);
}

std::string AwkwardMessages::bytes(int depth)
{
    switch (pick(4)) {
    case 0:
        return {};
    case 1: {
        // Some record, though rarely the one that is expected.
        if (depth < kDeepest) {
            const auto all = schemas::messages();
            return message(all[pick(all.size())], depth + 1);
        }
        [[fallthrough]];
    }
    default: {
        std::string garbage(chance(30) ? 4096 : std::uniform_int_distribution<int>(1, 64)(random_), '\0');
        for (char& c : garbage)
            c = static_cast<char>(pick(256));
        return garbage;
    }
    }
}
