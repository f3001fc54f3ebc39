// One PostgreSQL connection (libpq) with its cache of prepared statements. SQL runs only as a
// constant statement text with its parameters sent apart from it, never with input pasted in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "storage/SqlText.hpp"
#include "storage/Storage.hpp"

struct pg_conn;
struct pg_result;

namespace varnok::server {

// A failure that PostgreSQL reported with its SQLSTATE code (empty when the connection broke).
class PgError : public StorageError {
 public:
  PgError(const std::string& message, std::string sqlState)
      : StorageError(message), sqlState_(std::move(sqlState)) {}
  const std::string& sqlState() const { return sqlState_; }
  // The transaction lost a conflict with another one and can be run again from the start.
  bool isConflict() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

 private:
  std::string sqlState_;
};

// A read whose first statement was answered on its own no longer sees the database as it was
// then: the read must run again from the start (PgStorage does, without sending it alone).
class PgReadMoved : public StorageError {
 public:
  PgReadMoved() : StorageError("postgresql: the rows a read began with changed under it") {}
};

// One statement parameter as text, which is how libpq sends it.
class PgParam {
 public:
  PgParam(std::int64_t value) : text_(std::to_string(value)) {}  // NOLINT: implicit on purpose
  PgParam(int value) : text_(std::to_string(value)) {}           // NOLINT
  PgParam(std::string_view text) : text_(text) {}                // NOLINT
  PgParam(const std::string& text) : text_(text) {}              // NOLINT
  PgParam(const char* text) : text_(text) {}                     // NOLINT
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The rows of one statement, read as text and converted per column.
class PgResult {
 public:
  explicit PgResult(pg_result* result) : result_(result) {}
  ~PgResult();
  PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;
  PgResult& operator=(PgResult&&) = delete;

  int rows() const;
  bool empty() const { return rows() == 0; }
  // Rows an INSERT, UPDATE or DELETE touched.
  int affected() const;
  std::int64_t integer(int row, int column) const;
  int int32(int row, int column) const { return static_cast<int>(integer(row, column)); }
  std::string text(int row, int column) const;
  bool isNull(int row, int column) const;
  // Every row and value in one text, for telling two answers apart.
  std::string rowsAsText() const;

 private:
  pg_result* result_;
};

// A result as a RowCursor (RowReading.hpp): before the first row until next() is called.
class PgRows {
 public:
  explicit PgRows(PgResult result) : result_(std::move(result)) {}
  bool next() { return ++row_ < result_.rows(); }
  std::int64_t integer(int column) const { return result_.integer(row_, column); }
  std::string text(int column) const { return result_.text(row_, column); }
  bool isNull(int column) const { return result_.isNull(row_, column); }

 private:
  PgResult result_;
  int row_ = -1;
};

class PgConnection {
 public:
  // Connects with a libpq connection URI or key=value string. Errors never repeat the URI, which
  // may hold a password.
  explicit PgConnection(const std::string& conninfo);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs a statement, prepared once per connection, with its parameters ($1, $2, ...).
  PgResult run(const char* sql, std::initializer_list<PgParam> params = {});
  // The statement in PostgreSQL's form, its ?1, ?2, ... now $1, $2, ...
  template <std::size_t N>
  PgResult run(const sql::Statement<N>& statement, std::initializer_list<PgParam> params = {}) {
    return run(statement.postgres.c_str(), params);
  }
  template <std::size_t N>
  PgRows rows(const sql::Statement<N>& statement, std::initializer_list<PgParam> params = {}) {
    return PgRows(run(statement.postgres.c_str(), params));
  }
  // Runs SQL without parameters (schema steps, transaction control); never player input.
  void exec(const char* sql);
  // Opens a transaction with begin (a BEGIN statement) together with the next run(), in the
  // same round trip; a transaction that runs no statement is never sent.
  void beginWithNextStatement(const char* begin);
  // Opens a read without a BEGIN: its statements go out in one pipeline with nothing in between,
  // so the server runs them in one implicit transaction, which the pipeline's end closes. Under
  // useRepeatableReads() they all see one snapshot, as after a BEGIN REPEATABLE READ; a read of
  // one statement then costs the server that statement alone.
  // With firstAlone, the first statement goes out by itself and is answered at once, with no
  // transaction left open: one round trip and one wake-up of the server for a read of one
  // statement. A second statement then opens the read's pipeline by running the first again,
  // in the same message, and goes on only if its answer is the same (else PgReadMoved): the
  // caller's view is then that of the pipeline's one snapshot.
  void beginPipelinedRead(bool firstAlone = false);
  // Makes REPEATABLE READ, READ ONLY the session's default, which a pipelined read runs under; a
  // writer names its own level and READ WRITE in its BEGIN.
  void useRepeatableReads();
  // Ends the transaction with COMMIT or ROLLBACK, or forgets it when it never began; a pipelined
  // read ends with its pipeline (rolled back or committed alike: it changed nothing).
  void endTransaction(const char* commitOrRollback);
  // Ends a read-only transaction without waiting: the COMMIT (or a pipelined read's end) is sent,
  // and its answer read with the connection's next statement, in that statement's round trip.
  // Only for reads: what a read-only transaction did cannot be lost, so nothing waits on it.
  void commitReadWithoutWaiting();
  // False once the server has gone away; such a connection is dropped rather than reused.
  bool healthy() const;

 private:
  const std::string& prepared(const char* sql);
  PgResult runAfterBegin(const std::string& name, int count, const char* const* values,
                         const int* lengths);
  struct Sent {
    bool ok = false;
    bool fresh = false;  // its PREPARE went with it
    std::string name;
  };
  PgResult runPlain(const char* sql, int count, const char* const* values, const int* lengths);
  PgResult runInRead(const char* sql, int count, const char* const* values, const int* lengths);
  PgResult runAlone(const char* sql, int count, const char* const* values, const int* lengths);
  // Queues the statement (with its PREPARE the first time) in the open pipeline.
  Sent sendInPipeline(const char* sql, int count, const char* const* values, const int* lengths);
  PgResult answerInPipeline(const Sent& sent, const char* sql);
  pg_result* nextQueryResult();
  // Ends a pipelined read that sent statements: its pipeline's end is sent and, unless
  // waitForIt is false, its answer read.
  void endPipelinedRead(bool waitForIt);
  std::vector<pg_result*> resultsToSync();
  // Reads the answer of a read's COMMIT in flight, if any, and leaves pipeline mode.
  void settleCommit();
  [[noreturn]] void fail(pg_result* result, std::string_view what);

  pg_conn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> statementNames_;
  // Names are never given twice: a PREPARE whose answer a failure left unread may still exist.
  int statementsNamed_ = 0;
  const char* pendingBegin_ = nullptr;
  bool commitInFlight_ = false;
  bool readOpen_ = false;  // a pipelined read is open...
  bool readSent_ = false;  // ...and its transaction began on the server with its first statement
  bool firstAlone_ = false;
  // The statement a read sent alone, with its parameters and its answer as text, to be run
  // again when a second statement follows.
  struct AloneStatement {
    const char* sql = nullptr;
    std::vector<std::string> params;
    std::string answer;
  };
  std::optional<AloneStatement> alone_;
};

}  // namespace varnok::server
