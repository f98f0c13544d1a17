/*
 * Runs script files on the shared Lua state and hands back what their globals hold. The readers
 * share one path: a StackGuard notes the stack height, runFile executes the file, pushGlobal
 * fetches the value, and a type check precedes the conversion to a C++ copy. Globals that a file
 * sets stay in the shared state after the call.
 */
#include "script/VXCallLua.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "lua/LuaEngine.h"
#include "script/CustomLua.h"

#include <lua.hpp>

#include <memory>

namespace {

// Owns the one bridge object. After removeSelf the pointers from sharedHD are dead, and the next
// sharedHD call makes a new object.
std::unique_ptr<VXCallLua>& instance()
{
    static std::unique_ptr<VXCallLua> bridge;
    return bridge;
}

lua_State* sharedState()
{
    return lua::LuaEngine::shared().state();
}

// Keeps the stack at the height it had.
class StackGuard {
public:
    // Must be created before runFile, whose results or error text stay on the stack until the
    // destructor cuts it back.
    explicit StackGuard(lua_State* state) : state_(state), top_(lua_gettop(state)) {}
    ~StackGuard() { lua_settop(state_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* state_;
    int top_;
};

// The string form of the value at `index`, copied off the stack; none for values without one.
std::optional<std::string> stringForm(lua_State* L, int index)
{
    // Made absolute because the push below shifts relative indexes: with five values on the stack,
    // -2 becomes 5 - 2 + 1 = 4.
    index = index < 0 ? lua_gettop(L) + index + 1 : index;
    if (lua_type(L, index) == LUA_TNUMBER || lua_type(L, index) == LUA_TSTRING) {
        // A copy, so that a number key is not turned into a string in place.
        lua_pushvalue(L, index);
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        // Built with the length, so a string with zero bytes inside is copied whole.
        std::string copy(text, length);
        lua_pop(L, 1);
        return copy;
    }
    if (lua_type(L, index) == LUA_TBOOLEAN)
        return lua_toboolean(L, index) ? "true" : "false";
    return std::nullopt;
}

// Pushes the value of the table at `table` at `key`. A script may give a table, the globals too, an __index that
// raises: then the error text is popped and handed back, and nothing is pushed.
std::optional<std::string> pushField(lua_State* L, int table, std::string_view key)
{
    if (lua::LuaEngine::shared().protectedGet(table, key))
        return std::nullopt;
    // An error value need not be a string; for a table, say, lua_tostring gives null and the text
    // stays empty.
    const char* message = lua_tostring(L, -1);
    std::string error = message ? message : "";
    lua_pop(L, 1);
    return error;
}

// Pushes the global, or logs why it cannot be read and answers false.
bool pushGlobal(lua_State* L, std::string_view name)
{
    if (const auto error = pushField(L, LUA_GLOBALSINDEX, name)) {
        engine::log("Open Lua Error: {} {}: {}", 0, name, lua::oneLine(*error));
        return false;
    }
    return true;
}

} // namespace

VXCallLua* VXCallLua::sharedHD()
{
    auto& bridge = instance();
    if (!bridge)
        bridge.reset(new VXCallLua);
    return bridge.get();
}

void VXCallLua::removeSelf()
{
    instance().reset();
}

std::string VXCallLua::getFileFullPath(std::string_view file)
{
    return engine::files::resolve(file).value_or(std::string());
}

std::string VXCallLua::getFileFullPath(std::string_view file, std::string& out)
{
    out = getFileFullPath(file);
    return out;
}

bool VXCallLua::runFile(std::string_view file)
{
    lua_State* L = sharedState();
    const auto text = lua::LuaEngine::readScript(file);
    if (!text) {
        engine::log("Open Lua Error: {} {}: no such script", 1, file);
        return false;
    }
    // The "@" tells Lua that the chunk name is a file name, so messages start with the file and
    // line.
    const std::string chunk = "@" + std::string(file);
    // Compiles first and runs only when that worked. LUA_MULTRET leaves whatever the file returns
    // on the stack, and a failure leaves the error value there, so the caller has to restore the
    // height.
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        engine::log("Open Lua Error: {} {}", 1, lua::oneLine(message ? message : ""));
        return false;
    }
    return true;
}

std::optional<std::string> VXCallLua::callLuaFunction(std::string_view file, std::string_view function)
{
    lua_State* L = sharedState();
    const StackGuard guard(L);
    if (!runFile(file))
        return std::nullopt;
    if (auto error = pushField(L, LUA_GLOBALSINDEX, function)) {
        engine::log("[er] lua: {}: {}", function, lua::oneLine(*error));
        return error;
    }
    lua_pushnumber(L, 9);
    // Results of the function are dropped. A global that is not callable fails here too, and its
    // error text is returned like one raised inside the function.
    if (lua_pcall(L, 1, 0, 0) == 0)
        return std::nullopt;
    const char* message = lua_tostring(L, -1);
    std::string error = message ? message : "";
    engine::log("[er] lua: {}: {}", function, lua::oneLine(error));
    return error;
}

int VXCallLua::getLuaVarInteger(std::string_view file, std::string_view name)
{
    lua_State* L = sharedState();
    const StackGuard guard(L);
    if (!runFile(file))
        return -1;
    if (!pushGlobal(L, name))
        return -1;
    // Numeric strings pass as well: a global "12" reads as 12. The -1 for a failure looks the same
    // as a stored -1; the log tells them apart.
    if (!lua_isnumber(L, -1)) {
        engine::log("Open Lua Error: {}", 0);
        return -1;
    }
    return engine::wholeOf<int>(lua_tonumber(L, -1));
}

double VXCallLua::getLuaVarNumber(std::string_view file, std::string_view name)
{
    lua_State* L = sharedState();
    const StackGuard guard(L);
    if (!runFile(file))
        return -1.0;
    if (!pushGlobal(L, name))
        return -1.0;
    if (!lua_isnumber(L, -1)) {
        engine::log("Open Lua Error: {}", 0);
        return -1.0;
    }
    return lua_tonumber(L, -1);
}

std::optional<std::string> VXCallLua::getLuaVarString(std::string_view file, std::string_view name)
{
    lua_State* L = sharedState();
    const StackGuard guard(L);
    if (!runFile(file))
        return std::nullopt;
    if (!pushGlobal(L, name))
        return std::nullopt;
    // True for numbers too, so 5 comes back as "5". A boolean is refused here, although stringForm
    // could convert it.
    if (!lua_isstring(L, -1)) {
        engine::log("Open Lua Error: {}", 0);
        return std::nullopt;
    }
    return stringForm(L, -1);
}

std::optional<std::string> VXCallLua::getLuaVarOneOfTable(std::string_view file, std::string_view table,
                                                          std::string_view key)
{
    lua_State* L = sharedState();
    const StackGuard guard(L);
    if (!runFile(file))
        return std::nullopt;
    if (!pushGlobal(L, table))
        return std::nullopt;
    if (!lua_istable(L, -1)) {
        engine::log("Open Lua Error: {}", 0);
        return std::nullopt;
    }
    if (const auto error = pushField(L, -1, key)) {
        engine::log("Open Lua Error: {} {}.{}: {}", 0, table, key, lua::oneLine(*error));
        return std::nullopt;
    }
    // A boolean field gives "true" or "false". A missing field or a nested table gives none,
    // without a log entry.
    return stringForm(L, -1);
}

std::optional<std::string> VXCallLua::getLuaVarTable(std::string_view file, std::string_view name)
{
    lua_State* L = sharedState();
    const StackGuard guard(L);
    if (!runFile(file))
        return std::nullopt;
    if (!pushGlobal(L, name))
        return std::nullopt;
    std::string pairs;
    // An empty text means no table or no pairs; none is kept for a failed file or an unreadable
    // global.
    if (!lua_istable(L, -1))
        return pairs;
    const int table = lua_gettop(L);
    // A nil key starts the traversal. lua_next replaces the key with the next key and its value,
    // and popping just the value leaves the key for the next round. A global {a = true} gives
    // "a:true" and a tab; a value without a string form leaves its place empty.
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        // The key is read through a copy: converting it in place would upset the traversal.
        pairs += stringForm(L, -2).value_or("") + ":" + stringForm(L, -1).value_or("") + "\t";
        lua_pop(L, 1);
    }
    return pairs;
}

int luaopen_CustomLua(lua_State* state)
{
    return tolua_CustomLua_open(state);
}
