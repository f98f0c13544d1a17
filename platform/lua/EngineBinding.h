#pragma once

// The engine's own binding: points, sizes, colours, arrays, nodes, layers, sprites, labels, menus, menu items and
// scroll views, in the Lua table `engine`. See docs/scripting.md.

struct lua_State;

namespace lua {

void openEngineBinding(lua_State* state);

} // namespace lua
