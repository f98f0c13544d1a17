/*
 * Checks a table cached in SQLite together with the stamp that tells how recent its rows are. Two
 * tables share one file but have separate stamps, so the cases can show what a write, a failure or
 * a damaged file does to each. Rows go in through merge and replaceAll with bindRow, and come back
 * through load. The rule behind most cases is that a stamp must not move ahead of the rows that
 * are really stored.
 */
#include "gamebase/CachedTable.h"

#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameUpdateTime.h"
#include "support/ModelTest.h"

namespace {

// The CHECK on fId gives the tests a way to make a write fail halfway: a row with an id of 0 or
// less is refused by SQLite.
const CachedTable kNames({
    .file = "sample.db",
    .stampKey = "sample.names",
    .create = "CREATE TABLE IF NOT EXISTS tName(fId INTEGER PRIMARY KEY CHECK(fId > 0), fName TEXT)",
    .select = "SELECT * FROM tName",
    .replace = "REPLACE INTO tName VALUES(?,?)",
    .clear = "DELETE FROM tName",
});

const CachedTable kSibling({
    .file = "sample.db",
    .stampKey = "sample.sibling",
    .create = "CREATE TABLE IF NOT EXISTS tSibling(fId INTEGER PRIMARY KEY, fName TEXT)",
    .select = "SELECT * FROM tSibling",
    .replace = "REPLACE INTO tSibling VALUES(?,?)",
});

using Row = std::pair<int, std::string>;
using Rows = std::vector<Row>;

// Binds the values in the order of the two placeholders in the replace statement.
void bindRow(SQLiteQuery& query, const Row& row)
{
    query << row.first << std::string(row.second);
}

Rows load(const CachedTable& table)
{
    Rows rows;
    table.load([&](const SQLiteResult& row) { rows.emplace_back(row.getInt(0), row.getString(1)); });
    return rows;
}

class CachedTableTest : public ModelTest {
protected:
    void SetUp() override
    {
        // Both tables are loaded before the first merge; the corruption cases below show that a
        // merge not preceded by a load may leave its stamp unmoved.
        load(kNames);
        load(kSibling);
        ASSERT_TRUE(kNames.merge(10, Rows{{1, "a"}, {2, "b"}}, bindRow));
        ASSERT_TRUE(kSibling.merge(20, Rows{{1, "s"}}, bindRow));
    }

    const std::string path = GameComm::getDBFilePath("sample.db");
};

TEST_F(CachedTableTest, MergesByKeyOrReplacesTheWhole)
{
    // Key 2 is overwritten, key 3 is added and key 1 stays. The quote in "it's" needs no escaping
    // because values are bound, not pasted into the statement.
    EXPECT_TRUE(kNames.merge(11, Rows{{2, "it's"}, {3, ""}}, bindRow));
    EXPECT_EQ(load(kNames), (Rows{{1, "a"}, {2, "it's"}, {3, ""}}));

    // Without a stamp the rows are replaced and the old stamp, 11, remains.
    EXPECT_TRUE(kNames.replaceAll(std::nullopt, Rows{{9, "z"}}, bindRow));
    EXPECT_EQ(kNames.stamp(), 11);
    // An empty replacement returns false and keeps the rows, but still moves the stamp to 12.
    // Emptying the table takes clear().
    EXPECT_FALSE(kNames.replaceAll(12, Rows{}, bindRow));
    EXPECT_EQ(kNames.stamp(), 12);
    EXPECT_EQ(load(kNames), (Rows{{9, "z"}}));

    EXPECT_TRUE(kNames.clear(13));
    EXPECT_EQ(load(kNames), Rows{});
}

TEST_F(CachedTableTest, FailedWriteKeepsRowsAndStampUntilTheNextRequest)
{
    // Row 5 is valid but row -1 breaks the CHECK, so the whole replacement is undone, including
    // the removal of the old rows.
    kNames.replaceAll(11, Rows{{5, "good"}, {-1, "refused"}}, bindRow);
    // After the failure even an empty merge may not advance the stamp, or the lost rows would
    // never be asked for again. The load below ends this state, and stamp 13 is then accepted.
    kNames.merge(12, Rows{}, bindRow);
    EXPECT_EQ(kNames.stamp(), 10);
    EXPECT_EQ(load(kNames), (Rows{{1, "a"}, {2, "b"}}));

    kNames.merge(13, Rows{{5, "good"}}, bindRow);
    EXPECT_EQ(kNames.stamp(), 13);
}

TEST_F(CachedTableTest, AnAnswerForAFileThatCannotBeOpenedIsAppliedInMemoryButItsStampIsNotKept)
{
    // A directory in place of the file makes opening fail. The file has to go first, because a
    // directory cannot be created over it.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(load(kNames), Rows{});
    EXPECT_TRUE(kNames.merge(11, Rows{{3, "c"}}, bindRow));
    EXPECT_TRUE(kNames.replaceAll(12, Rows{{4, "d"}}, bindRow));
    EXPECT_EQ(kNames.stamp(), 10);
}

TEST_F(CachedTableTest, CorruptFileStartsAfreshAndZeroesAllItsStamps)
{
    GameUpdateTime::getInstance()->addUpdateTime("other.file", 30);
    engine::files::writePath(path, std::string(4096, 'x'));

    // Loading finds that the file is no database and starts an empty one. Both tables lived in it,
    // so both stamps fall to 0, while the stamp of other.file keeps its 30.
    EXPECT_EQ(load(kNames), Rows{});
    EXPECT_EQ(kNames.stamp(), 0);
    EXPECT_EQ(kSibling.stamp(), 0);
    EXPECT_EQ(GameUpdateTime::getInstance()->getUpdateTime("other.file"), 30);

    kNames.merge(11, Rows{{3, "c"}}, bindRow);
    EXPECT_EQ(kNames.stamp(), 11);
    EXPECT_EQ(load(kNames), (Rows{{3, "c"}}));
}

TEST_F(CachedTableTest, DifferencesThatArriveAfterCorruptionLeaveTheStampsAtZero)
{
    engine::files::writePath(path, std::string(4096, 'x'));
    // No load comes before these merges. A difference on top of lost rows is not the whole table,
    // so keeping 11 or 21 would hide what is missing.
    kNames.merge(11, Rows{{3, "c"}}, bindRow);
    kSibling.merge(21, Rows{{2, "t"}}, bindRow);
    EXPECT_EQ(kNames.stamp(), 0);
    EXPECT_EQ(kSibling.stamp(), 0);
}

TEST(SQLiteDBTest, ValuesKeepTheirKindAndABadStatementDoesNothing)
{
    SQLiteDB db;
    // A statement on a database that is not open fails quietly.
    EXPECT_FALSE(db.exec("SELECT 1"));
    ASSERT_TRUE(db.open(":memory:"));

    // The explicit length keeps the zero byte and the "b" after it; without it the string would
    // end at "a".
    const std::string bytes("a\0b", 3);
    auto select = db.query("SELECT ?, ?, ? AS bytes, NULL");
    select << 7 << 1.5 << SQLiteBlob{bytes};
    auto row = select.query();
    ASSERT_TRUE(row.fetch_row());
    EXPECT_EQ(row.getInt(0), 7);
    EXPECT_EQ(row.getFloat(1), 1.5);
    EXPECT_EQ(row.getBlob(2).bytes, bytes);
    EXPECT_EQ(row.fieldName(2), "bytes");
    EXPECT_EQ(row.getString(3), "");

    auto bad = db.query("NONSENSE ?");
    // The statement does not compile, yet reset, binding, exec and query can all be called on it
    // and merely report failure.
    bad.reset();
    EXPECT_FALSE((bad << 1 << "text").exec());
    EXPECT_FALSE(bad.query().fetch_row());
}

} // namespace
