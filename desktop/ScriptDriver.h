#pragma once

// Plays a script against the running game: at most one command a frame, each answered on stdout by "ok" or
// "error: why". The commands are described in docs/desktop.md.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

class Host;
class LineReader;

// How far a command has come.
struct Progress {
    bool done = true;
    std::string error;
};

// A command under way. It is called once a frame, with the frame's seconds, until it is done.
using Task = std::function<Progress(float seconds)>;

class ScriptDriver {
public:
    ScriptDriver(Host& host, LineReader& lines) : host_(host), lines_(lines) {}

    // After every frame. Ends the run when the script is over, or when a script file has failed.
    void step(float seconds);
    // After the last frame. False when a script file failed, or the game ended before it did.
    bool finish();

private:
    std::optional<std::string> nextCommand();
    void answer(std::string_view error);

    Host& host_;
    LineReader& lines_;
    Task task_;
    int lineNumber_ = 0;
    bool failed_ = false;
    bool hasQuit_ = false;
};

} // namespace desktop
