/*
 * Runs an NPC's script on the shared Lua engine and then calls one of its functions, turning the
 * outcome into an optional integer. Both callNpcScript overloads go through runNpcScript and stop
 * when it fails.
 */
#include "script/NpcScript.h"

#include "lua/LuaEngine.h"

namespace script {
namespace {

std::optional<long long> resultOf(const lua::LuaEngine::CallResult& result)
{
    // Keeps a failed call apart from a script that returned 0.
    return result.ok ? std::optional<long long>(result.integer) : std::nullopt;
}

} // namespace

bool runNpcScript(const NpcScript& script)
{
    auto& lua = lua::LuaEngine::shared();
    lua.clearGlobals({kClickButton, kEndDialogue});
    if (script.serverText)
        return lua.executeUntrusted(*script.serverText, script.file, {kClickButton, kEndDialogue});
    return lua.executeFile(script.file);
}

std::optional<long long> callNpcScript(const NpcScript& script, const char* function, int commandType,
                                       std::string_view commandText)
{
    // The top level must run first, since it defines the function called next.
    if (!runNpcScript(script))
        return std::nullopt;
    return resultOf(lua::LuaEngine::shared().call(function, {static_cast<long long>(commandType), commandText}));
}

std::optional<long long> callNpcScript(const NpcScript& script, const char* function, int tag)
{
    if (!runNpcScript(script))
        return std::nullopt;
    return resultOf(lua::LuaEngine::shared().call(function, {static_cast<long long>(tag)}));
}

} // namespace script
