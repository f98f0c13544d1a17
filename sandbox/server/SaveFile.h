#pragma once

// The file in which accounts, their roles and the changed tables last between runs.

#include <string>

namespace sandbox {

class Accounts;
class Tables;

// A missing file is an empty one; false when the file cannot be understood.
bool loadState(const std::string& path, Accounts& accounts, Tables& world);
bool saveState(const std::string& path, Accounts& accounts, const Tables& world);

} // namespace sandbox
