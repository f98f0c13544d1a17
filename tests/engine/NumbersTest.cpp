// Every reader of a number in a text, given the texts that a careless or hostile file, script, server or player
// writes: a number too large for an int reads as the nearest one, never as 0, another number or an overflow.

#include "engine/Numbers.h"
#include "Scene/plot/PlotScript.h"
#include "Scene/task/CCTaskLayer.h"
#include "dialogs/daily/DailyActiveConf.h"
#include "engine/Files.h"
#include "engine/PropertyList.h"
#include "fight/FightEffectScript.h"
#include "gamebase/GameComm.h"
#include "logic/chat/ChatMarkup.h"
#include "lua/LuaEngine.h"
#include "script/VXCallLua.h"
#include "script/VXTaskLua.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

namespace {

// This is 2^31 - 128, the largest 32-bit float that still fits an int; the next float up is 2^31
// itself.
constexpr int kLargestPlotNumber = 2147483520;

// The defaults describe a reader that takes leading digits and gives 0 for none. The table below
// fills the fields by position, so a reader that differs only in a later one must repeat those
// before it.
struct Reader {
    const char* name;
    std::function<int(const std::string&)> read;
    int blank = 0;    // what a text without a number reads as
    int partial = 12; // what "12abc" reads as
    int most = INT_MAX;
    int least = INT_MIN;
};

class NumbersFromText : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Makes the script that luaGlobal writes under the data folder resolvable by its short
        // name.
        engine::files::prependSearchPath(dataFolder());
    }

    void TearDown() override
    {
        // Whatever the readers left running is ended before the base fixture is taken down.
        VXCallLua::removeSelf();
        lua::LuaEngine::end();
        EngineTest::TearDown();
    }

    // Writes a script that assigns the text to a global and reads that global back as an integer.
    // The same file is overwritten at each call, so a kept copy of an earlier script would give a
    // wrong answer.
    int luaGlobal(const std::string& text)
    {
        std::string quoted;
        // Each byte becomes a decimal escape, so "-5" is written as \45\53 and quotes or line
        // breaks cannot end the Lua string early. What follows an escape is a backslash or the
        // closing quote, never a digit, so short escapes stay unambiguous. The cast to unsigned
        // char keeps high bytes from turning negative.
        for (const char c : text)
            quoted += fmt::format("\\{}", static_cast<int>(static_cast<unsigned char>(c)));
        engine::files::writePath(dataFolder() + "conf/number.lua", "value = \"" + quoted + "\"");
        return VXCallLua::sharedHD()->getLuaVarInteger("conf/number.lua", "value");
    }
};

TEST_F(NumbersFromText, EveryReaderSaturatesAndReadsBlankAndNegativeNumbers)
{
    // Where a reader expects a format, the text is set inside a valid piece of it, so the number
    // must also end at the right delimiter. In the list "2,7," plus the text, index 1 is the text
    // under test: the leading 2 is not an element of the result.
    const std::vector<Reader> readers{
        {"the engine's reader", [](const std::string& t) { return engine::leadingInt(t); }},
        {"a property list", [](const std::string& t) { return engine::PropertyList(t).asInt(); }},
        {"a server's text", [](const std::string& t) { return GameComm::getAttribute(t); }},
        {"the chat mark-up", [](const std::string& t) { return markup::leadingNumber(t); }},
        {"the NPC dialogue's command text",
         [](const std::string& t) { return CCTaskLayer::getParamValue("type=1&taskid=" + t + "&x=1", "taskid"); }},
        {"the task script host's command text",
         [](const std::string& t) { return VXTaskLua::getParamValue("type=1&taskid=" + t + "&x=1", "taskid"); }, -1},
        {"the task script host's list",
         [](const std::string& t) { return VXTaskLua::analyzeString("2,7," + t).at(1); }},
        {"a plot command's argument", [](const std::string& t) { return static_cast<int>(plot::getAttribute(t)); }, 0,
         12, kLargestPlotNumber, -kLargestPlotNumber},
        {"a dialogue line's speaker",
         [](const std::string& t) { return plot::parseDialogueFile(t + ";101;").at(0).speaker; }, 0, 12,
         kLargestPlotNumber, -kLargestPlotNumber},
        {"a dialogue line's text id",
         [](const std::string& t) { return plot::parseDialogueFile("0;" + t + ";").at(0).textNumber(); }},
        {"the daily activities' file", [](const std::string& t) { return daily_conf::toInt(t); }},
        {"a fight effect script",
         [](const std::string& t) { return parseFightEffectScript("start:png:slash;x:" + t + ";").value().at(0).x; }},
        {"a fight effect's list", [](const std::string& t) { return fightScriptNumbers(t + ",5").at(0); }},
        // Lua reads the text as a number first; a text that is not wholly one is no number.
        {"a script's global", [this](const std::string& t) { return luaGlobal(t); }, -1, -1},
    };
    // The expectation is a function because the limits differ: 2147483648 reads as 2147483647 for
    // most readers, but as 2147483520 for a plot command. The 400 nines exceed even a double, so a
    // reader that goes through one meets infinity.
    const struct {
        std::string text;
        std::function<int(const Reader&)> expected;
    } texts[] = {
        {"99999999999", [](const Reader& r) { return r.most; }},
        {std::string(400, '9'), [](const Reader& r) { return r.most; }},
        {"2147483648", [](const Reader& r) { return r.most; }},
        {"-99999999999", [](const Reader& r) { return r.least; }},
        {"-2147483649", [](const Reader& r) { return r.least; }},
        {"-5", [](const Reader&) { return -5; }},
        {" 101", [](const Reader&) { return 101; }},
        {"12abc", [](const Reader& r) { return r.partial; }},
        {"", [](const Reader& r) { return r.blank; }},
    };
    for (const Reader& reader : readers) {
        for (const auto& [text, expected] : texts)
            EXPECT_EQ(reader.read(text), expected(reader)) << reader.name << " of \"" << text << "\"";
    }
}

TEST(Numbers, AWholeOfARealNumberIsTheNearestOneOfItsType)
{
    EXPECT_EQ(engine::wholeOf<int>(3e9), INT_MAX);
    EXPECT_EQ(engine::wholeOf<int>(-3e9), INT_MIN);
    // The fraction is cut off towards zero, which also makes -7.9 into -7.
    EXPECT_EQ(engine::wholeOf<int>(2147483647.9), INT_MAX);
    EXPECT_EQ(engine::wholeOf<int>(-7.9), -7);
    EXPECT_EQ(engine::wholeOf<int>(NAN), 0);
    EXPECT_EQ(engine::wholeOf<long long>(1e19), LLONG_MAX);
    EXPECT_EQ(engine::wholeOf<long long>(-1e300), LLONG_MIN);
    // The literal is 2^53 + 1, which a double cannot hold; it has already been rounded to 2^53
    // before the call.
    EXPECT_EQ(engine::wholeOf<long long>(9007199254740993.0), 9007199254740992LL);
    EXPECT_EQ(engine::wholeOf<unsigned char>(-1), 0);
    // Plain wrapping would give 300 - 256 = 44.
    EXPECT_EQ(engine::wholeOf<unsigned char>(300), 255);
}

} // namespace
