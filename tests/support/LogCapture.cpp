/*
 * One listener copies each log line into every living capture; a single mutex guards both the list
 * of captures and their lines.
 */
#include "support/LogCapture.h"

#include "engine/Log.h"

#include <algorithm>
#include <mutex>

namespace {
std::mutex mutex;
std::vector<LogCapture*> captures;
} // namespace

LogCapture::LogCapture()
{
    engine::setLogListener([](std::string_view line) {
        const std::lock_guard lock(mutex);
        for (LogCapture* capture : captures)
            capture->lines_.emplace_back(line);
    });
    const std::lock_guard lock(mutex);
    captures.push_back(this);
}

LogCapture::~LogCapture()
{
    // Under the listener's lock, so no line is being added to this capture while it leaves the
    // list.
    const std::lock_guard lock(mutex);
    std::erase(captures, this);
}

std::vector<std::string> LogCapture::lines() const
{
    const std::lock_guard lock(mutex);
    return lines_;
}

int LogCapture::count(std::string_view substring) const
{
    // Searches a copy, and counts a line once however often it holds the substring.
    return std::ranges::count_if(lines(), [&](const auto& line) { return line.find(substring) != line.npos; });
}

void LogCapture::clear()
{
    const std::lock_guard lock(mutex);
    lines_.clear();
}
