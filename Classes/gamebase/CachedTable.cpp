#include "gamebase/CachedTable.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameUpdateTime.h"

#include <filesystem>
#include <map>
#include <set>

namespace {

std::set<std::string>& stampKeysOf(const std::string& file)
{
    static std::map<std::string, std::set<std::string>> keysByFile;
    return keysByFile[file];
}

// The stamp keys of tables that lost rows since they were last loaded. An answer for one of them is a difference to
// rows that the file does not have, so its stamp must not be kept.
std::set<std::string>& incompleteTables()
{
    static std::set<std::string> keys;
    return keys;
}

} // namespace

CachedTable::CachedTable(const Layout& layout) : layout_(layout)
{
    if (layout_.stampKey)
        stampKeysOf(layout_.file).insert(layout_.stampKey);
}

void CachedTable::load(const std::function<void(const SQLiteResult&)>& readRow) const
{
    SQLiteDB db;
    if (open(db) && db.exec(layout_.create) && layout_.select) {
        auto statement = db.query(layout_.select);
        for (auto row = statement.query(); row.fetch_row();)
            readRow(row);
    }
    if (db.isCorrupt())
        startAfresh(db);
    if (layout_.stampKey)
        incompleteTables().erase(layout_.stampKey);
}

int CachedTable::stamp() const
{
    return layout_.stampKey ? GameUpdateTime::getInstance()->getUpdateTime(layout_.stampKey) : 0;
}

bool CachedTable::clear(std::optional<int> stamp) const
{
    return write(stamp, [this](SQLiteDB& db) { return db.exec(layout_.clear); });
}

bool CachedTable::write(std::optional<int> stamp, const std::function<bool(SQLiteDB&)>& change) const
{
    SQLiteDB db;
    if (open(db) && db.begin() && db.exec(layout_.create) && change(db) && db.commit()) {
        storeStamp(stamp);
        return true;
    }

    engine::log("[er] can not write {}", layout_.file);
    if (layout_.stampKey)
        incompleteTables().insert(layout_.stampKey);
    const bool opened = db.isOpen();
    if (db.isCorrupt())
        startAfresh(db);
    // Closing the connection rolls the transaction back.
    return opened;
}

bool CachedTable::open(SQLiteDB& db) const
{
    engine::files::makeFolders(GameComm::getDBFilePath(""));
    return db.open(GameComm::getDBFilePath(layout_.file));
}

void CachedTable::startAfresh(SQLiteDB& db) const
{
    engine::log("[er] {} is corrupt and starts afresh", layout_.file);
    db.close();

    // The stamps go first: should the process end in between, the file is merely found corrupt once more.
    auto& stamps = *GameUpdateTime::getInstance();
    for (const auto& key : stampKeysOf(layout_.file)) {
        stamps.addUpdateTime(key, 0);
        incompleteTables().insert(key);
    }
    stamps.write();

    const auto path = GameComm::getDBFilePath(layout_.file);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(path + "-journal", ignored);
    if (open(db))
        db.exec(layout_.create);
}

void CachedTable::storeStamp(std::optional<int> stamp) const
{
    if (stamp && layout_.stampKey && !incompleteTables().contains(layout_.stampKey))
        GameUpdateTime::getInstance()->addUpdateTime(layout_.stampKey, *stamp);
}
