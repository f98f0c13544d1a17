#pragma once

// The game's binding module: its classes as Lua globals. Generated from the package files in script/binding/.

struct lua_State;

int tolua_CustomLua_open(lua_State* state);
