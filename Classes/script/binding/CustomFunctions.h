#pragma once

// The functions of the binding module that the generator cannot write: they take the place of the generated ones of
// the same name. Included by the generated binding alone.

#include "lua/BindingChecks.h"
#include "script/binding/BindingHeaders.h"

#include <fmt/format.h>

// A box article is handed over as its box class, so that scripts can call the box functions on it.
#define TOLUA_DISABLE_tolua_CustomLuaClasses_GameArticlesMgr_findArticles00
static int tolua_CustomLuaClasses_GameArticlesMgr_findArticles00(lua_State* tolua_S)
{
    tolua_Error tolua_err;
    if (!tolua_isusertype(tolua_S, 1, "GameArticlesMgr", 0, &tolua_err) || !tolua_isnumber(tolua_S, 2, 0, &tolua_err) ||
        !tolua_isnoobj(tolua_S, 3, &tolua_err)) {
        tolua_error(tolua_S, "#ferror in function 'findArticles'.", &tolua_err);
        return 0;
    }
    auto* self = static_cast<GameArticlesMgr*>(tolua_tousertype(tolua_S, 1, nullptr));
    if (!self)
        tolua_error(tolua_S, "invalid 'self' in function 'findArticles'", nullptr);
    GameArticles* article = self->findArticles(lua::toInt(tolua_S, 2, 0));
    if (auto* fixed = dynamic_cast<VXGameArticlesFixedBox*>(article))
        lua::push(tolua_S, fixed, "VXGameArticlesFixedBox");
    else if (auto* random = dynamic_cast<VXGameArticlesRandBox*>(article))
        lua::push(tolua_S, random, "VXGameArticlesRandBox");
    else
        lua::push(tolua_S, article, "GameArticles");
    return 1;
}

namespace lua {

// Pushes a copy that the collector deletes, or nil.
template <class T>
void pushCopy(lua_State* L, const T* value, const char* type)
{
    if (!value) {
        lua_pushnil(L);
        return;
    }
    tolua_pushusertype(L, new T(*value), type);
    tolua_register_gc(L, lua_gettop(L));
}

// The manager and the index of a one-argument getter, or an error raised with its name.
template <class Manager>
std::pair<Manager*, int> managerAndIndex(lua_State* L, const char* type, const char* function)
{
    tolua_Error error;
    if (!tolua_isusertype(L, 1, type, 0, &error) || !tolua_isnumber(L, 2, 0, &error) || !tolua_isnoobj(L, 3, &error)) {
        tolua_error(L, fmt::format("#ferror in function '{}'.", function).c_str(), &error);
        return {nullptr, 0};
    }
    auto* self = static_cast<Manager*>(tolua_tousertype(L, 1, nullptr));
    if (!self)
        tolua_error(L, fmt::format("invalid 'self' in function '{}'", function).c_str(), nullptr);
    return {self, lua::toInt(L, 2, 0)};
}

} // namespace lua

// These hand over copies, or nil past the end: the manager's lists are replaced by its next answer. The package
// declares them by value, so that their classes get the collector that deletes a copy.
#define TOLUA_DISABLE_tolua_CustomLuaClasses_VXGameTurnTableMgr_getTurnItemByIndex00
static int tolua_CustomLuaClasses_VXGameTurnTableMgr_getTurnItemByIndex00(lua_State* tolua_S)
{
    const auto [self, index] =
        lua::managerAndIndex<VXGameTurnTableMgr>(tolua_S, "VXGameTurnTableMgr", "getTurnItemByIndex");
    lua::pushCopy(tolua_S, self->getTurnItemByIndex(index), "VXGameTurnItem");
    return 1;
}

#define TOLUA_DISABLE_tolua_CustomLuaClasses_VXGameTurnTableMgr_getTurntableAwardByIndex00
static int tolua_CustomLuaClasses_VXGameTurnTableMgr_getTurntableAwardByIndex00(lua_State* tolua_S)
{
    const auto [self, index] =
        lua::managerAndIndex<VXGameTurnTableMgr>(tolua_S, "VXGameTurnTableMgr", "getTurntableAwardByIndex");
    lua::pushCopy(tolua_S, self->getTurntableAwardByIndex(index), "VXGameTurntableAward");
    return 1;
}
