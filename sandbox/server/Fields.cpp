/*
 * Both functions work on serialized bytes: one turns a table's content into a number, the other
 * splits a table into fields by wire tag and rebuilds it from those it must keep.
 */
#include "server/Fields.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>
#include <zlib.h>

#include <map>

namespace sandbox {
namespace {

using google::protobuf::internal::WireFormatLite;

// The lite runtime has no reflection, so fields are told apart by their tags on the wire.
using FieldBytes = std::map<std::uint32_t, std::string>;

FieldBytes splitByTag(const std::string& bytes)
{
    FieldBytes fields;
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                 static_cast<int>(bytes.size()));
    int start = 0;
    while (const std::uint32_t tag = input.ReadTag()) {
        if (!WireFormatLite::SkipField(&input, tag))
            break;
        // The span starts where the previous field ended, so it includes the tag, and repeats of a
        // field are joined in order.
        fields[tag].append(bytes, start, input.CurrentPosition() - start);
        start = input.CurrentPosition();
    }
    return fields;
}

void assemble(Message& message, const FieldBytes& fields)
{
    std::string bytes;
    for (const auto& [tag, field] : fields)
        bytes += field;
    message.ParsePartialFromString(bytes);
}

} // namespace

int contentStamp(const Message& table)
{
    constexpr unsigned kRange = 1'000'000'000;
    const std::string bytes = table.SerializePartialAsString();
    // The stamp stays within 1 to 1,000,000,000 and fits an int: a checksum of 4,294,967,295 gives
    // 294,967,296.
    return static_cast<int>(1 + crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) % kRange);
}

void dropRows(Message& table)
{
    const FieldBytes all = splitByTag(table.SerializePartialAsString());
    FieldBytes kept = all;
    for (const auto& [tag, bytes] : all) {
        if (WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED)
            continue;
        // Each length-delimited field is left out on trial and put back if the message is then
        // incomplete.
        kept.erase(tag);
        assemble(table, kept);
        if (!table.IsInitialized())
            kept[tag] = bytes;
    }
    // The last trial may lack a field that was put back after it, so the table is built once more.
    assemble(table, kept);
}

} // namespace sandbox
