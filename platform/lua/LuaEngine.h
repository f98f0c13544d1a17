#pragma once

// The one Lua state that every script of the game runs on, with the engine's own binding opened on it. Scripts that
// come with the game run with the full libraries; text that arrives from outside runs in a sandbox (see
// `executeUntrusted`). A script error never leaves here: it becomes one log line with the file and the line, and the
// call reports failure. Main thread only.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct lua_State;

namespace lua {

// An argument handed to a Lua function.
using Argument = std::variant<long long, double, bool, std::string_view>;

class LuaEngine {
public:
    // Opens the state and the engine binding on first use.
    static LuaEngine& shared();
    // Closes the state. The next `shared` opens a new one.
    static void end();
    static bool isOpen();

    lua_State* state() const { return state_; }

    // Adds a binding module, for example the game's own; it is opened at once and again on a new state.
    using ModuleOpener = int (*)(lua_State*);
    void addModule(ModuleOpener opener);

    // Runs the text as a chunk. `chunkName` names it in error messages: give the file's name.
    bool executeString(std::string_view text, std::string_view chunkName = "string");
    // Reads the file through the search paths and runs it. False, and nothing logged, when it does not exist.
    bool executeFile(std::string_view name);
    // The text of a file, looked up through the search paths.
    static std::optional<std::string> readScript(std::string_view name);

    // Runs text from outside: as source only (bytecode is refused), in a fresh environment that holds the safe part of
    // the base library, copies of string, table, math and coroutine, the time functions of os, and the bound classes.
    // Files, processes, native code, the debug library, unchecked casts and the real globals stay out of reach. After
    // the run the globals named in `exports` are copied out of that environment into the shared one (nil where the
    // script left them undefined); the functions stay sandboxed when they are called later. The script and its
    // functions are interpreted, and a run that does not end fails after a fixed count of instructions.
    bool executeUntrusted(std::string_view text, std::string_view chunkName,
                          std::initializer_list<const char*> exports);

    // Sets the named globals to nil.
    void clearGlobals(std::initializer_list<const char*> names);

    struct CallResult {
        bool ok = false;       // false when the function is missing or raised an error
        long long integer = 0; // the first result as an integer (a numeric string counts), else 0
        std::optional<std::string> error;
    };
    // Calls a global function with the arguments and keeps its first result. Interpreted code that does not end
    // fails as above.
    CallResult call(const char* function, std::initializer_list<Argument> arguments = {});

    // lua_pcall of the function and arguments on top of the stack, with no error handler. Interpreted code that does
    // not end fails as above. For functions that the engine holds and calls later, such as tap handlers.
    bool protectedCall(int arguments, int results);

    // Pushes the value of the table at `table` (a stack or pseudo-index, such as LUA_GLOBALSINDEX) at `key`, read in a
    // protected call, since the table's __index may raise or run on. When it does, pushes the error instead and
    // answers false.
    bool protectedGet(int table, std::string_view key);

    // Logs one line for the error on top of the stack, and pops it.
    void reportError(std::string_view context = {});

    // The lines that `print` writes go to the log.
    ~LuaEngine();
    LuaEngine(const LuaEngine&) = delete;
    LuaEngine& operator=(const LuaEngine&) = delete;

private:
    LuaEngine();
    void open();
    void buildSandboxBase();

    lua_State* state_ = nullptr;
    std::vector<ModuleOpener> modules_;
    int sandboxBase_ = 0; // registry reference of the table the sandboxes read through
};

// Flattens a Lua error text to one line.
std::string oneLine(std::string_view text);

} // namespace lua
