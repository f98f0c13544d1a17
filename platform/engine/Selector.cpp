/*
 * Finds nodes in a tree by tag, text, picture or class. parse splits the string into a kind and a
 * value; findAll walks the tree through collect in drawing order and reverses the result, so that
 * the topmost match comes first. find and findToTap choose from that list, the latter by asking
 * the scroll views and the touch dispatcher whether a tap would get through.
 */
#include "engine/Selector.h"

#include "engine/CharMapLabel.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

std::optional<int> parseTag(std::string_view text)
{
    int tag = 0;
    // The whole text must be a number that fits an int: "12a" stops short of the end and
    // "99999999999" overflows, so both give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tag);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(tag) : std::nullopt;
}

bool reachableAtItsCentre(const Node& node, const TouchDispatcher& touches)
{
    const Vec2 centre = node.toWorld(node.center());
    for (const Node* above = node.parent(); above; above = above->parent()) {
        if (const auto* view = dynamic_cast<const ScrollView*>(above); view && !view->showsWorldPoint(centre))
            return false;
    }
    return touches.wouldReach(node, centre);
}

} // namespace

std::optional<Selector> Selector::parse(std::string_view text)
{
    constexpr std::pair<std::string_view, Kind> kPrefixes[] = {
        {"tag:", Kind::Tag}, {"text:", Kind::Text}, {"picture:", Kind::Picture}, {"class:", Kind::Class}};

    for (const auto& [prefix, kind] : kPrefixes) {
        if (!text.starts_with(prefix))
            continue;
        const std::string_view value = text.substr(prefix.size());
        // An empty value is refused here, so a text selector cannot match nodes without text, nor
        // a picture selector nodes without a picture.
        if (!value.empty() && (kind != Kind::Tag || parseTag(value)))
            return Selector(kind, value);
    }
    return std::nullopt;
}

bool Selector::matches(const Node& node) const
{
    switch (kind_) {
    case Kind::Tag:
        return node.tag() == parseTag(value_);
    case Kind::Text:
        return textOf(node).find(value_) != std::string::npos;
    case Kind::Picture:
        return pictureOf(node) == value_;
    case Kind::Class:
        return classOf(node) == value_;
    }
    return false;
}

std::vector<Node*> Selector::findAll(Node* root) const
{
    std::vector<Node*> found;
    if (root)
        collect(*root, found);
    std::ranges::reverse(found);
    return found;
}

Node* Selector::find(Node* root) const
{
    const auto found = findAll(root);
    return found.empty() ? nullptr : found.front();
}

Node* Selector::findToTap(Node* root, const TouchDispatcher& touches) const
{
    const auto found = findAll(root);
    if (const auto reached =
            std::ranges::find_if(found, [&](const Node* node) { return reachableAtItsCentre(*node, touches); });
        reached != found.end())
        return *reached;
    return found.empty() ? nullptr : found.front();
}

// In drawing order.
void Selector::collect(Node& node, std::vector<Node*>& found) const
{
    // A hidden node takes everything below it out of the search.
    if (!node.isVisible())
        return;
    const auto children = node.children();
    // Relies on the children being sorted by z. Children at -1, 0 and 2 are visited as -1, the
    // node itself, 0, 2, which findAll turns into 2, 0, the node, -1.
    auto child = children.begin();
    for (; child != children.end() && (*child)->z() < 0; ++child)
        collect(**child, found);
    if (matches(node))
        found.push_back(&node);
    for (; child != children.end(); ++child)
        collect(**child, found);
}

std::string classOf(const Node& node)
{
    // __cxa_demangle allocates with malloc, so the result must go to free. It gives null on
    // failure, and the raw type name is used instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = demangled ? demangled.get() : typeid(node).name();
    // Looks for the last scope before any template arguments: engine::List<engine::Node> gives
    // List<engine::Node>, where a search from the very end would give Node>.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == name.npos ? name : name.substr(scope + 2);
}

std::string textOf(const Node& node)
{
    if (const auto* label = dynamic_cast<const Label*>(&node))
        return label->text();
    if (const auto* digits = dynamic_cast<const CharMapLabel*>(&node))
        return digits->text();
    return {};
}

std::string pictureOf(const Node& node)
{
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        return sprite->picture();
    if (const auto* slices = dynamic_cast<const NineSlice*>(&node))
        return slices->picture();
    return {};
}

} // namespace engine
