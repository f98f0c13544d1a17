#pragma once

// Notes the class of every node that a frame has on stage, so that a run can tell which screens it reached. Written
// at the end, one class a line, sorted.

#include <filesystem>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_set>

namespace engine {
class Node;
}

namespace desktop {

class SeenClasses {
public:
    // The running scene and all below it, hidden nodes too.
    void note(const engine::Node* root);
    bool write(const std::filesystem::path& path) const;

private:
    void walk(const engine::Node& node);

    std::unordered_set<std::type_index> types_;
    std::set<std::string> names_;
};

} // namespace desktop
