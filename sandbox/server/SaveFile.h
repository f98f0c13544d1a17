#pragma once

// The file in which accounts, their roles and the changed tables last between runs.

#include <string>

namespace sandbox {

class Accounts;
class Tables;

// A missing file is an empty one; false when the file cannot be understood. The world names the stand-in's world of its
// own, empty for the full one: loading gives the one that the file was played in.
bool loadState(const std::string& path, Accounts& accounts, Tables& world, std::string& worldName);
bool saveState(const std::string& path, Accounts& accounts, const Tables& world, const std::string& worldName);

} // namespace sandbox
