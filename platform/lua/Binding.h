#pragma once

// What the generated bindings call in place of the binding library's own push, check, read and delete, so that a
// counted engine object is pushed as a tracked value. A tracked value is refused once its object is gone: it no longer
// passes for its class, and reading it gives null. Included first by every generated binding.

#include "engine/Object.h"

#include <type_traits>

struct lua_State;

namespace lua {

void pushTracked(lua_State* state, void* value, engine::Object* object, const char* type);
void pushPlain(lua_State* state, void* value, const char* type);

template <class T>
void push(lua_State* state, T* value, const char* type)
{
    using Plain = std::remove_cv_t<T>;
    static_assert(sizeof(Plain) > 0, "include the class's header in the package file");
    auto* pointer = const_cast<Plain*>(value);
    if constexpr (std::is_base_of_v<engine::Object, Plain>)
        pushTracked(state, pointer, pointer ? static_cast<engine::Object*>(pointer) : nullptr, type);
    else
        pushPlain(state, pointer, type);
}

// Lua lets go of an object it owned: a counted object loses Lua's reference (the scene may still hold it), anything
// else is deleted.
template <class T>
void destroy(T* value)
{
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        if (value)
            value->release();
    } else {
        delete value;
    }
}

// Leaves on the stack the registry's table under `key`, made at first use with weak keys ("k") or values ("v").
void pushWeakRegistryTable(lua_State* state, const char* key, const char* mode);

// A number argument taken as an int or a byte: its whole part, the nearest value outside the range, 0 for NaN. A
// script may pass any number, and a script may come from a server.
int toInt(lua_State* state, int index, double fallback);
unsigned char toByte(lua_State* state, int index, double fallback);

// False for a tracked value whose object is gone.
bool isLive(void* value);
// Forgets every tracked value; the state is closing.
void forgetTrackedObjects();

} // namespace lua

#define Mtolua_delete(EXP) lua::destroy(EXP)
