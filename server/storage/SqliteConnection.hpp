// One SQLite connection with its cache of prepared statements, and Query, the only way the server
// runs SQL: a cached statement with its parameters bound, never text pasted into SQL. A Query is
// the RowCursor (RowReading.hpp) of its rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/SqlText.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace varnok::server {

class SqliteConnection;

// A prepared statement in use: bind, step through the rows, read columns. It is reset and its
// bindings cleared when the Query ends, so the cached statement is ready for the next use.
class Query {
 public:
  Query(SqliteConnection& connection, sqlite3_stmt* statement);
  ~Query();
  Query(Query&& other) noexcept : connection_(other.connection_), statement_(other.statement_) {
    other.statement_ = nullptr;
  }
  Query(const Query&) = delete;
  Query& operator=(Query&&) = delete;
  Query& operator=(const Query&) = delete;

  Query& bind(int index, std::int64_t value);
  Query& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Query& bind(int index, std::string_view text);
  // Steps to the next row; false when there is none. Throws StorageError on failure.
  bool next();
  // Runs a statement that returns no rows.
  void run();

  std::int64_t integer(int column) const;
  int int32(int column) const { return static_cast<int>(integer(column)); }
  std::string text(int column) const;
  bool isNull(int column) const;

 private:
  SqliteConnection& connection_;
  sqlite3_stmt* statement_;
};

class SqliteConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // The statement for this SQL text, prepared once per connection and found again by the text's
  // address (checked against the text itself, so a buffer reused for other SQL is prepared anew).
  Query query(const char* sql);
  // The statement in SQLite's form with params bound to ?1, ?2, ... in order.
  template <std::size_t N, class... Params>
  Query query(const sql::Statement<N>& statement, const Params&... params) {
    Query q = query(statement.sqlite.c_str());
    int index = 0;
    (q.bind(++index, params), ...);
    return q;
  }
  // Runs SQL without parameters (schema, pragmas, transaction control); never player input.
  void exec(const char* sql);
  // PRAGMA data_version: opens the read snapshot if none is open, and changes whenever another
  // connection, in any process, has committed since this one last looked.
  std::int64_t dataVersion();
  std::int64_t lastInsertId() const;
  int changes() const;

  [[noreturn]] void fail(std::string_view what) const;
  // Whether the last failure was another connection's lock (SQLITE_BUSY), not a fault.
  bool lastFailureWasBusy() const;

 private:
  struct Prepared {
    std::string sql;
    sqlite3_stmt* statement;
  };

  sqlite3_stmt* prepare(const char* sql);

  sqlite3* db_ = nullptr;
  // By the address of the SQL text (the statements are constants), checked against the text.
  std::unordered_map<const char*, Prepared> statements_;
  std::vector<sqlite3_stmt*> retired_;
};

}  // namespace varnok::server
