#include "desktop/SeenClasses.h"

#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Selector.h"

namespace desktop {

void SeenClasses::note(const engine::Node* root)
{
    if (root)
        walk(*root);
}

void SeenClasses::walk(const engine::Node& node)
{
    // Naming a class costs a demangling, so each type is named once.
    if (types_.insert(typeid(node)).second)
        names_.insert(engine::classOf(node));
    for (const auto& child : node.children())
        walk(*child);
}

bool SeenClasses::write(const std::filesystem::path& path) const
{
    std::string text;
    for (const std::string& name : names_)
        text += name + '\n';
    return engine::files::writePath(std::filesystem::absolute(path).string(), text);
}

} // namespace desktop
