/*
 * Runs a script's commands one after another between the frames. step() takes the next line, finds
 * its command in a table and starts it, which gives a task; the task is called at once and again
 * after each later frame until it is done, when answer() prints the outcome and clears it. Some
 * commands act while starting and give a task that merely hands over the result. A failure ends
 * the run, except on standard input, where the next command may follow. step() belongs after every
 * frame, finish() after the last.
 */
#include "desktop/ScriptDriver.h"

#include "desktop/Host.h"
#include "desktop/LineReader.h"
#include "desktop/SceneDump.h"
#include "desktop/Vitals.h"
#include "engine/Director.h"
#include "engine/Drag.h"
#include "engine/EditBox.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Selector.h"
#include "engine/Window.h"
#include "gamebase/GameManager.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <thread>

namespace desktop {
namespace {

using engine::director;
using engine::Node;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kPatience{30};
constexpr std::string_view kBlanks = " \t\r";

const Progress kWaiting{.done = false};

Progress failure(std::string why)
{
    return {.error = std::move(why)};
}

Task doneWith(Progress progress = {})
{
    return [progress](float) { return progress; };
}

// While the script waits for something outside, fixed-step frames would take a whole core and run the game's own
// time-outs down before a server could answer.
void idle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string_view trimmed(std::string_view text)
{
    // On blank text find_first_not_of gives npos, which min cuts down to the size. The text is
    // then empty, and below npos + 1 wraps to 0, so the result is empty too.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

template <size_t count>
std::optional<std::array<float, count>> parseNumbers(const std::string& text)
{
    std::array<float, count> numbers;
    std::istringstream stream(text);
    for (float& number : numbers)
        stream >> number;
    // The last number must end the text: for two numbers "1 2" passes, while "1" and "1 2 3" do
    // not. The text has to come trimmed, since a blank at its end would keep the stream from
    // reaching eof.
    return stream && stream.eof() ? std::optional(numbers) : std::nullopt;
}

// Asks `isDone` every frame until it agrees. It gives up only when both the game's time and the real time have run
// out: a fixed-step game outruns the network, and a slow machine lags behind.
Task patiently(std::function<bool()> isDone, std::function<std::string()> complaint)
{
    return [=, deadline = Clock::now() + kPatience, waited = 0.0f](float seconds) mutable -> Progress {
        // Asked before the time is counted, so a condition that already holds ends the command in
        // the step that starts it, and one that comes true at the last moment still passes.
        if (isDone())
            return {};
        waited += seconds;
        if (waited >= kPatience.count() && Clock::now() >= deadline)
            return failure(fmt::format("{} after {} s", complaint(), kPatience.count()));
        idle();
        return kWaiting;
    };
}

// Shows `attempt` the topmost match, or null, every frame until it is content.
Task awaiting(const std::string& text, std::string_view complaint, bool (*attempt)(Node*))
{
    const auto selector = engine::Selector::parse(text);
    if (!selector)
        return nullptr;
    // The selector searches afresh every frame, so no node is kept between frames and a change of
    // scene is followed.
    return patiently([=] { return attempt(selector->find(director().runningScene())); },
                     [=] { return fmt::format("{} {}", text, complaint); });
}

std::vector<std::string> awaitedAnswers()
{
    const GameManager* hub = GameManager::getInstance();
    return hub ? hub->awaitedAnswers() : std::vector<std::string>();
}

// Each command gives its task, or null when its argument is wrong.

Task wait(Host&, const std::string& argument)
{
    const auto numbers = parseNumbers<1>(argument);
    if (!numbers || numbers->front() < 0)
        return nullptr;
    // The starting call brings zero seconds, so "wait 0" is done at once, and "wait 1" with frames
    // of 0.25 s takes four more frames.
    return [left = double{numbers->front()}](float seconds) mutable {
        left -= seconds;
        return left > 0 ? kWaiting : Progress{};
    };
}

Task until(Host&, const std::string& argument)
{
    return awaiting(argument, "is not shown", [](Node* node) { return node != nullptr; });
}

Task gone(Host&, const std::string& argument)
{
    return awaiting(argument, "is still shown", [](Node* node) { return node == nullptr; });
}

Task answered(Host&, const std::string& argument)
{
    if (!argument.empty())
        return nullptr;
    return patiently([] { return awaitedAnswers().empty(); },
                     [] { return fmt::format("{} still unanswered", fmt::join(awaitedAnswers(), ", ")); });
}

Task tap(Host&, const std::string& argument)
{
    // Two numbers are a point, touched at once without looking for a node there; anything else is
    // read as a selector.
    if (const auto point = parseNumbers<2>(argument)) {
        director().touches().tap({(*point)[0], (*point)[1]});
        return doneWith();
    }
    const auto selector = engine::Selector::parse(argument);
    if (!selector)
        return nullptr;
    return patiently(
        [=] {
            // Finding the node and touching its centre happen in one call, so no frame can move it
            // in between.
            Node* node = selector->findToTap(director().runningScene(), director().touches());
            if (node)
                director().touches().tap(node->toWorld(node->center()));
            return node != nullptr;
        },
        [=] { return fmt::format("{} is not shown", argument); });
}

Task drag(Host&, const std::string& argument)
{
    const auto numbers = parseNumbers<4>(argument);
    if (!numbers)
        return nullptr;
    const auto [fromX, fromY, toX, toY] = *numbers;
    // The gesture lives inside the task and advances one step a frame, whatever the frame's
    // length.
    return [gesture = engine::Drag({fromX, fromY}, {toX, toY})](float) mutable {
        return gesture.step() ? Progress{} : kWaiting;
    };
}

Task type(Host&, const std::string& text)
{
    engine::EditBox* box = engine::EditBox::editing();
    if (!box)
        return doneWith(failure("no edit box is open"));
    box->enter(text);
    return doneWith();
}

Task shot(Host& host, const std::string& path)
{
    if (path.empty())
        return nullptr;
    engine::Window* window = host.window();
    if (!window)
        return doneWith(failure("cannot draw"));
    return doneWith(window->screenshot().savePng(path) ? Progress{} : failure("cannot write " + path));
}

Task dump(Host&, const std::string& path)
{
    if (path.empty())
        return nullptr;
    const bool written = engine::files::writePath(std::filesystem::absolute(path).string(), dumpScene());
    return doneWith(written ? Progress{} : failure("cannot write " + path));
}

Task check(Host&, const std::string& argument)
{
    if (!argument.empty())
        return nullptr;
    // Looks once and does not wait, so a request still under way counts as a fault. A script can
    // put "answered" before it.
    const auto found = faults();
    return doneWith(found.empty() ? Progress{} : failure(fmt::format("{}", fmt::join(found, "; "))));
}

constexpr double kMegabyte = 1 << 20;

std::string describe(const Holdings& held)
{
    return fmt::format("{} objects, {} textures, {:.1f} MB", held.liveObjects, held.textures,
                       held.residentBytes / kMegabyte);
}

// What `mark` saw last.
std::optional<Holdings> marked;

Task mark(Host&, const std::string& argument)
{
    if (!argument.empty())
        return nullptr;
    marked = holdings();
    engine::log("marked: {}", describe(*marked));
    return doneWith();
}

Task steady(Host&, const std::string& argument)
{
    const auto percent = parseNumbers<1>(argument);
    if (!percent || percent->front() < 0)
        return nullptr;
    if (!marked)
        return doneWith(failure("nothing is marked"));
    const Holdings now = holdings();
    engine::log("held: {}; at the mark: {}", describe(now), describe(*marked));
    // Memory alone has leeway, and only upwards: with 200 MB marked, "steady 5" accepts 209 MB and
    // refuses 211, while a single object or texture more or fewer fails.
    const double limit = marked->residentBytes * (1 + percent->front() / 100);
    if (now.liveObjects != marked->liveObjects || now.textures != marked->textures || now.residentBytes > limit)
        return doneWith(failure(fmt::format("{} after {}", describe(now), describe(*marked))));
    return doneWith();
}

Task footprint(Host&, const std::string& argument)
{
    const auto megabytes = parseNumbers<1>(argument);
    if (!megabytes || megabytes->front() < 0)
        return nullptr;
    const double now = holdings().residentBytes / kMegabyte;
    const double empty = emptyWindowBytes() / kMegabyte;
    engine::log("memory: {:.1f} MB, {:.1f} MB more than the empty window", now, now - empty);
    // With 60 MB for the empty window and 90 MB now, "footprint 30" passes and "footprint 29"
    // fails.
    if (now - empty > megabytes->front())
        return doneWith(failure(fmt::format("{:.1f} MB more than the empty window", now - empty)));
    return doneWith();
}

template <void (Host::*operation)()>
Task plain(Host& host, const std::string& argument)
{
    if (!argument.empty())
        return nullptr;
    (host.*operation)();
    return doneWith();
}

struct Command {
    std::string_view name;
    // Completes the message "NAME needs ..." when `start` gives a null task.
    std::string_view needs;
    Task (*start)(Host&, const std::string& argument);
};

constexpr Command kCommands[] = {
    {"wait", "SECONDS", wait},
    {"until", "a selector", until},
    {"gone", "a selector", gone},
    {"answered", "no argument", answered},
    {"tap", "a selector or X Y", tap},
    {"drag", "X Y X Y", drag},
    {"type", "TEXT", type},
    {"back", "no argument", plain<&Host::pressBack>},
    {"background", "no argument", plain<&Host::enterBackground>},
    {"foreground", "no argument", plain<&Host::enterForeground>},
    {"shot", "FILE.png", shot},
    {"dump", "FILE.json", dump},
    {"check", "no argument", check},
    {"mark", "no argument", mark},
    {"steady", "PERCENT", steady},
    {"footprint", "MEGABYTES", footprint},
    {"quit", "no argument", plain<&Host::quit>},
};

Task startCommand(Host& host, std::string_view line)
{
    const std::string_view name = line.substr(0, line.find_first_of(kBlanks));
    const Command* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == std::end(kCommands))
        return doneWith(failure(fmt::format("unknown command '{}'", name)));
    Task task = command->start(host, std::string(trimmed(line.substr(name.size()))));
    return task ? task : doneWith(failure(fmt::format("{} needs {}", name, command->needs)));
}

} // namespace

void ScriptDriver::step(float seconds)
{
    // A command cut short by the game's end stays in task_, where finish() finds it.
    if (!host_.isRunning())
        return;
    if (!task_) {
        const auto line = nextCommand();
        if (!line) {
            // Having no line yet is not the end, as standard input may still bring one; the run
            // ends only once the reader is at its end.
            if (lines_.atEnd())
                host_.quit();
            idle();
            return;
        }
        // Tells finish() that the script ended the game itself, so that lines after "quit" are not
        // held against it.
        hasQuit_ = *line == "quit";
        task_ = startCommand(host_, *line);
        // The frame that has just passed came before the command.
        seconds = 0;
    }
    if (const Progress progress = task_(seconds); progress.done)
        answer(progress.error);
}

bool ScriptDriver::finish()
{
    // An unfinished command is answered with an error. Otherwise a script that has not quit may
    // have lines left: if its next command is "quit" it passes, if it is another it fails, and
    // with none left it passes.
    if (task_) {
        answer("the game has ended");
    } else if (!failed_ && !hasQuit_ && !lines_.isInteractive()) {
        if (const auto line = nextCommand())
            answer(*line == "quit" ? "" : "the game has ended");
    }
    return !failed_;
}

std::optional<std::string> ScriptDriver::nextCommand()
{
    while (const auto line = lines_.next()) {
        // Blank lines and remarks count too, so that the number logged on a failure is the line's
        // place in the script.
        ++lineNumber_;
        if (const std::string_view command = trimmed(*line); !command.empty() && !command.starts_with('#'))
            return std::string(command);
    }
    return std::nullopt;
}

void ScriptDriver::answer(std::string_view error)
{
    task_ = nullptr;
    std::puts(error.empty() ? "ok" : fmt::format("error: {}", error).c_str());
    // stdout to a pipe is buffered, and a program that waits for this answer before it sends the
    // next command would wait in vain.
    std::fflush(stdout);
    if (error.empty() || lines_.isInteractive())
        return;

    engine::log("the script failed at line {}", lineNumber_);
    failed_ = true;
    host_.quit();
}

} // namespace desktop
