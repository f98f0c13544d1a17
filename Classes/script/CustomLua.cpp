/*
 * Registers the game's classes on a Lua state, then adds a read-only property to CCShadowInScroll
 * that yields its scroll-view delegate side.
 */
#include "script/CustomLua.h"

#include "dialogs/script/DialogByLua.h"
#include "lua/BindingChecks.h"

int tolua_CustomLuaClasses_open(lua_State* state);

namespace {

// The scroll-view delegate side of a CCShadowInScroll, for ScrollView:setDelegate.
int scrollViewDelegateOf(lua_State* L)
{
    auto* self = static_cast<CCShadowInScroll*>(tolua_tousertype(L, 1, nullptr));
    if (!self)
        tolua_error(L, "invalid 'self' in accessing variable '__CCScrollViewDelegate__'", nullptr);
    // The cast comes before the push because a base subobject may lie at another address than the
    // object.
    tolua_pushusertype(L, static_cast<engine::ScrollViewDelegate*>(self), "engine::ScrollViewDelegate");
    return 1;
}

} // namespace

int tolua_CustomLua_open(lua_State* L)
{
    tolua_CustomLuaClasses_open(L);
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_beginmodule(L, "CCShadowInScroll");
    tolua_variable(L, "__CCScrollViewDelegate__", scrollViewDelegateOf, nullptr);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}
