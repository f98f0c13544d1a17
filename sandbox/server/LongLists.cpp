#include "server/LongLists.h"

#include "server/Schemas.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sandbox {
namespace {

using schemas::Field;
using schemas::Kind;
using schemas::Label;

enum Wire { kVarint = 0, kFixed64 = 1, kDelimited = 2, kFixed32 = 5 };

// Messages nest a few levels; a schema that holds itself would go on for ever.
constexpr int kDeepest = 12;

struct Occurrence {
    int number = 0;
    int wire = kVarint;
    std::uint64_t varint = 0;
    std::string_view payload; // of a delimited field
    std::string_view raw;     // the whole field, with its tag
};

std::optional<std::uint64_t> readVarint(std::string_view bytes, size_t& at)
{
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
    return std::nullopt;
}

void writeVarint(std::string& out, std::uint64_t value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

void writeTag(std::string& out, int number, int wire)
{
    writeVarint(out, static_cast<std::uint64_t>(number) << 3 | static_cast<std::uint64_t>(wire));
}

void writeDelimited(std::string& out, int number, std::string_view payload)
{
    writeTag(out, number, kDelimited);
    writeVarint(out, payload.size());
    out += payload;
}

// Null for bytes that are no message, or that hold groups.
std::optional<std::vector<Occurrence>> readFields(std::string_view bytes)
{
    std::vector<Occurrence> fields;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t start = at;
        const auto tag = readVarint(bytes, at);
        if (!tag || (*tag >> 3) == 0 || (*tag >> 3) > std::numeric_limits<int>::max())
            return std::nullopt;
        Occurrence field{.number = static_cast<int>(*tag >> 3), .wire = static_cast<int>(*tag & 7)};
        if (field.wire == kVarint) {
            const auto value = readVarint(bytes, at);
            if (!value)
                return std::nullopt;
            field.varint = *value;
        } else if (field.wire == kDelimited) {
            const auto size = readVarint(bytes, at);
            if (!size || *size > bytes.size() - at)
                return std::nullopt;
            field.payload = bytes.substr(at, *size);
            at += *size;
        } else if (field.wire == kFixed64 || field.wire == kFixed32) {
            const size_t size = field.wire == kFixed64 ? 8 : 4;
            if (size > bytes.size() - at)
                return std::nullopt;
            at += size;
        } else {
            return std::nullopt;
        }
        field.raw = bytes.substr(start, at - start);
        fields.push_back(field);
    }
    return fields;
}

const schemas::Message* schemaOf(std::string_view type)
{
    static const auto byName = [] {
        std::unordered_map<std::string_view, const schemas::Message*> table;
        for (const schemas::Message& message : schemas::messages())
            table.emplace(message.typeName, &message);
        return table;
    }();
    const auto found = byName.find(type);
    return found == byName.end() ? nullptr : found->second;
}

const Field* fieldOf(const schemas::Message& message, int number)
{
    const auto found = std::ranges::find(message.fields, number, &Field::number);
    return found == message.fields.end() ? nullptr : &*found;
}

bool isInteger(Kind kind)
{
    return kind == Kind::Int32 || kind == Kind::Int64 || kind == Kind::UInt32 || kind == Kind::UInt64 ||
           kind == Kind::SInt32 || kind == Kind::SInt64;
}

// Integers as the field means them, and back to the wire.

struct Range {
    std::int64_t least;
    std::int64_t most;
};

Range rangeOf(Kind kind)
{
    switch (kind) {
    case Kind::Int32:
    case Kind::SInt32:
        return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case Kind::UInt32:
        return {0, std::numeric_limits<std::uint32_t>::max()};
    case Kind::UInt64:
        return {0, std::numeric_limits<std::int64_t>::max()};
    default:
        return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    }
}

std::int64_t decode(Kind kind, std::uint64_t wire)
{
    switch (kind) {
    case Kind::SInt32:
    case Kind::SInt64:
        return static_cast<std::int64_t>(wire >> 1) ^ -static_cast<std::int64_t>(wire & 1);
    case Kind::Int32:
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(wire));
    case Kind::UInt32:
        return static_cast<std::uint32_t>(wire);
    default:
        return static_cast<std::int64_t>(wire);
    }
}

std::uint64_t encode(Kind kind, std::int64_t value)
{
    if (kind == Kind::SInt32 || kind == Kind::SInt64)
        return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    return static_cast<std::uint64_t>(value);
}

// Copy `copy` (from 1) of a value, `stride` apart from every other copy's and from every original value.
std::int64_t varied(Kind kind, std::int64_t value, std::int64_t copy, std::int64_t stride)
{
    const Range range = rangeOf(kind);
    const auto fits = [&](__int128 candidate) { return candidate >= range.least && candidate <= range.most; };
    const __int128 step = static_cast<__int128>(copy) * stride;
    if (fits(value + step))
        return static_cast<std::int64_t>(value + step);
    if (fits(value - step))
        return static_cast<std::int64_t>(value - step);
    return value;
}

std::int64_t strideOf(const std::vector<std::int64_t>& values)
{
    if (values.empty())
        return 1;
    const auto [least, most] = std::ranges::minmax(values);
    const __int128 stride = static_cast<__int128>(most) - least + 1;
    return stride > std::numeric_limits<std::int64_t>::max() / 2 ? 1 : static_cast<std::int64_t>(stride);
}

std::string variedText(std::string_view text, int copy)
{
    return std::string(text) + " " + std::to_string(copy);
}

bool contains(std::string_view name, std::string_view part)
{
    return std::search(name.begin(), name.end(), part.begin(), part.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }) != name.end();
}

bool containsAny(std::string_view name, std::initializer_list<std::string_view> parts)
{
    return std::ranges::any_of(parts, [name](std::string_view part) { return contains(name, part); });
}

// The fields that make an entry of a list an entry of its own: its ids and a name. Keys that lead to the list (a
// guild, a room, an owner) are the same in every entry, so among several entries the ids that differ are the own ones.
struct Identity {
    std::vector<const Field*> ids;   // numbers
    std::vector<const Field*> texts; // ids and names that are texts
    // No number of the entry is an id of its own: what it is may be said by a record of it, as a task of the role's
    // list is an entry of its own by the task that it holds.
    bool idsInRecords = false;
};

// The numbers that lead to a list, which its entries share.
const std::initializer_list<std::string_view> kNumberKeys = {"gang",  "guild",  "room", "team", "map",    "scene",
                                                             "owner", "server", "zone", "npc",  "leader", "master",
                                                             "user",  "type",   "kind", "item", "article"};

// The value of each entry's field, the default where it is absent.
std::vector<Occurrence> valuesOf(const std::vector<std::vector<Occurrence>>& entries, int number)
{
    std::vector<Occurrence> values;
    for (const auto& entry : entries) {
        const auto found = std::ranges::find(entry, number, &Occurrence::number);
        values.push_back(found == entry.end() ? Occurrence{.number = number} : *found);
    }
    return values;
}

bool differs(const std::vector<std::vector<Occurrence>>& entries, const Field& field)
{
    const auto values = valuesOf(entries, field.number);
    return std::ranges::any_of(values, [&](const Occurrence& value) {
        return value.varint != values.front().varint || value.payload != values.front().payload;
    });
}

// The fields that differ among the entries and name no key; else the first that names no key; else, unless
// `keysStay`, the keys that differ, or the first of all.
std::vector<const Field*> choose(const std::vector<const Field*>& candidates,
                                 const std::vector<std::vector<Occurrence>>& entries,
                                 std::initializer_list<std::string_view> keys, bool keysStay = false)
{
    const auto isKey = [&](const Field* field) { return containsAny(field->name, keys); };
    const auto varies = [&](const Field* field) { return entries.size() > 1 && differs(entries, *field); };
    std::vector<const Field*> chosen;
    std::ranges::copy_if(candidates, std::back_inserter(chosen),
                         [&](const Field* field) { return !isKey(field) && varies(field); });
    if (chosen.empty()) {
        if (const auto own = std::ranges::find_if_not(candidates, isKey); own != candidates.end())
            chosen.push_back(*own);
    }
    if (!chosen.empty() || keysStay)
        return chosen;
    std::ranges::copy_if(candidates, std::back_inserter(chosen), varies);
    if (chosen.empty() && !candidates.empty())
        chosen.push_back(candidates.front());
    return chosen;
}

Identity identityOf(const schemas::Message& schema, const std::vector<std::vector<Occurrence>>& entries)
{
    std::vector<const Field*> ids;
    std::vector<const Field*> counters;
    std::vector<const Field*> names;
    std::vector<const Field*> textIds;
    std::vector<const Field*> kinds;
    for (const Field& field : schema.fields) {
        if (field.label == Label::Repeated)
            continue;
        if (field.kind == Kind::Enum) {
            kinds.push_back(&field);
        } else if (isInteger(field.kind)) {
            // A cell or a seat is an entry of its own by its index.
            if (containsAny(field.name, {"id", "index"}))
                ids.push_back(&field);
            else if (!containsAny(field.name, {"type", "kind", "state", "status", "flag", "opt"}))
                counters.push_back(&field);
        } else if (field.kind == Kind::String && containsAny(field.name, {"id", "key"})) {
            textIds.push_back(&field);
        } else if (field.kind == Kind::String && containsAny(field.name, {"name", "title"})) {
            names.push_back(&field);
        }
    }
    const auto byNumber = [](const Field* a, const Field* b) { return a->number < b->number; };
    for (auto* list : {&ids, &counters, &names, &textIds})
        std::ranges::sort(*list, byNumber);

    // An entry whose ids all name articles (a definition, or an item that the role holds) and that differs from the
    // others in its kind is one of its own by that kind, as a worn piece is by its slot: like a cell, which is one by
    // its index, it keeps the article that it holds, so that what it names is held.
    const auto namesArticle = [](const Field* field) { return containsAny(field->name, {"article", "item"}); };
    const bool byKind =
        !ids.empty() && std::ranges::all_of(ids, namesArticle) &&
        std::ranges::any_of(kinds, [&](const Field* kind) { return entries.size() > 1 && differs(entries, *kind); });
    std::vector<const Field*> texts =
        choose(textIds, entries, {"room", "gang", "guild", "owner", "user", "item", "article"}, true);
    if (const auto chosen = choose(names, entries, {"room", "gang", "guild", "namespace"}, true); !chosen.empty())
        texts.push_back(chosen.front());
    if (byKind)
        return {.texts = std::move(texts)};

    // Among several entries an id that differs is the entry's own, the user's too (a member is a user and a role);
    // a single entry keeps its user, which may be the role's own.
    std::vector<const Field*> ownIds;
    std::ranges::copy_if(ids, std::back_inserter(ownIds), [&](const Field* field) {
        return entries.size() > 1 && contains(field->name, "user") && differs(entries, *field);
    });
    Identity identity{.ids = choose(ids, entries, kNumberKeys),
                      .idsInRecords = std::ranges::all_of(
                          ids, [](const Field* field) { return containsAny(field->name, kNumberKeys); })};
    for (const Field* field : ownIds) {
        if (std::ranges::find(identity.ids, field) == identity.ids.end())
            identity.ids.push_back(field);
    }
    if (identity.ids.empty())
        identity.ids = choose(counters, entries, {"count", "num", "level", "time", "money", "price"});
    identity.texts = std::move(texts);
    return identity;
}

class Lengthener {
public:
    explicit Lengthener(int length) : length_(length) {}

    std::string message(const schemas::Message& schema, std::string_view bytes, int depth)
    {
        const auto fields = readFields(bytes);
        if (!fields || depth > kDeepest)
            return std::string(bytes);

        // In the order in which each field first comes; a parser takes the fields in any order.
        std::vector<int> order;
        std::unordered_map<int, std::vector<Occurrence>> byNumber;
        for (const Occurrence& field : *fields) {
            auto& occurrences = byNumber[field.number];
            if (occurrences.empty())
                order.push_back(field.number);
            occurrences.push_back(field);
        }

        std::string out;
        out.reserve(bytes.size());
        for (const int number : order) {
            const auto& occurrences = byNumber[number];
            const Field* field = fieldOf(schema, number);
            if (!field)
                appendRaw(out, occurrences);
            else if (field->label == Label::Repeated)
                list(out, *field, occurrences, depth);
            else if (field->kind == Kind::Message && occurrences.back().wire == kDelimited)
                single(out, *field, occurrences, depth);
            else
                appendRaw(out, occurrences);
        }
        return out;
    }

private:
    static void appendRaw(std::string& out, const std::vector<Occurrence>& occurrences)
    {
        for (const Occurrence& field : occurrences)
            out += field.raw;
    }

    // A message field that is set more than once is the merge of its occurrences; it is made long as one.
    void single(std::string& out, const Field& field, const std::vector<Occurrence>& occurrences, int depth)
    {
        std::string merged;
        for (const Occurrence& occurrence : occurrences)
            merged += occurrence.payload;
        writeDelimited(out, field.number, message(schemas::messages()[field.type], merged, depth + 1));
    }

    void list(std::string& out, const Field& field, const std::vector<Occurrence>& occurrences, int depth)
    {
        if (field.kind == Kind::Message)
            messages(out, field, occurrences, depth);
        else if (isInteger(field.kind))
            integers(out, field, occurrences);
        else if (field.kind == Kind::String)
            texts(out, field, occurrences);
        else
            repeatRaw(out, field, occurrences);
    }

    int copiesFor(size_t count) const { return count == 0 ? 0 : std::max(0, length_ - static_cast<int>(count)); }

    void messages(std::string& out, const Field& field, const std::vector<Occurrence>& entries, int depth)
    {
        const schemas::Message& schema = schemas::messages()[field.type];
        std::vector<std::vector<Occurrence>> parsed;
        for (const Occurrence& entry : entries) {
            auto fields = readFields(entry.payload);
            if (!fields || entry.wire != kDelimited)
                return appendRaw(out, entries);
            parsed.push_back(std::move(*fields));
        }

        writeDelimited(out, field.number, message(schema, entries.front().payload, depth + 1));
        for (size_t i = 1; i < entries.size(); ++i)
            out += entries[i].raw;

        const Variation variation = variationOf(schema, parsed, depth);
        const int copies = copiesFor(entries.size());
        for (int copy = 1; copy <= copies; ++copy) {
            const size_t original = static_cast<size_t>(copy - 1) % entries.size();
            writeDelimited(out, field.number, entryCopy(parsed[original], variation, original, copy));
        }
    }

    // How the copies of the entries differ from them: in their own ids, each id's copies `stride` apart, in their own
    // texts, and, for entries whose own ids lie in a record of theirs, in that record's.
    struct Variation {
        Identity identity;
        std::vector<std::vector<std::int64_t>> ids; // each id's value in each entry
        std::vector<std::int64_t> strides;
        std::vector<const Field*> recordFields;
        std::vector<Variation> records;
    };

    static bool hasOwnIds(const Identity& identity)
    {
        return std::ranges::any_of(identity.ids, [](const Field* id) {
            return containsAny(id->name, {"id", "index"});
        });
    }

    static Variation variationOf(const schemas::Message& schema, const std::vector<std::vector<Occurrence>>& entries,
                                 int depth)
    {
        Variation variation{.identity = identityOf(schema, entries)};
        if (variation.identity.idsInRecords && depth < kDeepest)
            addRecords(variation, schema, entries, depth);
        if (!variation.records.empty())
            variation.identity.ids.clear();
        for (const Field* id : variation.identity.ids) {
            auto& values = variation.ids.emplace_back();
            for (const Occurrence& value : valuesOf(entries, id->number))
                values.push_back(decode(id->kind, value.varint));
            variation.strides.push_back(strideOf(values));
        }
        return variation;
    }

    // The records, set once in every entry, that have ids of their own.
    static void addRecords(Variation& variation, const schemas::Message& schema,
                           const std::vector<std::vector<Occurrence>>& entries, int depth)
    {
        for (const Field& field : schema.fields) {
            if (field.label == Label::Repeated || field.kind != Kind::Message)
                continue;
            std::vector<std::vector<Occurrence>> records;
            for (const auto& entry : entries) {
                const auto isRecord = [&](const Occurrence& occurrence) { return occurrence.number == field.number; };
                const auto found = std::ranges::find_if(entry, isRecord);
                if (found == entry.end() || found->wire != kDelimited || std::ranges::count_if(entry, isRecord) > 1)
                    break;
                auto fields = readFields(found->payload);
                if (!fields)
                    break;
                records.push_back(std::move(*fields));
            }
            if (records.size() != entries.size())
                continue;
            Variation record = variationOf(schemas::messages()[field.type], records, depth + 1);
            if (!hasOwnIds(record.identity))
                continue;
            variation.recordFields.push_back(&field);
            variation.records.push_back(std::move(record));
        }
    }

    // Copy `copy` of the entry `original`, whose fields are `fields`.
    static std::string entryCopy(const std::vector<Occurrence>& fields, const Variation& variation, size_t original,
                                 int copy)
    {
        const Identity& identity = variation.identity;
        std::string out;
        std::vector<bool> idsWritten(identity.ids.size());
        std::vector<int> textsWritten;
        const auto writeId = [&](size_t i) {
            const Field& id = *identity.ids[i];
            writeTag(out, id.number, kVarint);
            writeVarint(out, encode(id.kind, varied(id.kind, variation.ids[i][original], copy, variation.strides[i])));
            idsWritten[i] = true;
        };
        for (const Occurrence& field : fields) {
            const auto id = std::ranges::find(identity.ids, field.number, &Field::number);
            const auto record = std::ranges::find(variation.recordFields, field.number, &Field::number);
            if (id != identity.ids.end() && field.wire == kVarint) {
                const auto i = static_cast<size_t>(id - identity.ids.begin());
                if (!idsWritten[i])
                    writeId(i);
            } else if (std::ranges::find(identity.texts, field.number, &Field::number) != identity.texts.end() &&
                       field.wire == kDelimited) {
                if (std::ranges::find(textsWritten, field.number) == textsWritten.end())
                    writeDelimited(out, field.number, variedText(field.payload, copy));
                textsWritten.push_back(field.number);
            } else if (record != variation.recordFields.end() && field.wire == kDelimited) {
                const auto& recordVariation =
                    variation.records[static_cast<size_t>(record - variation.recordFields.begin())];
                writeDelimited(out, field.number,
                               entryCopy(readFields(field.payload).value(), recordVariation, original, copy));
            } else {
                out += field.raw;
            }
        }
        for (size_t i = 0; i < identity.ids.size(); ++i) {
            if (!idsWritten[i])
                writeId(i);
        }
        return out;
    }

    void integers(std::string& out, const Field& field, const std::vector<Occurrence>& occurrences)
    {
        std::vector<std::int64_t> values;
        bool packed = false;
        for (const Occurrence& occurrence : occurrences) {
            if (occurrence.wire == kVarint) {
                values.push_back(decode(field.kind, occurrence.varint));
                continue;
            }
            if (occurrence.wire != kDelimited)
                return repeatRaw(out, field, occurrences);
            packed = true;
            for (size_t at = 0; at < occurrence.payload.size();) {
                const auto value = readVarint(occurrence.payload, at);
                if (!value)
                    return appendRaw(out, occurrences);
                values.push_back(decode(field.kind, *value));
            }
        }
        const std::int64_t stride = strideOf(values);
        const size_t originals = values.size();
        const int copies = copiesFor(originals);
        for (int copy = 1; copy <= copies; ++copy)
            values.push_back(varied(field.kind, values[static_cast<size_t>(copy - 1) % originals], copy, stride));

        if (!packed) {
            for (const std::int64_t value : values) {
                writeTag(out, field.number, kVarint);
                writeVarint(out, encode(field.kind, value));
            }
            return;
        }
        std::string payload;
        for (const std::int64_t value : values)
            writeVarint(payload, encode(field.kind, value));
        writeDelimited(out, field.number, payload);
    }

    void texts(std::string& out, const Field& field, const std::vector<Occurrence>& occurrences)
    {
        appendRaw(out, occurrences);
        const int copies = copiesFor(occurrences.size());
        for (int copy = 1; copy <= copies; ++copy) {
            const Occurrence& original = occurrences[static_cast<size_t>(copy - 1) % occurrences.size()];
            writeDelimited(out, field.number, variedText(original.payload, copy));
        }
    }

    // Truths, enums, fractions and bytes are copied as they are; a packed run is copied whole.
    void repeatRaw(std::string& out, const Field&, const std::vector<Occurrence>& occurrences)
    {
        appendRaw(out, occurrences);
        const int copies = copiesFor(occurrences.size());
        for (int copy = 1; copy <= copies; ++copy)
            out += occurrences[static_cast<size_t>(copy - 1) % occurrences.size()].raw;
    }

    int length_;
};

} // namespace

std::string lengthenLists(std::string_view type, const std::string& bytes, int length)
{
    const schemas::Message* schema = schemaOf(type);
    if (!schema || length <= 1)
        return bytes;
    return Lengthener(length).message(*schema, bytes, 0);
}

} // namespace sandbox
