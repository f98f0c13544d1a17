#include "lua/BindingChecks.h"

#include "engine/Numbers.h"

#include <lua.hpp>

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>

// The real functions of the binding library, not the checked ones.
#undef tolua_isusertype
#undef tolua_tousertype

namespace lua {
namespace {

// The registry key of the weak table from an object's address to its Lua value.
constexpr const char* kTrackedValues = "vx.tracked";
// Gone objects' entries are swept after so many pushes, and at least as many as there are entries, so that a sweep
// costs each push a share of one look at an entry however many objects a script holds.
constexpr std::size_t kSweepEvery = 512;

struct Tracked {
    std::unordered_map<void*, std::weak_ptr<void>> lifetimes;
    std::size_t pushesSinceSweep = 0;
};

Tracked& tracked()
{
    static Tracked table;
    return table;
}

// Leaves the weak table of tracked values on the stack.
void pushTrackedTable(lua_State* L)
{
    pushWeakRegistryTable(L, kTrackedValues, "v");
}

// Makes the value at `index` refer to nothing and pass for no class.
void invalidate(lua_State* L, int index)
{
    if (auto** box = static_cast<void**>(lua_touserdata(L, index))) {
        *box = nullptr;
        lua_pushnil(L);
        lua_setmetatable(L, index);
    }
}

// Invalidates the Lua value of the object at that address, if Lua still has one.
void invalidateValueOf(lua_State* L, void* value)
{
    pushTrackedTable(L);
    lua_pushlightuserdata(L, value);
    lua_rawget(L, -2);
    if (lua_isuserdata(L, -1))
        invalidate(L, lua_gettop(L));
    lua_pop(L, 1);
    lua_pushlightuserdata(L, value);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void sweep(lua_State* L)
{
    auto& lifetimes = tracked().lifetimes;
    for (auto it = lifetimes.begin(); it != lifetimes.end();) {
        if (it->second.expired()) {
            invalidateValueOf(L, it->first);
            it = lifetimes.erase(it);
        } else {
            ++it;
        }
    }
}

// Whether the value at `index` is the tracked value of its address, rather than a plain value that lives where a
// tracked object once did.
bool isTrackedValue(lua_State* L, int index, void* value)
{
    pushTrackedTable(L);
    lua_pushlightuserdata(L, value);
    lua_rawget(L, -2);
    const bool same = lua_rawequal(L, -1, index) != 0;
    lua_pop(L, 2);
    return same;
}

int absolute(lua_State* L, int index)
{
    return index < 0 ? lua_gettop(L) + index + 1 : index;
}

} // namespace

void pushWeakRegistryTable(lua_State* L, const char* key, const char* mode)
{
    lua_getfield(L, LUA_REGISTRYINDEX, key);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, key);
}

void pushPlain(lua_State* L, void* value, const char* type)
{
    tolua_pushusertype(L, value, type);
}

void pushTracked(lua_State* L, void* value, engine::Object* object, const char* type)
{
    if (!value) {
        lua_pushnil(L);
        return;
    }
    auto& table = tracked();
    if (++table.pushesSinceSweep >= std::max(kSweepEvery, table.lifetimes.size())) {
        table.pushesSinceSweep = 0;
        sweep(L);
    }
    // An address that a gone object had: its old value must not come to mean the new object.
    if (const auto it = table.lifetimes.find(value); it != table.lifetimes.end() && it->second.expired())
        invalidateValueOf(L, value);
    table.lifetimes[value] = object->lifetime();

    pushTrackedTable(L);
    lua_pushlightuserdata(L, value);
    lua_rawget(L, -2);
    if (lua_isuserdata(L, -1)) {
        lua_remove(L, -2);
        tolua_Error error;
        // A value first pushed as a base class takes the derived class it is now pushed as.
        if (!tolua_isusertype(L, lua_gettop(L), type, 0, &error)) {
            luaL_getmetatable(L, type);
            lua_setmetatable(L, -2);
        }
        return;
    }
    lua_pop(L, 1);
    auto** box = static_cast<void**>(lua_newuserdata(L, sizeof(void*)));
    *box = value;
    luaL_getmetatable(L, type);
    lua_setmetatable(L, -2);
    // No peer table: the value's environment would otherwise be the globals.
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    lua_setfenv(L, -2);
    lua_pushlightuserdata(L, value);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

bool isLive(void* value)
{
    const auto& lifetimes = tracked().lifetimes;
    const auto it = lifetimes.find(value);
    return it == lifetimes.end() || !it->second.expired();
}

void forgetTrackedObjects()
{
    tracked().lifetimes.clear();
    tracked().pushesSinceSweep = 0;
}

int isUsertype(lua_State* L, int index, const char* type, int optional, tolua_Error* error)
{
    if (!tolua_isusertype(L, index, type, optional, error))
        return 0;
    if (!lua_isuserdata(L, index))
        return 1;
    const int at = absolute(L, index);
    void* value = *static_cast<void**>(lua_touserdata(L, at));
    if (value && (isLive(value) || !isTrackedValue(L, at, value)))
        return 1;
    invalidate(L, at);
    error->index = index;
    error->array = 0;
    error->type = type;
    return 0;
}

int toInt(lua_State* L, int index, double fallback)
{
    return engine::wholeOf<int>(tolua_tonumber(L, index, fallback));
}

unsigned char toByte(lua_State* L, int index, double fallback)
{
    return engine::wholeOf<unsigned char>(tolua_tonumber(L, index, fallback));
}

void* toUsertype(lua_State* L, int index, void* fallback)
{
    const int at = absolute(L, index);
    void* value = tolua_tousertype(L, at, fallback);
    if (value && value != fallback && !isLive(value) && isTrackedValue(L, at, value)) {
        invalidate(L, at);
        return nullptr;
    }
    return value;
}

} // namespace lua
