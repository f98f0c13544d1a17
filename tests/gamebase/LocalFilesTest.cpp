/*
 * Puts small text, plist and SQLite files in place and checks what their readers make of them,
 * including missing, empty, garbled and cut-off ones. Where a setting or stamp has to last, the
 * test drops the singleton with removeSelf() and fetches it again, so that the new instance must
 * read what is on disk. The order of removing, writing and fetching therefore matters in these
 * tests.
 */
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/PropertyList.h"
#include "gamebase/CCCommStr.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/GameUpdateTime.h"
#include "gamebase/GameVersion.h"
#include "gamebase/SQLiteDB.h"
#include "gamebase/Text.h"
#include "support/ModelTest.h"

namespace {

using namespace engine::files;
using LocalFilesTest = ModelTest;

// Key and value go into the XML as they are, so they must not contain characters such as < or &.
std::string dictionary(const std::string& key, const std::string& value)
{
    return "<plist version=\"1.0\"><dict><key>" + key + "</key><string>" + value + "</string></dict></plist>";
}

TEST_F(LocalFilesTest, TextsAreFoundByPosition)
{
    package("str/comm_str.txt", "7:first;9:level %d;");
    package("str/male.txt", "1:Wei;");
    // The number is a position counted from 1, not the id in the file: 2 gives the entry with id
    // 9. Position 0 gives the first entry as well, and positions outside the table give an empty
    // text.
    EXPECT_EQ(text({0}), "first");
    EXPECT_EQ(text({1}), "first");
    EXPECT_EQ(text({2}, 30), "level 30");
    EXPECT_EQ(text({3}), "");
    EXPECT_EQ(text({-1}), "");

    auto& strings = *CCCommStr::getCommStr();
    EXPECT_EQ(strings.getArray(5), nullptr);
    EXPECT_EQ(strings.getStrCount(12), 0);
    CCCommStr::List own;
    // Loading twice shows the difference between the two targets: the table of type 5 still has
    // one entry, while the caller's own list is added to each time and ends with two.
    for (int round = 0; round < 2; ++round) {
        strings.InitByType(5, "str/male.txt");
        strings.InitByType(-1, "str/male.txt", &own);
    }
    EXPECT_EQ(strings.getStrCount(5), 1);
    EXPECT_EQ(own.size(), 2U);
    EXPECT_EQ(text({1, TextTable::Male}), "Wei");
}

TEST_F(LocalFilesTest, SettingsStartFromTheirDefaultsAndLast)
{
    const auto path = writablePath() + "setconf.dat";
    // The file is there after this call with all 16 settings, but still with the default "1" for
    // set_music: the new 0 is not in it yet.
    GameSetConf::getInstance()->addSetConf("set_music", 0);
    const auto first = engine::PropertyList::loadPath(path).value();
    EXPECT_EQ(first.members().size(), 16U);
    EXPECT_EQ(first["set_music"].asText(), "1");

    // Removing the instance is what brings the 0 to disk, as the next instance reads it back.
    GameSetConf::removeSelf();
    EXPECT_EQ(GameSetConf::getInstance()->getSetConf("set_music"), 0);

    for (const auto& content : {dictionary("set_volume", ""), std::string("garbled")}) {
        GameSetConf::removeSelf();
        // Written after removeSelf(), since a removed instance saves its own settings to this path
        // and would replace the content. An empty value and an unreadable file both give the
        // default 100, and reading leaves the file's bytes as they were.
        writePath(path, content);
        EXPECT_EQ(GameSetConf::getInstance()->getSetConf("set_volume"), 100);
        EXPECT_EQ(readPath(path), content);
    }
}

TEST_F(LocalFilesTest, StampsAreWrittenOnRemovalAndTheVersionIsNot)
{
    EXPECT_FALSE(GameVersion::getInstance()->isNeedGuide());
    // Written while the first GameVersion is alive and holds no need for a guide. If its removal
    // saved its state, "yes" would be lost and the check below would fail.
    writePath(GameComm::getDBFilePath("version.dat", 0), dictionary("need_guide", "yes"));
    GameUpdateTime::getInstance()->addUpdateTime("vx.rsp_buff", 77);
    GameVersion::removeSelf();
    GameUpdateTime::removeSelf();

    EXPECT_TRUE(GameVersion::getInstance()->isNeedGuide());
    EXPECT_EQ(GameUpdateTime::getInstance()->getUpdateTime("vx.rsp_buff"), 77);
}

TEST_F(LocalFilesTest, PackagedFileIsCopiedOutOnce)
{
    const auto target = GameComm::getDBFilePath("task.db", 1);
    EXPECT_TRUE(target.ends_with("/dataExt/task.db"));
    // Nothing is packaged under this name yet, and a failed copy must not leave an empty file
    // behind.
    GameComm::saveSQLToWriteFile("data/task.db", target);
    EXPECT_FALSE(isFile(target));

    for (const char* content : {"first", "second"}) {
        package("data/task.db", content);
        // In the second round the package holds "second", but the target exists by then and keeps
        // "first".
        GameComm::saveSQLToWriteFile("data/task.db", target);
        EXPECT_EQ(readPath(target), "first");
    }
}

TEST_F(LocalFilesTest, AnchorFileIsReadOnlyAsFarAsItGoes)
{
    package("whole.txt", "2;10,20;30,-40;5;");
    package("short.txt", "2000000000;10,20;");
    const auto whole = GameComm::parseAcitonAnchorPoint("whole.txt").value();
    EXPECT_EQ(whole.points, (std::vector<engine::Vec2>{{10, 20}, {30, -40}}));
    EXPECT_EQ(whole.value, 5);
    // The file announces 2,000,000,000 points and holds one. The reader has to stop at the end of
    // the text, and cannot make room for the announced number beforehand.
    EXPECT_EQ(GameComm::parseAcitonAnchorPoint("short.txt")->points.size(), 1U);
    EXPECT_FALSE(GameComm::parseAcitonAnchorPoint("missing.txt"));
}

TEST_F(LocalFilesTest, ContactNumberComesFromTheFileOrTheSetting)
{
    package("str/QQ.txt", "9200:123456\r\n9201:12345678901234567890\n9202:");
    EXPECT_EQ(GameComm::getQQNumber(9200), "123456");
    // The 20 digits are cut to the first 15. An entry with no number after the colon and an id
    // with no entry both give 10000.
    EXPECT_EQ(GameComm::getQQNumber(9201), "123456789012345");
    EXPECT_EQ(GameComm::getQQNumber(9202), "10000");
    EXPECT_EQ(GameComm::getQQNumber(9203), "10000");
}

TEST_F(LocalFilesTest, PushesAreHandedOnWithTheirNextStartUnlessSwitchedOff)
{
    makeFolders(GameComm::getDBFilePath(""));
    SQLiteDB db;
    ASSERT_TRUE(db.open(GameComm::getDBFilePath("offpush.db")));
    ASSERT_TRUE(db.exec(
        "CREATE TABLE tPush(overrideid, times, vibrate, warningtone, duration, start, type, title, content, url);"
        "INSERT INTO tPush VALUES('a', '3', 'v', 'w', '50', 100, 't', 'say \"hi\"', 'c', 'u'),"
        "('b', '', '', '', '0', 100, '', CAST(x'FF' AS TEXT), '', ''),"
        "('c', '', '', '', '2147483647', 200, '', '', '', '')"));
    // At 260, row a (start 100, every 50) starts next at 100 + 4 * 50 = 300. Row b has duration 0,
    // by which no start can be moved on, so it keeps 100; its title is a byte that is not valid
    // UTF-8. Row c gives 200 + 2147483647 = 2147483847, which does not fit a 32-bit int.
    engine::environment::fixClock(260);

    GameSetConf::getInstance()->addSetConf("set_shield_push", 1);
    GameComm::saveOffPushDataToNotifyDB();
    EXPECT_FALSE(isFile(GameComm::getNotifyDBPath()));

    GameSetConf::getInstance()->addSetConf("set_shield_push", 0);
    GameComm::saveOffPushDataToNotifyDB();
    ASSERT_TRUE(db.open(writablePath() + "../databases/notify.db"));
    auto select = db.query("SELECT * FROM notify ORDER BY msg_id");
    auto row = select.query();
    ASSERT_TRUE(row.fetch_row());
    EXPECT_EQ(row.getString(1), R"({"overrideid":"a","type":"t","times":"3","title":"say \"hi\"","content":"c",)"
                                R"("vibrate":"v","warningtone":"w","url":"u","duration":"50","start":"300"})");
    // The columns joined are the overrideid "a", the times "3" and the duration "50".
    EXPECT_EQ(row.getString(2) + row.getString(3) + row.getString(4), "a350");
    for (const char* ending : {R"("start":"100"})", R"("start":"2147483847"})"}) {
        ASSERT_TRUE(row.fetch_row());
        EXPECT_TRUE(row.getString(1).ends_with(ending)) << row.getString(1);
    }
}

} // namespace
