/*
 * Checks how names become files, how property lists are written and read back, and how settings
 * text is taken in. Refused input must give a false, empty or error result, and the tests also
 * check what is recorded or logged about it.
 */
#include "engine/Files.h"
#include "device/Settings.h"
#include "engine/PropertyList.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

using FilesTest = EngineTest;

TEST_F(FilesTest, ANameResolvesOnlyInsideTheSearchPaths)
{
    files::setRoots(dataFolder() + "package", dataFolder() + "files");
    files::writePath(files::packagePath() + "a/note", "packaged");
    files::writePath(files::writablePath() + "a/note", "downloaded");
    // This file really exists, so the refusals below come from where it lies and not from its
    // absence.
    files::writePath(dataFolder() + "secret", "secret");

    EXPECT_EQ(files::read("a/note"), "packaged");
    files::prependSearchPath(files::writablePath());
    EXPECT_EQ(files::read("a/note"), "downloaded");
    EXPECT_EQ(files::read(files::writablePath() + "a/note"), "downloaded");
    EXPECT_EQ(files::readFromPackage("a/note"), "packaged");

    // The explicit length of 8 keeps what follows the zero byte; cut at the zero, the name would
    // be "a/note", which exists. The last name, "a", is a folder.
    for (const std::string& name : {std::string("../secret"), std::string("a/../../secret"), dataFolder() + "secret",
                                    files::writablePath() + "../secret", std::string("a/note\0x", 8), std::string("a")})
        EXPECT_FALSE(files::exists(name)) << name;

    EXPECT_EQ(files::read("absent"), std::nullopt);
    EXPECT_THAT(files::missing(), testing::ElementsAre("absent"));
    files::clearMissing();
}

TEST_F(FilesTest, APropertyListSurvivesWritingAndEveryCutOfItIsRefused)
{
    PropertyList written;
    written.set("a<b", PropertyList("x & 中"));
    written.set("frames", PropertyList(PropertyList::List{PropertyList("{{1,2},{3.5,4}}")}));
    const std::string xml = written.toXml();

    const auto read = PropertyList::parse(xml, "whole");
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)["a<b"].asText(), "x & 中");
    EXPECT_EQ((*read)["frames"].items().at(0).asRect(), Rect(1, 2, 3.5, 4));
    EXPECT_EQ((*read)["absent"]["deeper"].asInt(), 0);

    const LogCapture log;
    // Each shorter length loses the end of the closing tag. With the bracket at 200, lengths 0 to
    // 199 are tried and 200 log lines are due, one for each refusal.
    const int lastBracket = xml.rfind('>');
    for (int length = 0; length < lastBracket; ++length)
        EXPECT_FALSE(PropertyList::parse(xml.substr(0, length), "cut")) << length;
    EXPECT_EQ(log.count("cut"), lastBracket);
}

TEST_F(FilesTest, SettingsRefuseUnknownKeysAndBadValues)
{
    namespace settings = device::settings;
    EXPECT_EQ(settings::assignAll("# note\n\n login_key = 00ff414243444546 \r\nresource.x=a=b"), std::nullopt);
    // The literal is split because \xff would otherwise swallow the A, B and so on as further hex
    // digits, and the length is given because the first byte is zero.
    EXPECT_EQ(settings::getBytes("login_key"), std::string("\0\xff"
                                                           "ABCDEF",
                                                           8));
    EXPECT_EQ(settings::get("resource.x"), "a=b");

    EXPECT_EQ(settings::assignAll("\ncolour=red"), "line 2: unknown setting \"colour\"");
    for (const char* bad : {"login_key=00", "apk_version=1x", "channel"})
        EXPECT_TRUE(settings::assign(bad)) << bad;
}

} // namespace
