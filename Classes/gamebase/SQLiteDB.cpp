/*
 * Runs SQL through SQLite's C interface. A connection prepares a statement, values are streamed
 * into its parameters in order, and then either a single step runs it or a cursor walks its rows.
 * The cursor only borrows the statement, which the query object finalizes. Failures show up as
 * false or as a null statement.
 */
#include "gamebase/SQLiteDB.h"

#include <sqlite3.h>

namespace {

// SQLite binds a null pointer as NULL, and an empty view may have one.
const char* bytesOf(std::string_view value)
{
    return value.empty() ? "" : value.data();
}

} // namespace

bool SQLiteResult::fetch_row()
{
    // The end of the rows and an error both give false.
    return statement_ && sqlite3_step(statement_) == SQLITE_ROW;
}

int SQLiteResult::getInt(int column) const
{
    return sqlite3_column_int(statement_, column);
}

double SQLiteResult::getFloat(int column) const
{
    return sqlite3_column_double(statement_, column);
}

std::string SQLiteResult::getString(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The length is passed along so that zero bytes inside the text survive; a NULL column becomes
    // an empty string.
    return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
}

SQLiteBlob SQLiteResult::getBlob(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    // SQLite returns null for a blob of no bytes as well as for NULL, so both come out as an empty
    // view.
    return {bytes ? std::string_view(bytes, sqlite3_column_bytes(statement_, column)) : ""};
}

std::string SQLiteResult::fieldName(int column) const
{
    const char* name = statement_ ? sqlite3_column_name(statement_, column) : nullptr;
    return name ? name : "";
}

int SQLiteResult::fieldType(int column) const
{
    return sqlite3_column_type(statement_, column);
}

void SQLiteQuery::Finalize::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SQLiteQuery& SQLiteQuery::operator<<(int value)
{
    // SQLite numbers parameters from 1, so the counter is raised before use: the first value goes
    // to parameter 1, the second to 2.
    if (statement_)
        sqlite3_bind_int(statement_.get(), ++bound_, value);
    return *this;
}

SQLiteQuery& SQLiteQuery::operator<<(double value)
{
    if (statement_)
        sqlite3_bind_double(statement_.get(), ++bound_, value);
    return *this;
}

SQLiteQuery& SQLiteQuery::operator<<(std::string_view text)
{
    if (statement_)
        sqlite3_bind_text(statement_.get(), ++bound_, bytesOf(text), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SQLiteQuery& SQLiteQuery::operator<<(SQLiteBlob blob)
{
    const auto size = static_cast<int>(blob.bytes.size());
    if (statement_)
        sqlite3_bind_blob(statement_.get(), ++bound_, bytesOf(blob.bytes), size, SQLITE_TRANSIENT);
    return *this;
}

void SQLiteQuery::reset()
{
    // This keeps the values already bound, so a parameter that is not bound again runs with its
    // old one.
    sqlite3_reset(statement_.get());
    bound_ = 0;
}

bool SQLiteQuery::exec()
{
    // A statement that yields a row gives false here, because its step ends in SQLITE_ROW.
    return statement_ && sqlite3_step(statement_.get()) == SQLITE_DONE;
}

void SQLiteDB::Close::operator()(sqlite3* connection) const
{
    // This form waits for statements that are still alive.
    sqlite3_close_v2(connection);
}

bool SQLiteDB::open(const std::string& path, bool /*create*/)
{
    sqlite3* connection = nullptr;
    const bool opened = sqlite3_open(path.c_str(), &connection) == SQLITE_OK;
    // A failed open usually still leaves a connection that has to be closed, so it is owned before
    // the result is looked at.
    connection_.reset(connection);
    if (!opened)
        close();
    return opened;
}

bool SQLiteDB::exec(const char* sql)
{
    return connection_ && sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SQLiteQuery SQLiteDB::query(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (connection_)
        sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr);
    return SQLiteQuery(statement);
}

bool SQLiteDB::isCorrupt() const
{
    const int code = sqlite3_errcode(connection_.get());
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

const char* SQLiteDB::version()
{
    return sqlite3_libversion();
}
