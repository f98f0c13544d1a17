/*
 * Starts the game from the command line and runs its frames. The options, the script, the settings
 * and the folders are dealt with before the host exists, and a problem with one of them is printed
 * to stderr and ends the program with code 2. play() then runs a frame, notes the classes on stage
 * and steps the script, over and over until the host stops. Afterwards it writes the list of
 * classes and asks the script for its verdict, which sets the exit code.
 */
#include "desktop/Host.h"
#include "desktop/LineReader.h"
#include "desktop/Options.h"
#include "desktop/ScriptDriver.h"
#include "desktop/SeenClasses.h"
#include "device/Settings.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Layer.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace desktop;
namespace files = engine::files;

constexpr int kExitUsage = 2;

// What is wrong, as one line for the user.
using Problem = std::optional<std::string>;

int refuse(std::string_view problem)
{
    fmt::print(stderr, "vxgame: {}\n", problem);
    return kExitUsage;
}

Problem loadSettings(const Options& options)
{
    if (const auto text = files::readPath((options.package / "settings.conf").string())) {
        if (const Problem problem = device::settings::assignAll(*text))
            return "settings.conf: " + *problem;
    }
    // These come after the package's own settings, which may be absent, and in the order given;
    // the first that is refused ends the start.
    for (const std::string& assignment : options.settings) {
        if (const Problem problem = device::settings::assign(assignment))
            return problem;
    }
    return std::nullopt;
}

// By trying: permission bits tell nothing of a read-only mount, nor of what root may do.
bool canWriteIn(const std::filesystem::path& folder)
{
    // mkstemp writes the name it chose over the X's, so the string must be writable and afterwards
    // holds the name to unlink.
    std::string probe = (folder / ".probe-XXXXXX").string();
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0)
        return false;
    close(descriptor);
    unlink(probe.c_str());
    return true;
}

Problem prepareFolders(const Options& options)
{
    std::error_code error;
    if (!std::filesystem::is_directory(options.package, error))
        return fmt::format("no package at '{}'", options.package.string());

    // Accounts lie in the data folder, so all that the game writes is for the user alone.
    umask(S_IRWXG | S_IRWXO);
    const auto data = std::filesystem::absolute(options.data, error);
    // The umask has to be set before this loop, since it affects only what is made after it.
    for (const char* folder : {"files", "databases", "sdcard"}) {
        if (!files::makeFolders((data / folder).string()))
            return fmt::format("cannot make the data folder '{}'", options.data.string());
        if (!canWriteIn(data / folder))
            return fmt::format("cannot write in the data folder '{}'", options.data.string());
    }
    files::setRoots(std::filesystem::absolute(options.package, error).string(), (data / "files").string());
    return std::nullopt;
}

int play(const Options& options, std::optional<LineReader>& scriptLines)
{
    // Declared before the script driver, which keeps a reference to it and so has to be destroyed
    // first.
    Host host(options);
    if (!host.launch())
        return EXIT_FAILURE;

    std::optional<ScriptDriver> script;
    if (scriptLines)
        script.emplace(host, *scriptLines);
    std::optional<SeenClasses> seen;
    if (!options.seen.empty())
        seen.emplace();
    while (host.isRunning()) {
        const float seconds = host.runFrame();
        // Noted before the script steps, so that what this frame had on stage is listed even if
        // the next command changes it.
        if (seen)
            seen->note(engine::director().runningScene());
        if (script)
            script->step(seconds);
    }
    if (seen && !seen->write(options.seen))
        fmt::print(stderr, "vxgame: cannot write '{}'\n", options.seen.string());
    const bool scriptPassed = !script || script->finish();
    return scriptPassed ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = parseOptions(std::vector<std::string_view>(argv + 1, argv + argc), error);
    if (!options)
        return refuse(error);
    if (options->help) {
        fmt::print("{}", usage());
        return EXIT_SUCCESS;
    }

    std::optional<LineReader> scriptLines;
    // A LineReader cannot be copied, so it is built in place here and lent to play() by reference.
    if (!options->script.empty() && !scriptLines.emplace(options->script).isOpen())
        return refuse(fmt::format("cannot read the script '{}'", options->script));
    if (const Problem problem = loadSettings(*options))
        return refuse(*problem);
    if (const Problem problem = prepareFolders(*options))
        return refuse(*problem);

    // A reader that has gone must not keep the game from saving its files.
    std::signal(SIGPIPE, SIG_IGN);
    return play(*options, scriptLines);
}
