/*
 * Keeps protobuf messages by name and type, filling each on first use from its origin and then
 * from saved bytes if there are any. Changes are found by serializing each open message and
 * comparing it with its original bytes. The free functions read the world's tables from a folder
 * beside the executable.
 */
#include "server/Tables.h"

#include <filesystem>
#include <fstream>

namespace sandbox {

Message& Tables::find(const std::string& name, const Message& prototype)
{
    const std::string type = prototype.GetTypeName();
    Table& table = open_[{name, type}];
    if (table.message)
        return *table.message;

    table.message.reset(prototype.New());
    table.message->ParsePartialFromString(origin_(name, type));
    // Serialized again rather than kept as the origin gave it, so that changes() compares output
    // of the same serializer. It is taken before the saved bytes go in, so a restored table still
    // counts as changed.
    table.original = table.message->SerializePartialAsString();
    if (const auto saved = restored_.find(name); saved != restored_.end() && saved->second.type == type) {
        table.message->ParsePartialFromString(saved->second.bytes);
        // From here the open message speaks for this name; a table put back to its original must
        // not be reported from the old save.
        restored_.erase(saved);
    }
    return *table.message;
}

Tables::Changes Tables::changes() const
{
    // Starts from the saved tables that have not been opened yet, so saving again does not lose
    // them.
    Changes changes = restored_;
    for (const auto& [key, table] : open_) {
        Envelope now = Envelope::of(*table.message);
        if (now.bytes != table.original)
            changes[key.first] = std::move(now);
    }
    return changes;
}

namespace {

const std::filesystem::path& worldFolder()
{
    static const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "world";
    return folder;
}

} // namespace

std::optional<Envelope> readWorldTable(const std::string& name)
{
    std::ifstream file(worldFolder() / (name + ".table"), std::ios::binary);
    Envelope table;
    // The first line of the file is the message type and the rest its bytes. A missing or empty
    // file fails here.
    if (!std::getline(file, table.type))
        return std::nullopt;
    table.bytes.assign(std::istreambuf_iterator<char>(file), {});
    return table;
}

bool isWorld(const std::string& name)
{
    // Keeps the name to a single folder directly below the world folder.
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
           std::filesystem::exists(worldFolder() / name / "account" / "new_role.table");
}

} // namespace sandbox
