/*
 * Writes each line to stderr and then to an optional listener under one mutex, so lines from
 * several threads do not mix.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::function<void(std::string_view)> listener;
};

// Never destroyed: destructors of other statics may still log.
LogState& state()
{
    static auto* instance = new LogState;
    return *instance;
}

} // namespace

void logLine(std::string_view line)
{
    const std::lock_guard lock(state().mutex);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    // The mutex is still held, so a listener must neither log nor replace itself.
    if (state().listener)
        state().listener(line);
}

void setLogListener(std::function<void(std::string_view)> listener)
{
    const std::lock_guard lock(state().mutex);
    state().listener = std::move(listener);
}

} // namespace engine
