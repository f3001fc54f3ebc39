// SQLite connections and statements for the server's storage; every failure becomes a
// StorageError with SQLite's own message, which names no player data.
#include "storage/SqliteConnection.hpp"

#include <sqlite3.h>

#include "storage/Storage.hpp"

namespace varnok::server {

// Prepares, binds, steps and reads SQL over one SQLite handle. A connection keeps its compiled
// statements and hands out Query objects that borrow them; the end of a Query resets its statement
// for the next use, and the connection's destructor finalizes it. A Query must therefore end
// before its connection does, and two live ones for the same text would share one cursor. Failed
// binds, steps and prepares meet in fail(), which takes the message from the handle.
Query::Query(SqliteConnection& connection, sqlite3_stmt* statement)
    : connection_(connection), statement_(statement) {}

Query::~Query() {
  if (!statement_) return;  // moved from
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

Query& Query::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) connection_.fail("bind");
  return *this;
}

Query& Query::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may point at a temporary that
  // is gone before the first step.
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    connection_.fail("bind");
  return *this;
}

bool Query::next() {
  int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  connection_.fail("step");
}

void Query::run() {
  while (next()) {
  }
}

std::int64_t Query::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Query::text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  // The size is asked for after sqlite3_column_text, which may convert the value, so it counts the
  // bytes of the text just returned, zero bytes inside it included.
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool Query::isNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open normally still leaves a handle. It holds the message and has to be closed
    // here, since the destructor does not run when the constructor throws.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError("cannot open database " + file.string() + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Writers queue behind each other instead of failing at once.
  sqlite3_busy_timeout(db_, 5000);
}

SqliteConnection::~SqliteConnection() {
  // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
  for (auto& [address, prepared] : statements_) sqlite3_finalize(prepared.statement);
  for (sqlite3_stmt* statement : retired_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteConnection::prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
    fail("prepare");
  return statement;
}

Query SqliteConnection::query(const char* sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end() && it->second.sql == sql) return Query(*this, it->second.statement);
  sqlite3_stmt* statement = prepare(sql);
  if (it != statements_.end()) {
    // A Query may still hold the old statement; it is finalized with the connection.
    retired_.push_back(it->second.statement);
    it->second = {sql, statement};
  } else {
    statements_.emplace(sql, Prepared{sql, statement});
  }
  return Query(*this, statement);
}

std::int64_t SqliteConnection::dataVersion() {
  auto q = query("PRAGMA data_version");
  if (!q.next()) fail("data_version");
  return q.integer(0);
}

void SqliteConnection::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied before sqlite3_free releases the text.
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StorageError("sqlite: " + message);
  }
}

std::int64_t SqliteConnection::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int SqliteConnection::changes() const { return sqlite3_changes(db_); }

bool SqliteConnection::lastFailureWasBusy() const {
  // Extended codes are on, and their low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, SQLITE_BUSY.
  return (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY;
}

void SqliteConnection::fail(std::string_view what) const {
  throw StorageError("sqlite " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

}  // namespace varnok::server
