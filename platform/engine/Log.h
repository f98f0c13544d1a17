#pragma once

// The log: one line per call, on stderr, from any thread.

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace engine {

void logLine(std::string_view line);

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    logLine(fmt::format(format, std::forward<Args>(args)...));
}

// Also hands every line to `listener`, on the thread that logs it. An empty function ends that.
void setLogListener(std::function<void(std::string_view)> listener);

} // namespace engine
