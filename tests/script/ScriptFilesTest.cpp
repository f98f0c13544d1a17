#include "engine/Files.h"
#include "lua/LuaEngine.h"
#include "script/VXCallLua.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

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
