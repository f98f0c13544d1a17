/*
 * Turns analytics calls into text lines of an in-memory journal and writes that journal to a file.
 * The calls go through record(), which adds a line and marks the journal as unsaved; save() writes
 * it from the main loop's frame callback, or at once when the app ends or enters the background.
 * The journal, the flag and the timers are shared without a lock.
 */
#include "device/Analytics.h"

#include "engine/Files.h"
#include "engine/Scheduler.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

namespace {

constexpr std::size_t kMaxLines = 1000;

std::vector<std::string> journal;
bool unsaved = false;
// Present while the main loop is installed.
std::optional<engine::Timers> mainLoop;

template <class... Args>
void record(fmt::format_string<Args...> format, Args&&... args)
{
    // The oldest line makes room for the new one, so the journal never exceeds 1000 lines.
    if (journal.size() == kMaxLines)
        journal.erase(journal.begin());
    journal.push_back(fmt::format(format, std::forward<Args>(args)...));
    unsaved = true;
}

void save()
{
    // The loop is tested first, so lines recorded before it is installed stay marked as unsaved
    // and are written once it runs.
    if (!mainLoop || !std::exchange(unsaved, false))
        return;
    engine::files::writePath(engine::files::writablePath() + "analytics.log",
                             fmt::format("{}\n", fmt::join(journal, "\n")));
}

} // namespace

namespace umeng {

void MobClickCppDelegate::installMainLoop()
{
    mainLoop.emplace().everyFrame(0, [](float) { save(); });
}

// The key would name the application to a service. There is none, and the journal is no place for it.
void MobClickCpp::doNotCallItFromYourCode(std::string_view /*appKey*/, std::string_view channel)
{
    record("start {}", channel);
}

// No frame may follow these two.
void MobClickCpp::end()
{
    record("end");
    save();
}

void MobClickCpp::applicationDidEnterBackground()
{
    record("background");
    save();
}

void MobClickCpp::applicationWillEnterForeground()
{
    record("foreground");
}

void MobClickCpp::event(std::string_view id, const char* label)
{
    if (label)
        record("event {} {}", id, label);
    else
        record("event {}", id);
}

void MobClickCpp::event(std::string_view id, const Attributes& attributes, int counter)
{
    // std::map gives the attributes in key order, whatever order they were added in.
    std::string details;
    for (const auto& [key, value] : attributes)
        details += fmt::format(" {}={}", key, value);
    if (counter != 0)
        details += fmt::format(" #{}", counter);
    record("event {}{}", id, details);
}

void MobClickCpp::profileSignIn(std::string_view profile, std::string_view provider)
{
    record("sign-in {} {}", profile, provider);
}

void MobClickCpp::profileSignOff()
{
    record("sign-off");
}

void MobClickCpp::setUserLevel(int level)
{
    record("user-level {}", level);
}

void MobClickCpp::startLevel(std::string_view level)
{
    record("start-level {}", level);
}

void MobClickCpp::finishLevel(std::string_view level)
{
    record("finish-level {}", level);
}

} // namespace umeng

// The reference follows the live journal: a later event may move or drop the lines seen through
// it.
const std::vector<std::string>& device::analyticsJournal()
{
    return journal;
}
