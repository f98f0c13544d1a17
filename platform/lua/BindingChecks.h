#pragma once

// Included by the generated bindings after the binding library: every check and read of an object argument also asks
// whether a tracked object is still alive.

#include "lua/Binding.h"

#include <tolua++.h>

namespace lua {
int isUsertype(lua_State* state, int index, const char* type, int optional, tolua_Error* error);
void* toUsertype(lua_State* state, int index, void* fallback);
} // namespace lua

#define tolua_isusertype(L, index, type, optional, error) lua::isUsertype(L, index, type, optional, error)
#define tolua_tousertype(L, index, fallback) lua::toUsertype(L, index, fallback)
