#pragma once

// Runs a script file on the shared Lua state and calls one of its global functions, or reads one of the globals it
// defines. Nothing is kept between calls: every call runs the file's top level again, so the function or value read is
// always the one of that file. The texts handed back are copies that the caller owns.

#include <optional>
#include <string>
#include <string_view>

struct lua_State;

class VXCallLua {
public:
    static VXCallLua* sharedHD();
    static void removeSelf();

    // The error text when the function raised one; none when it ran, and none when the file failed (that is logged).
    std::optional<std::string> callLuaFunction(std::string_view file, std::string_view function);

    std::string getFileFullPath(std::string_view file);
    std::string getFileFullPath(std::string_view file, std::string& out);

    int getLuaVarInteger(std::string_view file, std::string_view name);
    double getLuaVarNumber(std::string_view file, std::string_view name);
    std::optional<std::string> getLuaVarString(std::string_view file, std::string_view name);
    std::optional<std::string> getLuaVarOneOfTable(std::string_view file, std::string_view table, std::string_view key);
    // Each pair as key, ":", value and a tab, in traversal order; empty for a global that is not a table.
    std::optional<std::string> getLuaVarTable(std::string_view file, std::string_view name);

    // Loads and runs the file, for a caller that then calls one of its functions with other arguments. Logs
    // "Open Lua Error: 1" with the reason when that fails.
    bool runFile(std::string_view file);

private:
    VXCallLua() = default;
};

// Opens the game's binding module on a state.
int luaopen_CustomLua(lua_State* state);
