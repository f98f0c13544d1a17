#include "desktop/Vitals.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "gamebase/GameManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace desktop {
namespace {

// The Lua host reports a script that cannot be run, or that fails while it runs, in one of these forms.
constexpr std::string_view kScriptErrors[] = {"[er] lua", "Open Lua Error"};
constexpr std::string_view kError = "[er]";

std::atomic<int> errors{0};
std::atomic<int> failedScripts{0};
std::int64_t emptyWindow = 0;

// What the allocator keeps in reserve is given back first, so that the figure follows what the game holds.
std::int64_t residentBytes()
{
    malloc_trim(0);
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace

void watchLog()
{
    engine::setLogListener([](std::string_view line) {
        if (line.starts_with(kError))
            ++errors;
        for (const std::string_view start : kScriptErrors) {
            if (line.starts_with(start)) {
                ++failedScripts;
                return;
            }
        }
    });
}

int errorLines()
{
    return errors;
}

int scriptErrors()
{
    return failedScripts;
}

Holdings holdings()
{
    return {.liveObjects = engine::Object::liveCount(),
            .textures = engine::Texture::liveCount(),
            .residentBytes = residentBytes()};
}

void noteEmptyWindow()
{
    emptyWindow = residentBytes();
}

std::int64_t emptyWindowBytes()
{
    return emptyWindow;
}

std::vector<std::string> faults()
{
    std::vector<std::string> found;
    if (const auto missing = engine::files::missing(); !missing.empty())
        found.push_back(fmt::format("missing: {}", fmt::join(missing, ", ")));
    if (const int count = scriptErrors(); count > 0)
        found.push_back(fmt::format("{} script error{}", count, count == 1 ? "" : "s"));
    const GameManager* hub = GameManager::getInstance();
    if (const auto awaited = hub ? hub->awaitedAnswers() : std::vector<std::string>(); !awaited.empty())
        found.push_back(fmt::format("unanswered: {}", fmt::join(awaited, ", ")));
    return found;
}

} // namespace desktop
