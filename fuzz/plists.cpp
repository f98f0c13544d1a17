// Whatever a property list may hold, through its reader, its writer and the reader again.

#include "engine/PropertyList.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isFinite(engine::Rect rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

// Reads every text as each kind of value, as the readers of sprite sheets, emitters and settings do.
void readAll(const engine::PropertyList& value, int depth)
{
    require(depth <= 100);
    value.asInt();
    value.asBool();
    require(std::isfinite(value.asFloat()) && isFinite(value.asRect()));
    for (const auto& item : value.items())
        readAll(item, depth + 1);
    for (const auto& [key, member] : value.members()) {
        require(value.has(key) && &value[key] == &member);
        readAll(member, depth + 1);
    }
}

// Equal apart from truth values, which the writer gives as texts.
bool same(const engine::PropertyList& left, const engine::PropertyList& right)
{
    if (left.isList() != right.isList() || left.isDictionary() != right.isDictionary())
        return false;
    if (left.asText() != right.asText() || left.items().size() != right.items().size() ||
        left.members().size() != right.members().size())
        return false;
    for (std::size_t i = 0; i < left.items().size(); ++i)
        if (!same(left.items()[i], right.items()[i]))
            return false;
    for (const auto& [key, member] : left.members())
        if (!right.has(key) || !same(member, right[key]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const auto value = engine::PropertyList::parse(xml, "fuzz.plist");
    if (!value)
        return 0;
    readAll(*value, 0);

    const auto again = engine::PropertyList::parse(value->toXml(), "written.plist");
    require(again && same(*value, *again));
    return 0;
}
