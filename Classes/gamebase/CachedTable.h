#pragma once

// A server table cached in an SQLite file of the account's data folder, with the stamp that tells the server which
// rows the file already holds. The stamp moves only once the rows are safely in the file.
//
// It keeps no rows itself. Define it as a constant at namespace scope, so that the tables which share a file are all
// known when that file has to be started afresh. VXGameBuffMgr.cpp shows the use.

#include "gamebase/SQLiteDB.h"

#include <functional>
#include <optional>

class CachedTable {
public:
    struct Layout {
        const char* file;
        const char* stampKey = nullptr; // the answer's type name; none for a table without a stamp
        const char* create;
        const char* select = nullptr;
        const char* replace;
        const char* clear = nullptr; // only for replaceAll() and clear()
    };

    explicit CachedTable(const Layout& layout);

    // Hands every stored row to `readRow`. A missing file or table is created, and a corrupt file started afresh.
    void load(const std::function<void(const SQLiteResult&)>& readRow) const;

    // The stamp for the request. Ask after load(), which may have had to reset it.
    int stamp() const;

    // Writes an answer's rows over those with the same key, in one transaction, and stores its stamp (if one is given;
    // also when no rows came). `bind(SQLiteQuery&, const Row&)` binds one row's columns.
    // True when rows came, to be applied in memory also where the file could not take them. The stamp then stays as it
    // was, so that the next login asks for those rows again.
    template <class Rows, class Bind>
    bool merge(std::optional<int> stamp, const Rows& rows, Bind bind) const
    {
        store(stamp, rows, bind, nullptr);
        return !rows.empty();
    }

    // The same, but an answer with rows takes the place of the whole table.
    template <class Rows, class Bind>
    bool replaceAll(std::optional<int> stamp, const Rows& rows, Bind bind) const
    {
        store(stamp, rows, bind, layout_.clear);
        return !rows.empty();
    }

    // replaceAll() for a table that lives only in its file: true when rows came and the file could be opened.
    template <class Rows, class Bind>
    bool replaceInFile(std::optional<int> stamp, const Rows& rows, Bind bind) const
    {
        return store(stamp, rows, bind, layout_.clear);
    }

    // Empties the table and stores the stamp. True when the file could be opened.
    bool clear(std::optional<int> stamp) const;

    // For what the forms above do not cover: runs `change` in a transaction, which is committed, and the stamp stored,
    // when it returns true. True when the file could be opened.
    bool write(std::optional<int> stamp, const std::function<bool(SQLiteDB&)>& change) const;

private:
    template <class Rows, class Bind>
    bool store(std::optional<int> stamp, const Rows& rows, Bind bind, const char* clearFirst) const
    {
        if (rows.empty()) {
            storeStamp(stamp);
            return false;
        }
        return write(stamp, [&](SQLiteDB& db) {
            if (clearFirst && !db.exec(clearFirst))
                return false;
            auto statement = db.query(layout_.replace);
            for (const auto& row : rows) {
                statement.reset();
                bind(statement, row);
                if (!statement.exec())
                    return false;
            }
            return true;
        });
    }

    bool open(SQLiteDB& db) const;
    void startAfresh(SQLiteDB& db) const;
    void storeStamp(std::optional<int> stamp) const;

    Layout layout_;
};
