/*
 * Tests the shared Lua engine from both sides: C++ runs chunks, calls global functions and hands
 * over nodes, while scripts build and use engine objects through the bindings. Nodes may be gone
 * while a script variable still names them, so the engine has to notice this before the pointer is
 * used. Server scripts go through executeUntrusted(), which gives them their own globals, a limit
 * on running time and a reduced set of libraries, and hands over only the functions named in its
 * last argument. Failures appear as a false result and a log line, and the Lua state stays usable
 * after them.
 */
#include "lua/LuaEngine.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "lua/Binding.h"
#include "lua/BindingChecks.h"
#include "support/EngineTest.h"
#include "support/Growth.h"
#include "support/LogCapture.h"

#include <lua.hpp>

#include <filesystem>

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// Gives each test the shared engine on top of the engine's own fixture. The Lua state does not
// outlive a test, so a global such as answer, set by one, is nil in another.
class LuaEngineTest : public EngineTest {
protected:
    void TearDown() override
    {
        // Lua ends first, while what the base fixture set up is still there for anything the state
        // lets go of.
        lua::LuaEngine::end();
        EngineTest::TearDown();
    }

    lua::LuaEngine& lua() { return lua::LuaEngine::shared(); }

    // Reads a global as text, so the number 42 gives "42". Values that Lua does not turn into
    // text, such as tables and booleans, give "nil" just like a missing one.
    std::string global(const char* name)
    {
        lua_State* L = lua().state();
        lua_getglobal(L, name);
        const char* text = lua_tostring(L, -1);
        // The text is copied before the pop, because Lua guarantees the pointer only while the
        // value is on the stack.
        std::string value = text ? text : "nil";
        lua_pop(L, 1);
        return value;
    }
};

TEST_F(LuaEngineTest, RunsAChunkOnTheOneState)
{
    EXPECT_TRUE(lua().executeString("answer = 6 * 7", "conf/a.lua"));
    EXPECT_EQ(lua::LuaEngine::shared().state(), lua().state());
    EXPECT_EQ(global("answer"), "42");
}

TEST_F(LuaEngineTest, AnErrorIsOneLineWithFileAndLine)
{
    const LogCapture log;
    EXPECT_FALSE(lua().executeString("x = 1\nerror('bad\\nthing')", "npc/npc_1/npc_1.lua"));
    // This one fails while being compiled, the other while running; both give one entry.
    EXPECT_FALSE(lua().executeString("x = = 1", "conf/broken.lua"));
    ASSERT_EQ(log.count("[er] lua:"), 2);
    EXPECT_EQ(log.count("npc/npc_1/npc_1.lua:2: bad thing"), 1);
    EXPECT_EQ(log.count("conf/broken.lua:1:"), 1);
    // The state goes on.
    EXPECT_TRUE(lua().executeString("y = 2", "conf/a.lua"));
}

TEST_F(LuaEngineTest, CallsAGlobalFunctionAndReadsItsResult)
{
    // Returns the text '1' for kind 3 and the number 2 otherwise; the result's integer has to be
    // right for both.
    lua().executeString("function clickBtn(kind, text) if kind == 3 then return '1' end return 2 end", "npc.lua");
    EXPECT_EQ(lua().call("clickBtn", {3LL, std::string_view("a=1")}).integer, 1);
    EXPECT_EQ(lua().call("clickBtn", {4LL, std::string_view("a=1")}).integer, 2);
    // A missing function is an ordinary failed result, and a function removed by clearGlobals()
    // ends the same way.
    const auto missing = lua().call("endDialogue", {1LL});
    EXPECT_FALSE(missing.ok);
    lua().clearGlobals({"clickBtn"});
    EXPECT_FALSE(lua().call("clickBtn", {3LL}).ok);
}

TEST_F(LuaEngineTest, AFreedNodeIsRefusedNotTouched)
{
    stage();
    lua().executeString("node = engine.Node:create()  node:setTag(5)  kept = engine.Layer:create()", "a.lua");
    // A layer made on the C++ side, separate from the script's global of the same name.
    auto* kept = engine::Layer::create();
    stage().addChild(kept);
    frames(); // Nothing holds the node any more.
    const LogCapture log;
    // The freed node is tried as the receiver and then as an argument. Each use must end in a Lua
    // error, hence two entries in the log.
    EXPECT_FALSE(lua().executeString("node:setTag(6)", "b.lua"));
    EXPECT_FALSE(lua().executeString("engine.Node:create():addChild(node)", "c.lua"));
    EXPECT_EQ(log.count("error in function"), 2);
    kept->removeFromParent();
}

TEST_F(LuaEngineTest, APlainValueWhereAFreedNodeWasPassesForItsOwnClass)
{
    lua_State* L = lua().state();
    auto vector = std::make_unique<engine::Vec2>(3, 4);
    // The node is tracked under the vector's address, as it would be had the vector later been made where it was.
    engine::Node* node = engine::Node::create();
    // Keeps the node alive until Lua knows it. After the release and a few frames nothing holds
    // it, while the global still names it.
    node->retain();
    lua::pushTracked(L, vector.get(), node, "engine::Node");
    lua_setglobal(L, "gone");
    node->release();
    frames();

    // The same address is now pushed as a plain vector. What is remembered about the dead node
    // there must not make this value invalid.
    tolua_pushusertype(L, vector.get(), "engine::Vec2");
    lua_setglobal(L, "plain");
    const LogCapture log;
    EXPECT_TRUE(lua().executeString("engine.Node:create():setPosition(plain)", "a.lua"));
    // The old value keeps its own class at that shared address, so it is still refused as a node.
    EXPECT_FALSE(lua().executeString("gone:setTag(1)", "b.lua"));
    EXPECT_EQ(log.count("error in function"), 1);
}

// As a script does that lays out a long list of rows: each row is handed to it several times, and they all stay.
TEST_F(LuaEngineTest, HandingManyLiveNodesToAScriptTakesTheirLength)
{
    lua_State* L = lua().state();
    constexpr int kHandedOver = 4;
    EXPECT_TRUE(growsWithLength(100'000, [&](int count) {
        // The list holds all its rows during the measurement, so each push meets a growing number
        // of live nodes: 100,000 rows make 400,000 pushes.
        engine::Node& list = *stage().add(engine::Node::create());
        const double took = secondsOf([&] {
            for (int i = 0; i < count; ++i) {
                auto* row = list.add(engine::Node::create());
                for (int time = 0; time < kHandedOver; ++time) {
                    lua::push(L, row, "engine::Node");
                    // Without the pop the Lua stack would grow with each push.
                    lua_pop(L, 1);
                }
            }
        });
        // Removing the list is left out of the measured time.
        list.removeFromParent();
        return took;
    }));

    // What a gone node left is still refused.
    engine::Node* node = engine::Node::create();
    node->retain();
    lua::push(L, node, "engine::Node");
    lua_setglobal(L, "gone");
    node->release();
    frames();
    const LogCapture log;
    EXPECT_FALSE(lua().executeString("gone:setTag(1)", "a.lua"));
    EXPECT_EQ(log.count("error in function"), 1);
}

TEST_F(LuaEngineTest, AScriptBuildsAMenuWithALuaHandler)
{
    stage();
    auto* layer = engine::Layer::create();
    stage().addChild(layer);
    lua_State* L = lua().state();
    lua::push(L, layer, "engine::Layer");
    lua_setglobal(L, "layer");
    // The script's locals end with the chunk. The menu, the item and its handler live on because
    // the layer, which is on the stage, holds them.
    ASSERT_TRUE(lua().executeString(R"(
        local menu = engine.Menu:create()
        local item = engine.MenuItemImage:create("commBtn/btn6_n.png", "commBtn/btn6_s.png")
        item:setTag(9)
        item:setPosition(engine.Vec2(100, 50))
        item:setTapHandler(function(sender) tapped = sender:tag() end)
        menu:addChild(item)
        layer:addChild(menu, 1, 77)
    )",
                                    "dialog.lua"));
    auto* menu = layer->childByTag(77);
    ASSERT_NE(menu, nullptr);
    auto* item = dynamic_cast<engine::MenuItem*>(menu->childByTag(9));
    ASSERT_NE(item, nullptr);
    // Activating the item from C++ runs the Lua function with the item as sender, which stores its
    // tag, 9, in a global.
    item->activate();
    EXPECT_EQ(global("tapped"), "9");
    layer->removeFromParent();
}

} // namespace

namespace {

// Each of these, sent as a script, must fail or find nothing to call, and leave the marker file unmade.
const char* const kHostileScripts[] = {
    "os.execute('touch MARK')",
    "io.open('MARK', 'w'):write('x')",
    "require('ffi')",
    "local ffi = package.loaded.ffi ffi.cdef('int system(const char*);') ffi.C.system('touch MARK')",
    "getfenv(0).os.execute('touch MARK')",
    "getfenv(print).io.open('MARK', 'w')",
    "loadstring('os.execute(\"touch MARK\")')()",
    "load(function() return nil end)",
    "dofile('MARK')",
    "debug.getregistry()",
    "tolua.cast(engine.Node:create(), 'engine::Sprite')",
    "_G.os.execute('touch MARK')",
    "jit.off()",
    "string.dump(print)",
    "collectgarbage('stop')",
    "getmetatable('').__index.rep = nil",
    "coroutine.wrap(function() os.execute('touch MARK') end)()",
};

TEST_F(LuaEngineTest, AServerScriptReachesNothingOutsideItsSandbox)
{
    // The scripts name no entry points, so the list is empty. Each runs in the same Lua state, and
    // a later one must fail as surely as the first.
    for (const char* script : kHostileScripts) {
        EXPECT_FALSE(lua().executeUntrusted(script, "npc 7", {})) << script;
    }
    // A relative path could end up in the working directory or in the data folder, so both are
    // searched.
    EXPECT_FALSE(std::filesystem::exists("MARK"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "MARK"));
    // The shared state keeps its libraries.
    EXPECT_TRUE(lua().executeString("assert(os.execute and io.open and string.rep and getfenv)", "check.lua"));
}

TEST_F(LuaEngineTest, AServerScriptThatDoesNotEndFails)
{
    const LogCapture log;
    EXPECT_FALSE(lua().executeUntrusted("while true do end", "npc 7", {}));
    // Loading only defines the function, so it succeeds. The endless loop starts in call(), after
    // executeUntrusted() has returned, and the limit must still apply there.
    ASSERT_TRUE(lua().executeUntrusted("function clickBtn() local n = 0 repeat n = n + 1 until false end", "npc 7",
                                       {"clickBtn"}));
    EXPECT_FALSE(lua().call("clickBtn").ok);
    EXPECT_EQ(log.count("the script ran too long"), 2);
    // The game's own scripts are not counted.
    EXPECT_TRUE(lua().executeString("local n = 0 for i = 1, 300000000 do n = n + 1 end", "busy.lua"));
}

TEST_F(LuaEngineTest, AServerScriptsTapHandlerThatDoesNotEndFails)
{
    stage();
    const LogCapture log;
    // The handler is started by neither executeUntrusted() nor call(), but by the menu item
    // itself, so the limit has to follow the function.
    ASSERT_TRUE(lua().executeUntrusted(R"(
        made = engine.MenuItem:create()
        made:setTapHandler(function() while true do end end)
    )",
                                       "npc 7", {"made"}));
    lua_State* L = lua().state();
    lua_getglobal(L, "made");
    // The cast checks nothing at run time; it relies on the script having made a MenuItem. The
    // reference keeps the item alive after the pop and during its handler.
    const engine::Ref<engine::MenuItem> item = static_cast<engine::MenuItem*>(lua::toUsertype(L, -1, nullptr));
    lua_pop(L, 1);
    ASSERT_TRUE(item);
    item->activate();
    EXPECT_EQ(log.count("the script ran too long"), 1);
}

TEST_F(LuaEngineTest, AServerScriptRunsAsSourceOnly)
{
    lua_State* L = lua().state();
    // Compiles the chunk and leaves it on the stack without running it, so answer is still unset.
    ASSERT_EQ(luaL_loadstring(L, "answer = 42"), 0);
    lua_getglobal(L, "string");
    lua_getfield(L, -1, "dump");
    // The stack holds the chunk, the string table and dump, which puts the chunk at -3.
    lua_pushvalue(L, -3);
    lua_call(L, 1, 1);
    // Bytecode can contain zero bytes, so its length is taken from Lua and not from a terminator.
    size_t length = 0;
    const char* bytes = lua_tolstring(L, -1, &length);
    const std::string bytecode(bytes, length);
    // Removes the chunk, the string table and the dumped text; the call has already taken dump and
    // its argument.
    lua_pop(L, 3);

    const LogCapture log;
    EXPECT_FALSE(lua().executeUntrusted(bytecode, "npc 7", {}));
    // The bytecode would have set 42 had it run.
    EXPECT_EQ(global("answer"), "nil");
    EXPECT_EQ(log.count("[er] lua:"), 1);
}

TEST_F(LuaEngineTest, AServerScriptKeepsItsGlobalsAndHandsOverItsEntryPoints)
{
    // The script checks its own surroundings: VXTaskLua is absent, while the engine's classes and
    // string formatting are there.
    ASSERT_TRUE(lua().executeUntrusted(R"(
        secret = 5
        function clickBtn(kind, text) return kind + secret end
        assert(VXTaskLua == nil and engine.Node ~= nil and string.format('%d', 3) == '3')
    )",
                                       "npc 7", {"clickBtn", "endDialogue"}));
    EXPECT_EQ(global("secret"), "nil");
    // The function still reaches its script's own variable, 2 + 5 = 7, although the shared globals
    // do not show it.
    EXPECT_EQ(lua().call("clickBtn", {2LL}).integer, 7);
    // An entry point that is named but not defined does not make the load fail, only the later
    // call.
    EXPECT_FALSE(lua().call("endDialogue", {2LL}).ok);
    // A second script without the function takes the first one's away.
    ASSERT_TRUE(lua().executeUntrusted("x = 1", "npc 8", {"clickBtn"}));
    EXPECT_FALSE(lua().call("clickBtn", {2LL}).ok);
}

} // namespace

namespace {

TEST_F(LuaEngineTest, AServerScriptCannotChangeOrTakeApartTheBoundClasses)
{
    // Changing a class would hand its own code to the game's scripts that call the class later.
    ASSERT_TRUE(lua().executeString("realCreate = engine.Node.create", "keep.lua"));
    // Tries a method, a whole class and a metatable in turn; each attempt must raise an error and
    // not just be ignored.
    EXPECT_FALSE(lua().executeUntrusted("engine.Node.create = function() end", "npc 7", {}));
    EXPECT_FALSE(lua().executeUntrusted("engine.Layer = {}", "npc 7", {}));
    EXPECT_FALSE(lua().executeUntrusted("setmetatable(engine.Node, {})", "npc 7", {}));
    // Compared with the function saved beforehand, so a replacement that merely behaves alike
    // would be noticed.
    EXPECT_TRUE(lua().executeString("assert(engine.Node.create == realCreate)", "check.lua"));
    // The binding's own parts, through a class or a value: freeing, retyping or replacing boxed values.
    const char* const internals[] = {
        "assert(engine.Node.tolua_ubox == nil)",
        "assert(engine.Vec2(1, 2).tolua_ubox == nil)",
        "assert(engine.Node:create().__gc == nil and engine.Node:create().__index == nil)",
        "assert(engine.Vec2(1, 2).__gc == nil and engine.Vec2.__call == nil)",
    };
    // Reading these names has to give nil without an error, since a script passes only when its
    // assertion runs and holds.
    for (const char* script : internals)
        EXPECT_TRUE(lua().executeUntrusted(script, "npc 7", {})) << script;
    // The classes still work from outside, statics and constructors included.
    EXPECT_TRUE(lua().executeUntrusted(R"(
        local node = engine.Node:create()
        node:setTag(4)
        local at = engine.Vec2(3, 4)
        assert(node:tag() == 4 and at.x == 3 and engine.Node == engine.Node)
    )",
                                       "npc 7", {}));
    // The shared state is tried last, to show that the game's own scripts can still construct
    // values and call statics.
    EXPECT_TRUE(
        lua().executeString("assert(engine.Vec2(1, 2).x == 1 and engine.Node:create():tag() ~= nil)", "ok.lua"));
}

} // namespace
