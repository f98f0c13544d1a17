#include "lua/LuaEngine.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "lua/Binding.h"
#include "lua/EngineBinding.h"

#include <lua.hpp>
#include <luajit.h>

#include <algorithm>
#include <memory>
#include <set>

namespace lua {
namespace {

std::unique_ptr<LuaEngine>& instance()
{
    static std::unique_ptr<LuaEngine> engine;
    return engine;
}

// What a sandboxed script may call, beside the bound classes.
constexpr const char* kSafeBase[] = {"assert",   "error",    "ipairs",       "next", "pairs",  "pcall",
                                     "select",   "tonumber", "tostring",     "type", "unpack", "xpcall",
                                     "rawequal", "rawget",   "setmetatable", "print"};
constexpr const char* kCopiedLibraries[] = {"string", "table", "math", "coroutine"};
constexpr const char* kSafeOs[] = {"time", "clock", "date", "difftime"};
// Functions of the copied libraries that reach past the sandbox.
constexpr const char* kStringLeaks[] = {"dump"};
// Globals that no module's names may bring in.
constexpr const char* kNeverBound[] = {"tolua",   "ffi",     "jit",    "debug",          "io",       "os",
                                       "package", "require", "load",   "loadstring",     "loadfile", "dofile",
                                       "getfenv", "setfenv", "module", "collectgarbage", "newproxy", "getmetatable",
                                       "rawset",  "_G"};

int print(lua_State* L)
{
    std::string line;
    const int count = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        if (i > 1)
            line += '\t';
        if (text)
            line.append(text, length);
        lua_pop(L, 1);
    }
    engine::log("[lua] {}", line);
    return 0;
}

std::set<std::string> globalNames(lua_State* L)
{
    std::set<std::string> names;
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TSTRING)
            names.insert(lua_tostring(L, -1));
    }
    return names;
}

// A shallow copy of the table on top, left on top.
void copyTable(lua_State* L)
{
    const int source = lua_gettop(L);
    lua_newtable(L);
    lua_pushnil(L);
    while (lua_next(L, source) != 0) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -4);
    }
    lua_remove(L, source);
}

// A run from outside may not hang the game: past this many instructions it fails. The code is interpreted, not
// compiled, so that the count reaches it.
constexpr int kHookEvery = 1000;
constexpr long kHookBudget = 200'000'000 / kHookEvery;

struct Budget {
    int depth = 0;
    long hooks = 0;
};

Budget& budget()
{
    static Budget state;
    return state;
}

void countHook(lua_State* L, lua_Debug*)
{
    if (++budget().hooks > kHookBudget)
        luaL_error(L, "the script ran too long");
}

// Counts the instructions of the outermost run into Lua while it lives.
class BudgetScope {
public:
    explicit BudgetScope(lua_State* L) : state_(L)
    {
        if (budget().depth++ == 0) {
            budget().hooks = 0;
            lua_sethook(L, countHook, LUA_MASKCOUNT, kHookEvery);
        }
    }
    ~BudgetScope()
    {
        if (--budget().depth == 0)
            lua_sethook(state_, nullptr, 0, 0);
    }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    lua_State* state_;
};

std::string chunkLabel(std::string_view name)
{
    return "@" + std::string(name);
}

std::set<std::string>& boundNames()
{
    static std::set<std::string> names;
    return names;
}

// The binding library's own parts of a class: its lookup and clean-up functions, its operators, its table of boxed
// values. Reached through a value or a class, they would let a script free or retype a native object.
bool isHiddenKey(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TSTRING)
        return false;
    const std::string_view key = lua_tostring(L, index);
    static const std::set<std::string_view> metamethods = {
        "__index", "__newindex", "__gc", "__call", "__add", "__sub",    "__mul",      "__div",  "__mod",      "__pow",
        "__unm",   "__len",      "__eq", "__lt",   "__le",  "__concat", "__tostring", "__mode", "__metatable"};
    return key.starts_with("tolua_") || key.starts_with(".") || metamethods.contains(key);
}

// A class's lookup for its values, less the hidden keys. Upvalue 1: the binding library's lookup.
int guardedIndex(lua_State* L)
{
    if (isHiddenKey(L, 2))
        return 0;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

// Walks the class table on top of the stack and its bases: whether one of them holds the key at 2 in its table named
// `section` (the getters or setters), or, with `orOwn`, itself. Leaves the stack to the caller to reset.
bool chainHolds(lua_State* L, const char* section, bool orOwn)
{
    const auto holdsKey = [L] {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        const bool held = !lua_isnil(L, -1);
        lua_pop(L, 1);
        return held;
    };
    for (int depth = 0; depth < 64 && lua_istable(L, -1); ++depth) {
        if (orOwn && holdsKey())
            return true;
        lua_pushstring(L, section);
        lua_rawget(L, -2);
        const bool found = lua_istable(L, -1) && holdsKey();
        lua_pop(L, 1);
        if (found)
            return true;
        if (!lua_getmetatable(L, -1))
            break;
        lua_remove(L, -2);
    }
    return false;
}

// Whether the value at 1 has a class member, function or variable, named by the key at 2.
bool namesMember(lua_State* L)
{
    if (!lua_isuserdata(L, 1) || lua_type(L, 2) != LUA_TSTRING || !lua_getmetatable(L, 1))
        return false;
    const int top = lua_gettop(L) - 1;
    const bool found = chainHolds(L, ".get", true);
    lua_settop(L, top);
    return found;
}

// A class's store of a value's fields, which refuses to cover a member: a field of a shared object that covered one
// would run in place of the member for every script that calls it. Variables with a setter are set as before.
// Upvalue 1: the binding library's store.
int guardedNewIndex(lua_State* L)
{
    if (namesMember(L)) {
        lua_getmetatable(L, 1);
        const bool settable = chainHolds(L, ".set", false);
        lua_settop(L, 3);
        if (!settable)
            return luaL_error(L, "the game's classes cannot be changed");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 3, 0);
    return 0;
}

// Puts the guarded lookup and store on every class of the binding: a class is a table of the registry that the registry
// also maps back to its name.
void guardClasses(lua_State* L)
{
    std::vector<std::string> classes;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
            lua_pushvalue(L, -1);
            lua_rawget(L, LUA_REGISTRYINDEX);
            if (lua_type(L, -1) == LUA_TSTRING && lua_rawequal(L, -1, -3))
                classes.emplace_back(lua_tostring(L, -3));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    for (const auto& name : classes) {
        lua_getfield(L, LUA_REGISTRYINDEX, name.c_str());
        lua_pushliteral(L, "__index");
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1) && lua_tocfunction(L, -1) != guardedIndex) {
            lua_pushcclosure(L, guardedIndex, 1);
            lua_pushliteral(L, "__index");
            lua_insert(L, -2);
            lua_rawset(L, -3);
        } else {
            lua_pop(L, 1);
        }
        lua_pushliteral(L, "__newindex");
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1) && lua_tocfunction(L, -1) != guardedNewIndex) {
            lua_pushcclosure(L, guardedNewIndex, 1);
            lua_pushliteral(L, "__newindex");
            lua_insert(L, -2);
            lua_rawset(L, -3);
        } else {
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
}

// The registry key of the weak table from a real module or class table to its read-only stand-in.
constexpr const char* kReadOnlyViews = "vx.readonly";

void pushReadOnly(lua_State* L, int index);

// Upvalue 1: the real table.
int readOnlyIndex(lua_State* L)
{
    if (isHiddenKey(L, 2))
        return 0;
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(1));
    if (lua_istable(L, -1))
        pushReadOnly(L, lua_gettop(L));
    return 1;
}

int readOnlyNewIndex(lua_State* L)
{
    return luaL_error(L, "the game's classes cannot be changed");
}

// Calls the real table, as `Class(...)` does.
int readOnlyCall(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_replace(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Leaves on top a stand-in for the module or class table at `index`: it reads through to the table, less the hidden
// keys, and refuses writes. A class's stand-in passes for the class in the binding's checks.
void pushReadOnly(lua_State* L, int index)
{
    index = index < 0 ? lua_gettop(L) + index + 1 : index;
    pushWeakRegistryTable(L, kReadOnlyViews, "k");
    const int views = lua_gettop(L);
    lua_pushvalue(L, index);
    lua_rawget(L, views);
    if (lua_istable(L, -1)) {
        lua_replace(L, views);
        lua_replace(L, index);
        lua_settop(L, index);
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    const int view = lua_gettop(L);
    lua_newtable(L);
    lua_pushvalue(L, index);
    lua_pushcclosure(L, readOnlyIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, readOnlyNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, index);
    lua_pushcclosure(L, readOnlyCall, 1);
    lua_setfield(L, -2, "__call");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, view);
    // The binding knows a class table by its name in the registry.
    lua_pushvalue(L, index);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_type(L, -1) == LUA_TSTRING) {
        lua_pushvalue(L, view);
        lua_insert(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    } else {
        lua_pop(L, 1);
    }
    lua_pushvalue(L, index);
    lua_pushvalue(L, view);
    lua_rawset(L, views);
    lua_replace(L, index);
    lua_settop(L, index);
}

} // namespace

std::string oneLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    }
    return line;
}

LuaEngine& LuaEngine::shared()
{
    auto& engine = instance();
    if (!engine) {
        engine.reset(new LuaEngine);
        engine->open();
    }
    return *engine;
}

void LuaEngine::end()
{
    instance().reset();
}

bool LuaEngine::isOpen()
{
    return instance() != nullptr;
}

LuaEngine::LuaEngine() = default;

LuaEngine::~LuaEngine()
{
    if (state_)
        lua_close(state_);
    forgetTrackedObjects();
}

void LuaEngine::open()
{
    state_ = luaL_newstate();
    luaL_openlibs(state_);
    lua_register(state_, "print", print);
    const auto before = globalNames(state_);
    openEngineBinding(state_);
    for (const auto opener : modules_)
        opener(state_);
    boundNames().clear();
    for (const auto& name : globalNames(state_)) {
        if (!before.contains(name))
            boundNames().insert(name);
    }
    buildSandboxBase();
}

void LuaEngine::addModule(ModuleOpener opener)
{
    if (std::find(modules_.begin(), modules_.end(), opener) != modules_.end())
        return;
    modules_.push_back(opener);
    const auto before = globalNames(state_);
    opener(state_);
    for (const auto& name : globalNames(state_)) {
        if (!before.contains(name))
            boundNames().insert(name);
    }
    buildSandboxBase();
}

void LuaEngine::buildSandboxBase()
{
    lua_State* L = state_;
    if (sandboxBase_)
        luaL_unref(L, LUA_REGISTRYINDEX, sandboxBase_);
    lua_newtable(L);
    const int base = lua_gettop(L);
    for (const char* name : kSafeBase) {
        lua_getglobal(L, name);
        lua_setfield(L, base, name);
    }
    for (const char* name : kCopiedLibraries) {
        lua_getglobal(L, name);
        copyTable(L);
        lua_setfield(L, base, name);
    }
    lua_getfield(L, base, "string");
    for (const char* name : kStringLeaks) {
        lua_pushnil(L);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_getglobal(L, "os");
    for (const char* name : kSafeOs) {
        lua_getfield(L, -1, name);
        lua_setfield(L, -3, name);
    }
    lua_pop(L, 1);
    lua_setfield(L, base, "os");
    const std::set<std::string> never(std::begin(kNeverBound), std::end(kNeverBound));
    guardClasses(L);
    // A script from outside may read the bound modules and classes but not change what the game's scripts call.
    for (const auto& name : boundNames()) {
        if (never.contains(name))
            continue;
        lua_getglobal(L, name.c_str());
        if (lua_istable(L, -1))
            pushReadOnly(L, -1);
        lua_setfield(L, base, name.c_str());
    }
    sandboxBase_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

std::optional<std::string> LuaEngine::readScript(std::string_view name)
{
    if (!engine::files::exists(name))
        return std::nullopt;
    return engine::files::read(name);
}

void LuaEngine::reportError(std::string_view context)
{
    const char* message = lua_tostring(state_, -1);
    const std::string text = oneLine(message ? message : "(error object is not a string)");
    if (context.empty())
        engine::log("[er] lua: {}", text);
    else
        engine::log("[er] lua: {}: {}", context, text);
    lua_pop(state_, 1);
}

bool LuaEngine::executeString(std::string_view text, std::string_view chunkName)
{
    lua_State* L = state_;
    const int top = lua_gettop(L);
    const std::string label = chunkLabel(chunkName);
    if (luaL_loadbuffer(L, text.data(), text.size(), label.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
        reportError();
        lua_settop(L, top);
        return false;
    }
    lua_settop(L, top);
    return true;
}

bool LuaEngine::executeFile(std::string_view name)
{
    const auto text = readScript(name);
    return text && executeString(*text, name);
}

bool LuaEngine::executeUntrusted(std::string_view text, std::string_view chunkName,
                                 std::initializer_list<const char*> exports)
{
    lua_State* L = state_;
    const int top = lua_gettop(L);
    const std::string label = chunkLabel(chunkName);
    if (luaL_loadbufferx(L, text.data(), text.size(), label.c_str(), "t") != 0) {
        reportError();
        lua_settop(L, top);
        return false;
    }
    // The environment: writes stay in it, reads fall through to the safe base.
    lua_newtable(L);
    const int environment = lua_gettop(L);
    lua_pushvalue(L, environment);
    lua_setfield(L, environment, "_G");
    lua_newtable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, sandboxBase_);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, environment);
    lua_pushvalue(L, environment);
    lua_setfenv(L, environment - 1);

    luaJIT_setmode(L, environment - 1, LUAJIT_MODE_ALLFUNC | LUAJIT_MODE_OFF);
    lua_pushvalue(L, environment - 1);
    const BudgetScope counted(L);
    const bool ran = lua_pcall(L, 0, 0, 0) == 0;
    if (!ran)
        reportError();
    for (const char* name : exports) {
        if (ran) {
            lua_pushstring(L, name);
            lua_rawget(L, environment);
        } else {
            lua_pushnil(L);
        }
        lua_setglobal(L, name);
    }
    lua_settop(L, top);
    return ran;
}

void LuaEngine::clearGlobals(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        lua_pushnil(state_);
        lua_setglobal(state_, name);
    }
}

bool LuaEngine::protectedCall(int arguments, int results)
{
    const BudgetScope counted(state_);
    return lua_pcall(state_, arguments, results, 0) == 0;
}

namespace {

// The table and the key are its arguments.
int readField(lua_State* L)
{
    lua_gettable(L, 1);
    return 1;
}

} // namespace

bool LuaEngine::protectedGet(int table, std::string_view key)
{
    lua_State* L = state_;
    if (table < 0 && table > LUA_REGISTRYINDEX)
        table = lua_gettop(L) + table + 1;
    lua_pushcfunction(L, readField);
    lua_pushvalue(L, table);
    lua_pushlstring(L, key.data(), key.size());
    return protectedCall(2, 1);
}

LuaEngine::CallResult LuaEngine::call(const char* function, std::initializer_list<Argument> arguments)
{
    lua_State* L = state_;
    const int top = lua_gettop(L);
    CallResult result;
    if (!protectedGet(LUA_GLOBALSINDEX, function)) {
        const char* message = lua_tostring(L, -1);
        result.error = message ? message : "";
        reportError(function);
        lua_settop(L, top);
        return result;
    }
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, top);
        result.error = fmt::format("no function '{}'", function);
        return result;
    }
    for (const auto& argument : arguments) {
        std::visit(
            [L](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, long long>)
                    lua_pushinteger(L, static_cast<lua_Integer>(value));
                else if constexpr (std::is_same_v<T, double>)
                    lua_pushnumber(L, value);
                else if constexpr (std::is_same_v<T, bool>)
                    lua_pushboolean(L, value);
                else
                    lua_pushlstring(L, value.data(), value.size());
            },
            argument);
    }
    const BudgetScope counted(L);
    if (lua_pcall(L, static_cast<int>(arguments.size()), 1, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        result.error = message ? message : "";
        reportError(function);
        lua_settop(L, top);
        return result;
    }
    result.ok = true;
    result.integer = engine::wholeOf<long long>(lua_tonumber(L, -1));
    lua_settop(L, top);
    return result;
}

} // namespace lua
