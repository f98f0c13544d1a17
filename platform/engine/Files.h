#pragma once

// Files. A *name* is looked up in the search paths and may come from outside; a *path* is the program's
// own and is used as it stands. Everything here is safe from any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// Set by the host before launch. The package becomes the only search path.
void setRoots(std::string_view packagePath, std::string_view writablePath);
// Both end in "/".
std::string packagePath();
std::string writablePath();

// Folders, the first one searched first. A relative folder lies inside the package.
std::vector<std::string> searchPaths();
void setSearchPaths(const std::vector<std::string>& folders);
// Moves the folder to the front when it is a search path already.
void prependSearchPath(std::string_view folder);

// False for a name that is empty or absolute, holds a zero byte, or has a ".." step.
bool isSafeName(std::string_view name);

// The path of the first file of that name. An absolute name counts only when it lies inside a search path.
std::optional<std::string> resolve(std::string_view name);
bool exists(std::string_view name);
// A name that is not found is recorded as missing; ask `exists` first where absence is normal.
std::optional<std::string> read(std::string_view name);
// Ignores the search paths and records nothing.
std::optional<std::string> readFromPackage(std::string_view name);

bool isFile(std::string_view path);
std::optional<std::string> readPath(std::string_view path);
// Writes a temporary file and renames it, so that a crash leaves the old content or the new. Makes the
// folders on the way. The file is readable by the user alone.
bool writePath(std::string_view path, std::string_view bytes);
bool makeFolders(std::string_view path);

// The resources that were asked for and not found, each once, so that tests and tours can see them.
void noteMissing(std::string_view name);
std::vector<std::string> missing();
void clearMissing();

} // namespace engine::files
