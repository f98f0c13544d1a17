/*
 * Turns XML property lists into trees of PropertyList values and back. Reading goes from load or
 * loadPath through parse to readValue, which calls itself by way of readList and readDictionary;
 * one bad value makes the whole document fail. Scalars stay texts, and the as... methods convert
 * them on every call. Writing walks the same tree with writeValue.
 */
#include "engine/PropertyList.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>

namespace engine {
namespace {

// Bounds the recursion on nested input: the root is at depth 0, so a value inside 64 containers is
// still read and one inside 65 makes the document fail.
constexpr int kMaxDepth = 64;

std::optional<PropertyList> readValue(pugi::xml_node node, int depth);

std::optional<PropertyList> readList(pugi::xml_node node, int depth)
{
    PropertyList::List items;
    for (const pugi::xml_node child : node.children()) {
        // An array that holds nothing but white space has a text node as its child, which must not
        // count as an item.
        if (child.type() != pugi::node_element)
            continue;
        auto item = readValue(child, depth);
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }
    return PropertyList(std::move(items));
}

std::optional<PropertyList> readDictionary(pugi::xml_node node, int depth)
{
    PropertyList::Dictionary members;
    for (const pugi::xml_node key : node.children("key")) {
        // The value is whatever directly follows its key. With nothing there, the null node has an
        // empty name, which readValue refuses, as it does a second key in a row.
        auto value = readValue(key.next_sibling(), depth);
        if (!value)
            return std::nullopt;
        // Of two equal keys the later one wins.
        members.insert_or_assign(key.child_value(), std::move(*value));
    }
    return PropertyList(std::move(members));
}

std::optional<PropertyList> readValue(pugi::xml_node node, int depth)
{
    const std::string_view kind = node.name();
    if (depth > kMaxDepth || kind.empty() || kind == "key")
        return std::nullopt;
    if (kind == "dict")
        return readDictionary(node, depth + 1);
    if (kind == "array")
        return readList(node, depth + 1);
    // These elements carry their value in their name and have no text, so the name becomes the
    // text that asBool looks at.
    if (kind == "true" || kind == "false")
        return PropertyList(std::string(kind));
    return PropertyList(std::string(node.child_value()));
}

void writeValue(pugi::xml_node parent, const PropertyList& value)
{
    if (value.isDictionary()) {
        pugi::xml_node node = parent.append_child("dict");
        for (const auto& [key, member] : value.members()) {
            node.append_child("key").text() = key.c_str();
            writeValue(node, member);
        }
    } else if (value.isList()) {
        const pugi::xml_node node = parent.append_child("array");
        for (const PropertyList& item : value.items())
            writeValue(node, item);
    } else {
        // A null value is written as an empty string too, and so comes back as a text, no longer
        // null.
        parent.append_child("string").text() = value.asText().c_str();
    }
}

// The first four numbers between braces and commas.
std::array<float, 4> numbersIn(const std::string& text)
{
    std::array<float, 4> numbers{};
    const char* at = text.c_str();
    // In "{{10,20},{30,40}}" the skipped punctuation is "{{", ",", "},{" and ",". Where no number
    // can be read, strtof stops on the spot, so that number and those after it are 0: "{10,x,30}"
    // gives 10, 0, 0, 0.
    for (float& number : numbers) {
        char* end = nullptr;
        number = std::strtof(at + std::strspn(at, "{}, "), &end);
        // strtof also accepts "inf" and "nan" and overflows to infinity; all of these read as 0.
        number = std::isfinite(number) ? number : 0;
        at = end;
    }
    return numbers;
}

} // namespace

std::optional<PropertyList> PropertyList::parse(std::string_view xml, std::string_view origin)
{
    pugi::xml_document document;
    std::optional<PropertyList> value;
    // The extra flag keeps white space that is the sole content of an element, so a string of one
    // space survives. Between elements it is still dropped, which readDictionary needs to find a
    // value next to its key.
    if (document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        value = readValue(document.child("plist").first_child(), 0);
    if (!value)
        log("{} is not a property list", origin);
    return value;
}

std::optional<PropertyList> PropertyList::load(std::string_view resourceName)
{
    const auto xml = files::read(resourceName);
    return xml ? parse(*xml, resourceName) : std::nullopt;
}

std::optional<PropertyList> PropertyList::loadPath(std::string_view path)
{
    const auto xml = files::readPath(path);
    return xml ? parse(*xml, path) : std::nullopt;
}

std::string PropertyList::toXml() const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("plist");
    root.append_attribute("version") = "1.0";
    writeValue(root, *this);

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        << "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    // The header above already holds the declaration; without the flag pugixml would write a
    // second one after it.
    document.save(xml, "    ", pugi::format_indent | pugi::format_no_declaration);
    return xml.str();
}

bool PropertyList::savePath(std::string_view path) const
{
    return files::writePath(path, toXml());
}

const PropertyList& PropertyList::operator[](std::string_view key) const
{
    // Shared by all failed lookups, so that chains such as list["a"]["b"] work when "a" is
    // missing. A member that is found is a reference into this value and must not outlive it.
    static const PropertyList nothing;
    const auto found = members_.find(key);
    return found == members_.end() ? nothing : found->second;
}

void PropertyList::set(std::string key, PropertyList value)
{
    // Any text or items held before are lost here.
    if (!isDictionary())
        *this = PropertyList(Dictionary{});
    members_.insert_or_assign(std::move(key), std::move(value));
}

int PropertyList::asInt() const
{
    return leadingInt(text_);
}

float PropertyList::asFloat() const
{
    return numbersIn(text_)[0];
}

bool PropertyList::asBool() const
{
    // The comparison is exact: "no", "0.0" and "False" all count as true.
    return !text_.empty() && text_ != "0" && text_ != "false";
}

Vec2 PropertyList::asVec2() const
{
    // A lone pair fills x and y of the rectangle and leaves its size 0, so the origin is the pair.
    return asRect().origin();
}

Size PropertyList::asSize() const
{
    const auto [width, height] = asVec2();
    return {width, height};
}

Rect PropertyList::asRect() const
{
    const auto [x, y, width, height] = numbersIn(text_);
    return {x, y, width, height};
}

} // namespace engine
