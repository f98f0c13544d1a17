#pragma once

// Names nodes by what they are or show, for scripts and tests: "tag:N", "text:SUBSTRING", "picture:PATH" or
// "class:NAME".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class TouchDispatcher;

class Selector {
public:
    static std::optional<Selector> parse(std::string_view text);

    bool matches(const Node& node) const;
    // The visible matches among `root` and all below it, the one drawn last first. A null root has none.
    std::vector<Node*> findAll(Node* root) const;
    Node* find(Node* root) const;
    // What a tap should aim at: of the matches, the topmost that a touch at its centre would reach (by
    // `touches.wouldReach`, and inside the views of the scroll views around it); the topmost match when none would.
    Node* findToTap(Node* root, const TouchDispatcher& touches) const;

private:
    enum class Kind { Tag, Text, Picture, Class };

    Selector(Kind kind, std::string_view value) : kind_(kind), value_(value) {}
    void collect(Node& node, std::vector<Node*>& found) const;

    Kind kind_;
    std::string value_;
};

// Without namespaces.
std::string classOf(const Node& node);
// Empty for a node that draws no text, or no picture, itself.
std::string textOf(const Node& node);
std::string pictureOf(const Node& node);

} // namespace engine
