/*
 * Opens the generated engine binding and adds a tap handler for menu items that takes a Lua
 * function. The registry holds the function under a reference, a ScriptHandler owns that
 * reference, and the item's callback shares the handler, so the function can be collected once the
 * last copy of the callback is gone. A tap looks the function up, calls it with the item and logs
 * an error it raises.
 */
#include "lua/EngineBinding.h"

#include "engine/MenuItem.h"
#include "lua/BindingChecks.h"
#include "lua/LuaEngine.h"

#include <lua.hpp>

#include <memory>

int tolua_Engine_open(lua_State* state);

namespace lua {
namespace {

// A Lua function held for a menu item. It lets go of the function when the item does, unless the state has closed.
class ScriptHandler {
public:
    ScriptHandler(lua_State* state, int reference) : state_(state), reference_(reference) {}
    ~ScriptHandler()
    {
        // Asks isOpen first because shared() would open a new engine. The state is compared too,
        // since a reference number means nothing in another state.
        if (LuaEngine::isOpen() && LuaEngine::shared().state() == state_)
            luaL_unref(state_, LUA_REGISTRYINDEX, reference_);
    }
    ScriptHandler(const ScriptHandler&) = delete;
    ScriptHandler& operator=(const ScriptHandler&) = delete;

    void operator()(engine::MenuItem& item) const
    {
        if (!LuaEngine::isOpen() || LuaEngine::shared().state() != state_)
            return;
        lua_State* L = state_;
        const int top = lua_gettop(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, reference_);
        push(L, &item, "engine::MenuItem");
        if (!LuaEngine::shared().protectedCall(1, 0))
            LuaEngine::shared().reportError("menu handler");
        lua_settop(L, top);
    }

private:
    lua_State* state_;
    int reference_;
};

// item:setTapHandler(function(item) ... end), or nil to take it away.
int setTapHandler(lua_State* L)
{
    tolua_Error error;
    // A missing second argument is none, not nil, so taking the handler away needs an explicit
    // nil.
    if (!isUsertype(L, 1, "engine::MenuItem", 0, &error) || (!lua_isfunction(L, 2) && !lua_isnil(L, 2)) ||
        !lua_isnone(L, 3)) {
        tolua_error(L, "#ferror in function 'setTapHandler'.", &error);
        return 0;
    }
    auto* item = static_cast<engine::MenuItem*>(toUsertype(L, 1, nullptr));
    if (!item) {
        tolua_error(L, "invalid 'self' in function 'setTapHandler'", nullptr);
        return 0;
    }
    if (lua_isnil(L, 2)) {
        item->setCallback({});
        return 0;
    }
    lua_pushvalue(L, 2);
    // The callback must be copyable and a ScriptHandler is not, hence the shared pointer. luaL_ref
    // pops the copy pushed above.
    const auto handler = std::make_shared<ScriptHandler>(L, luaL_ref(L, LUA_REGISTRYINDEX));
    item->setCallback([handler](engine::MenuItem& sender) { (*handler)(sender); });
    return 0;
}

} // namespace

void openEngineBinding(lua_State* L)
{
    // Runs first, so that the MenuItem class exists when the function is added to it below.
    tolua_Engine_open(L);
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "engine", 0);
    tolua_beginmodule(L, "engine");
    tolua_beginmodule(L, "MenuItem");
    tolua_function(L, "setTapHandler", setTapHandler);
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_endmodule(L);
}

} // namespace lua
