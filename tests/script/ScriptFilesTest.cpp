#include "engine/Files.h"
#include "lua/LuaEngine.h"
#include "script/VXCallLua.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <climits>

using testing::Optional;

namespace {

class ScriptFilesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::files::prependSearchPath(dataFolder());
    }

    void TearDown() override
    {
        VXCallLua::removeSelf();
        lua::LuaEngine::end();
        EngineTest::TearDown();
    }

    void write(const std::string& name, std::string_view text)
    {
        ASSERT_TRUE(engine::files::writePath(dataFolder() + name, text));
    }

    VXCallLua& bridge() { return *VXCallLua::sharedHD(); }
};

TEST_F(ScriptFilesTest, TheBridgeIsOneObjectUntilRemoved)
{
    EXPECT_EQ(VXCallLua::sharedHD(), VXCallLua::sharedHD());
    VXCallLua::removeSelf();
    EXPECT_NE(VXCallLua::sharedHD(), nullptr);
}

TEST_F(ScriptFilesTest, ACalledFunctionGetsNineAfterTheTopLevelRan)
{
    write("conf/a.lua",
          "runs = (runs or 0) + 1\nfunction reinit(n) got = n * runs end\nfunction bad() error('no') end");
    EXPECT_EQ(bridge().callLuaFunction("conf/a.lua", "reinit"), std::nullopt);
    EXPECT_EQ(bridge().callLuaFunction("conf/a.lua", "reinit"), std::nullopt);
    // Nine times the second run; reading it runs the file a third time.
    EXPECT_EQ(bridge().getLuaVarInteger("conf/a.lua", "got"), 18);
    EXPECT_EQ(bridge().getLuaVarInteger("conf/a.lua", "runs"), 4);
    const auto error = bridge().callLuaFunction("conf/a.lua", "bad");
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, testing::HasSubstr("no"));
    EXPECT_TRUE(bridge().callLuaFunction("conf/a.lua", "missing").has_value());
}

TEST_F(ScriptFilesTest, AFileThatFailsIsLoggedAndNothingIsCalled)
{
    write("conf/broken.lua", "function reinit() called = true end\nerror('top')");
    const LogCapture log;
    EXPECT_EQ(bridge().callLuaFunction("conf/broken.lua", "reinit"), std::nullopt);
    EXPECT_EQ(log.count("Open Lua Error: 1"), 1);
    EXPECT_EQ(log.count("conf/broken.lua:2: top"), 1);
    EXPECT_EQ(bridge().getLuaVarNumber("conf/missing.lua", "x"), -1.0);
}

TEST_F(ScriptFilesTest, TheVariableReadersTakeTheirKindOnly)
{
    write("conf/v.lua", "count = '12'\nratio = 0.5\nname = 'Ann'\nlist = {a = 1}\nseq = {10, 20}");
    EXPECT_EQ(bridge().getLuaVarInteger("conf/v.lua", "count"), 12);
    EXPECT_EQ(bridge().getLuaVarNumber("conf/v.lua", "ratio"), 0.5);
    EXPECT_THAT(bridge().getLuaVarString("conf/v.lua", "name"), Optional(std::string("Ann")));
    EXPECT_THAT(bridge().getLuaVarOneOfTable("conf/v.lua", "list", "a"), Optional(std::string("1")));
    const LogCapture log;
    EXPECT_EQ(bridge().getLuaVarInteger("conf/v.lua", "list"), -1);
    EXPECT_EQ(bridge().getLuaVarString("conf/v.lua", "list"), std::nullopt);
    EXPECT_EQ(log.count("Open Lua Error: 0"), 2);
}

TEST_F(ScriptFilesTest, AnIntegerBeyondTheRangeOfIntReadsAsTheNearestOne)
{
    write("conf/n.lua", "big = 3000000000\nlow = -3e9\nhuge = 1e300\ntext = '99999999999'\ncut = -7.9\nnan = 0/0");
    const struct {
        const char* name;
        int value;
    } cases[] = {
        {"big", INT_MAX}, {"low", INT_MIN}, {"huge", INT_MAX}, {"text", INT_MAX}, {"cut", -7}, {"nan", 0},
    };
    for (const auto& [name, value] : cases)
        EXPECT_EQ(bridge().getLuaVarInteger("conf/n.lua", name), value) << name;
}

// A script may give the globals, or a table, an __index that raises; the read fails, and the game goes on.
TEST_F(ScriptFilesTest, AGlobalWhoseReadRaisesIsAFailedRead)
{
    write("conf/m.lua", R"(
        list = setmetatable({a = 1}, {__index = function() error('no such key') end})
        setmetatable(_G, {__index = function(_, name) error('no global ' .. name) end})
    )");
    const LogCapture log;
    EXPECT_EQ(bridge().getLuaVarInteger("conf/m.lua", "count"), -1);
    EXPECT_EQ(bridge().getLuaVarNumber("conf/m.lua", "ratio"), -1.0);
    EXPECT_EQ(bridge().getLuaVarString("conf/m.lua", "name"), std::nullopt);
    EXPECT_EQ(bridge().getLuaVarTable("conf/m.lua", "pairsOf"), std::nullopt);
    EXPECT_EQ(bridge().getLuaVarOneOfTable("conf/m.lua", "list", "b"), std::nullopt);
    EXPECT_THAT(bridge().getLuaVarOneOfTable("conf/m.lua", "list", "a"), Optional(std::string("1")));
    EXPECT_EQ(log.count("Open Lua Error: 0"), 5);
    EXPECT_EQ(log.count("no global"), 4);
    EXPECT_EQ(log.count("no such key"), 1);

    const auto error = bridge().callLuaFunction("conf/m.lua", "reinit");
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, testing::HasSubstr("no global reinit"));
    EXPECT_FALSE(lua::LuaEngine::shared().call("reinit").ok);
}

TEST_F(ScriptFilesTest, ATableIsWrittenOutPairByPair)
{
    write("conf/t.lua", "pairsOf = {a = 1, b = 'x'}\nseq = {10, 20}\nplain = 3");
    const auto pairs = bridge().getLuaVarTable("conf/t.lua", "pairsOf");
    ASSERT_TRUE(pairs.has_value());
    EXPECT_TRUE(*pairs == "a:1\tb:x\t" || *pairs == "b:x\ta:1\t") << *pairs;
    // Number keys stay numbers while the table is walked.
    EXPECT_THAT(bridge().getLuaVarTable("conf/t.lua", "seq"), Optional(std::string("1:10\t2:20\t")));
    EXPECT_THAT(bridge().getLuaVarTable("conf/t.lua", "plain"), Optional(std::string()));
    EXPECT_EQ(bridge().getLuaVarTable("conf/none.lua", "plain"), std::nullopt);
}

} // namespace
