#pragma once

// A thin wrapper over SQLite: a connection, a prepared statement and a cursor, all meant for the stack.
// Server tables go through CachedTable.

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Bytes that are not a text, such as a serialised record. Does not own them.
struct SQLiteBlob {
    std::string_view bytes;

    template <class Message>
    bool parseInto(Message& message) const
    {
        return message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    }
};

// A cursor over the rows of a query, usable while that query lives. Columns count from 0.
class SQLiteResult {
public:
    explicit SQLiteResult(sqlite3_stmt* statement) : statement_(statement) {}

    bool fetch_row();

    int getInt(int column) const;
    double getFloat(int column) const;
    std::string getString(int column) const;
    // Valid until the next fetch_row.
    SQLiteBlob getBlob(int column) const;
    std::string fieldName(int column) const;
    int fieldType(int column) const;

private:
    sqlite3_stmt* statement_;
};

// A prepared statement. One that failed to prepare binds and runs nothing.
class SQLiteQuery {
public:
    explicit SQLiteQuery(sqlite3_stmt* statement) : statement_(statement) {}

    // Each binds a copy of the value to the next parameter.
    SQLiteQuery& operator<<(int value);
    SQLiteQuery& operator<<(double value);
    SQLiteQuery& operator<<(std::string_view text);
    SQLiteQuery& operator<<(SQLiteBlob blob);

    // Rewinds the statement; the next value goes to the first parameter again.
    void reset();
    // Runs one step; true when that finished the statement.
    bool exec();
    SQLiteResult query() & { return SQLiteResult(statement_.get()); }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };

    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
    int bound_ = 0;
};

class SQLiteDB {
public:
    // A missing file is created, whatever the flag says.
    bool open(const std::string& path, bool create = true);
    void close() { connection_.reset(); }
    bool isOpen() const { return connection_ != nullptr; }

    bool exec(const char* sql);
    SQLiteQuery query(const char* sql);

    bool begin() { return exec("BEGIN TRANSACTION;"); }
    bool commit() { return exec("COMMIT TRANSACTION;"); }
    bool rollback() { return exec("ROLLBACK TRANSACTION;"); }

    // Whether the last call found that the file is no sound database.
    bool isCorrupt() const;

    static const char* version();

private:
    struct Close {
        void operator()(sqlite3* connection) const;
    };

    std::unique_ptr<sqlite3, Close> connection_;
};
