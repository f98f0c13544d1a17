/*
 * Finds files by trying a name against a list of search folders in order; the first regular file
 * wins, and a name found in none is recorded and logged once. Call setRoots first, since relative
 * search folders and package reads build on the package path. One mutex that is not recursive
 * guards the shared state, so functions copy what they need and do file work and logging without
 * it. Writing fills a temporary file and renames it over the target, so a reader meets the old
 * content or the new, not a mixture.
 */
#include "engine/Files.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include <unistd.h>

namespace engine::files {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;
    std::string package;
    std::string writable;
    std::vector<std::string> searchPaths;
    std::set<std::string, std::less<>> missing;
};

State& state()
{
    static auto* instance = new State;
    return *instance;
}

std::string asFolder(std::string_view path)
{
    // The closing slash allows plain joining with a name, and keeps "/a/b" from passing as a
    // prefix of "/a/bc".
    return path.ends_with('/') ? std::string(path) : std::string(path) + '/';
}

std::string asAbsoluteFolder(std::string_view path)
{
    std::error_code error;
    return asFolder(fs::absolute(path, error).lexically_normal().string());
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        // A short write leaves the rest for the next round; an interrupted one removes nothing and
        // is tried again.
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

} // namespace

void setRoots(std::string_view packagePath, std::string_view writablePath)
{
    const std::lock_guard lock(state().mutex);
    state().package = asAbsoluteFolder(packagePath);
    state().writable = asAbsoluteFolder(writablePath);
    state().searchPaths = {state().package};
}

std::string packagePath()
{
    const std::lock_guard lock(state().mutex);
    return state().package;
}

std::string writablePath()
{
    const std::lock_guard lock(state().mutex);
    return state().writable;
}

std::vector<std::string> searchPaths()
{
    const std::lock_guard lock(state().mutex);
    return state().searchPaths;
}

void setSearchPaths(const std::vector<std::string>& folders)
{
    const std::lock_guard lock(state().mutex);
    auto& paths = state().searchPaths;
    paths.clear();
    for (const std::string& folder : folders) {
        // Reads the field directly, because packagePath() would lock the mutex already held here.
        std::string path = asFolder(folder.starts_with('/') ? folder : state().package + folder);
        if (std::ranges::find(paths, path) == paths.end())
            paths.push_back(std::move(path));
    }
}

void prependSearchPath(std::string_view folder)
{
    auto folders = searchPaths();
    // A folder already listed moves to the front, since setSearchPaths keeps the first of two
    // equal paths.
    folders.emplace(folders.begin(), folder);
    setSearchPaths(folders);
}

bool isSafeName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != name.npos)
        return false;
    // The added slashes let one search find ".." as the first, middle or last part, while "a..b"
    // passes.
    return ('/' + std::string(name) + '/').find("/../") == std::string::npos;
}

std::optional<std::string> resolve(std::string_view name)
{
    for (const std::string& folder : searchPaths()) {
        // A full path below a search folder is accepted too: with "/app/res/", "/app/res/a.png"
        // becomes "a.png". Other absolute paths keep their leading slash and are refused.
        const std::string_view relative = name.starts_with(folder) ? name.substr(folder.size()) : name;
        if (!isSafeName(relative))
            continue;
        std::string path = folder + std::string(relative);
        if (isFile(path))
            return path;
    }
    return std::nullopt;
}

bool exists(std::string_view name)
{
    return resolve(name).has_value();
}

std::optional<std::string> read(std::string_view name)
{
    if (const auto path = resolve(name))
        return readPath(*path);
    noteMissing(name);
    return std::nullopt;
}

std::optional<std::string> readFromPackage(std::string_view name)
{
    return isSafeName(name) ? readPath(packagePath() + std::string(name)) : std::nullopt;
}

bool isFile(std::string_view path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<std::string> readPath(std::string_view path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    std::ifstream file(fs::path(path), std::ios::binary);
    // On an error the size is a huge value, so this check must come before the string is made.
    if (error || !file)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool writePath(std::string_view path, std::string_view bytes)
{
    const std::string target(path);
    makeFolders(fs::path(target).parent_path().string());

    // It lies in the target's folder, so the rename stays within one file system. mkstemp replaces
    // the Xs.
    std::string temporary = target + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    bool done = descriptor >= 0;
    if (done) {
        // The data must reach the disk before the rename gives it the target's name.
        done = writeAll(descriptor, bytes) && ::fdatasync(descriptor) == 0;
        // close stands first in the chain so that it runs even after a failed write.
        done = ::close(descriptor) == 0 && done && std::rename(temporary.c_str(), target.c_str()) == 0;
    }
    if (!done) {
        log("cannot write {}: {}", target, std::strerror(errno));
        std::remove(temporary.c_str());
    }
    return done;
}

bool makeFolders(std::string_view path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // Asks for the outcome, as create_directories also returns false for a folder that already
    // exists.
    return fs::is_directory(path, error);
}

void noteMissing(std::string_view name)
{
    std::unique_lock lock(state().mutex);
    const bool isNew = state().missing.emplace(name).second;
    lock.unlock();
    if (isNew)
        log("missing resource: {}", name);
}

std::vector<std::string> missing()
{
    const std::lock_guard lock(state().mutex);
    return {state().missing.begin(), state().missing.end()};
}

void clearMissing()
{
    const std::lock_guard lock(state().mutex);
    state().missing.clear();
}

} // namespace engine::files
