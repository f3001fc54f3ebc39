// libpq connections and statements for the server's storage. A failure becomes a PgError with
// PostgreSQL's primary message and SQLSTATE only: the detail lines can quote row values.
#include "storage/PgConnection.hpp"

#include <libpq-fe.h>

#include <charconv>
#include <utility>
#include <vector>

#include "storage/DatabaseUri.hpp"

namespace varnok::server {
namespace {

// Wraps libpq's connection and result handles so that destructors free them and failures arrive as
// exceptions. run() gets or creates a prepared statement through prepared(), sends the parameters
// beside it and hands the rows over as a PgResult, while exec() sends its SQL directly and drops
// the result. When a statement fails, fail() builds the PgError from primaryMessage and
// sqlStateOf.
std::string primaryMessage(PGresult* result, PGconn* conn) {
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string message = primary ? primary : PQerrorMessage(conn);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

std::string sqlStateOf(PGresult* result) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return state ? state : "";
}

// PQresultStatus reports a null result as a fatal error, so a command that got no result at all
// counts as failed too.
bool succeeded(PGresult* result) {
  ExecStatusType status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The server's notices ("relation already exists, skipping") are not for the game's log.
void ignoreNotice(void*, const char*) {}

}  // namespace

PgResult::~PgResult() { PQclear(result_); }

int PgResult::rows() const { return PQntuples(result_); }

// PQcmdTuples gives an empty string for commands that have no row count, which leaves n at 0.
int PgResult::affected() const {
  const char* count = PQcmdTuples(result_);
  int n = 0;
  std::from_chars(count, count + std::char_traits<char>::length(count), n);
  return n;
}

// A NULL column has empty text and so reads as 0 here; isNull() tells it from a stored 0.
std::int64_t PgResult::integer(int row, int column) const {
  const char* text = PQgetvalue(result_, row, column);
  std::int64_t value = 0;
  std::from_chars(text, text + PQgetlength(result_, row, column), value);
  return value;
}

std::string PgResult::text(int row, int column) const {
  return std::string(PQgetvalue(result_, row, column),
                     static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

bool PgResult::isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

std::string PgResult::rowsAsText() const {
  std::string text = std::to_string(PQntuples(result_)) + "x" + std::to_string(PQnfields(result_));
  for (int row = 0; row < PQntuples(result_); ++row)
    for (int column = 0; column < PQnfields(result_); ++column) {
      if (isNull(row, column)) {
        text += ";null";
        continue;
      }
      text += ";" + std::to_string(PQgetlength(result_, row, column)) + ":";
      text.append(PQgetvalue(result_, row, column),
                  static_cast<std::size_t>(PQgetlength(result_, row, column)));
    }
  return text;
}

PgConnection::PgConnection(const std::string& conninfo) {
  // The URI's own connect_timeout wins over ours; the encoding is always UTF-8, as the game's texts
  // are.
  const char* keywords[] = {"connect_timeout", "application_name", "dbname", "client_encoding",
                            nullptr};
  const char* values[] = {"10", "varnok-server", conninfo.c_str(), "UTF8", nullptr};
  conn_ = PQconnectdbParams(keywords, values, 1);
  if (!conn_) throw PgError("cannot connect to the database: out of memory", "");
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string message = hideDatabasePassword(primaryMessage(nullptr, conn_), conninfo);
    PQfinish(conn_);
    conn_ = nullptr;
    throw PgError("cannot connect to the database " + describeDatabase(conninfo) + ": " + message,
                  "");
  }
  PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
}

PgConnection::~PgConnection() { PQfinish(conn_); }

bool PgConnection::healthy() const {
  return PQstatus(conn_) == CONNECTION_OK &&
         (commitInFlight_ || PQpipelineStatus(conn_) == PQ_PIPELINE_OFF);
}

const std::string& PgConnection::prepared(const char* sql) {
  auto it = statementNames_.find(sql);
  if (it != statementNames_.end()) return it->second;
  settleCommit();  // PQprepare waits for its answer, which a pipeline in flight would hold up
  std::string name = "s" + std::to_string(statementsNamed_++);
  PGresult* result = PQprepare(conn_, name.c_str(), sql, 0, nullptr);
  if (!succeeded(result)) fail(result, "prepare");
  PQclear(result);
  return statementNames_.emplace(sql, std::move(name)).first->second;
}

PgResult PgConnection::run(const char* sql, std::initializer_list<PgParam> params) {
  std::vector<const char*> values;
  std::vector<int> lengths;
  for (const PgParam& p : params) {
    values.push_back(p.text().c_str());
    lengths.push_back(static_cast<int>(p.text().size()));
  }
  int count = static_cast<int>(values.size());
  if (readOpen_) return runInRead(sql, count, values.data(), lengths.data());
  return runPlain(sql, count, values.data(), lengths.data());
}

PgResult PgConnection::runPlain(const char* sql, int count, const char* const* values,
                                const int* lengths) {
  const std::string& name = prepared(sql);
  if (pendingBegin_) return runAfterBegin(name, count, values, lengths);
  settleCommit();
  PGresult* result = PQexecPrepared(conn_, name.c_str(), count, values, lengths, nullptr, 0);
  if (!succeeded(result)) fail(result, "statement");
  return PgResult(result);
}

void PgConnection::beginWithNextStatement(const char* begin) { pendingBegin_ = begin; }

void PgConnection::beginPipelinedRead(bool firstAlone) {
  readOpen_ = true;
  readSent_ = false;
  firstAlone_ = firstAlone;
  alone_.reset();
}

void PgConnection::useRepeatableReads() {
  exec("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

void PgConnection::endTransaction(const char* commitOrRollback) {
  if (std::exchange(readOpen_, false)) {
    alone_.reset();
    if (std::exchange(readSent_, false)) endPipelinedRead(true);
    return;
  }
  if (std::exchange(pendingBegin_, nullptr)) return;
  exec(commitOrRollback);
}

void PgConnection::commitReadWithoutWaiting() {
  if (std::exchange(readOpen_, false)) {
    alone_.reset();
    if (std::exchange(readSent_, false)) endPipelinedRead(false);
    return;
  }
  if (std::exchange(pendingBegin_, nullptr)) return;
  settleCommit();
  bool sent = PQenterPipelineMode(conn_) == 1 &&
              PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
              PQpipelineSync(conn_) == 1;
  commitInFlight_ =
      true;  // also when sending failed: the pipeline is then left for settleCommit to close
  if (!sent) settleCommit();
}

std::vector<PGresult*> PgConnection::resultsToSync() {
  // A null ends each query's results and the sync point ends the pipeline; two nulls in a row
  // mean that nothing more comes (the connection broke).
  std::vector<PGresult*> results;
  bool queryStarts = true;
  int nullsInARow = 0;
  while (nullsInARow < 2) {
    PGresult* result = PQgetResult(conn_);
    if (!result) {
      ++nullsInARow;
      queryStarts = true;
      continue;
    }
    nullsInARow = 0;
    if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
      PQclear(result);
      break;
    }
    if (queryStarts) results.push_back(result);
    else PQclear(result);
    queryStarts = false;
  }
  return results;
}

// A read's COMMIT cannot lose anything, and a failed one has ended its transaction all the same,
// so its answer is only read, never raised against the statement that comes next: a connection
// that broke fails that statement by itself.
void PgConnection::settleCommit() {
  if (!std::exchange(commitInFlight_, false)) return;
  for (PGresult* r : resultsToSync()) PQclear(r);
  PQexitPipelineMode(conn_);
}

// The BEGIN and the statement go out in one pipeline (after a read's COMMIT still in flight, if
// any) and their results come back together. A failed BEGIN makes the server skip the statement
// (reported as aborted), so the BEGIN's error is the one raised; either way the pipeline is read
// to its end before the connection is used again.
PgResult PgConnection::runAfterBegin(const std::string& name, int count, const char* const* values,
                                     const int* lengths) {
  const char* begin = std::exchange(pendingBegin_, nullptr);
  bool inFlight = std::exchange(commitInFlight_, false);
  std::vector<PGresult*> committed, results;
  if ((inFlight || PQenterPipelineMode(conn_) == 1) &&
      PQsendQueryParams(conn_, begin, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
      PQsendQueryPrepared(conn_, name.c_str(), count, values, lengths, nullptr, 0) == 1 &&
      PQpipelineSync(conn_) == 1) {
    if (inFlight) committed = resultsToSync();
    results = resultsToSync();
  } else if (inFlight) {
    committed = resultsToSync();
  }
  PQexitPipelineMode(conn_);
  for (PGresult* r : committed) PQclear(r);  // a read's COMMIT, as in settleCommit
  PGresult* begun = results.size() > 0 ? results[0] : nullptr;
  PGresult* answer = results.size() > 1 ? results[1] : nullptr;
  for (std::size_t i = 2; i < results.size(); ++i) PQclear(results[i]);
  if (!begun || !succeeded(begun)) {
    PQclear(answer);
    fail(begun, "begin");
  }
  PQclear(begun);
  if (!answer || !succeeded(answer)) fail(answer, "statement");
  return PgResult(answer);
}

// A statement of a pipelined read: queued and flushed without ending the pipeline (after the end
// of the read before, if that is still in flight, and after the statement sent alone, run again
// to see that its answer still holds), and its answer read. A failure leaves the rest of the
// pipeline to endTransaction, which reads it to its end.
PgResult PgConnection::runInRead(const char* sql, int count, const char* const* values,
                                 const int* lengths) {
  if (firstAlone_ && !readSent_ && !alone_) return runAlone(sql, count, values, lengths);
  bool inPipeline = commitInFlight_ || readSent_ || PQenterPipelineMode(conn_) == 1;
  readSent_ = inPipeline;
  std::optional<AloneStatement> again = std::exchange(alone_, std::nullopt);
  Sent first, now;
  if (again && inPipeline) {
    std::vector<const char*> againValues;
    std::vector<int> againLengths;
    for (const std::string& p : again->params) {
      againValues.push_back(p.c_str());
      againLengths.push_back(static_cast<int>(p.size()));
    }
    first = sendInPipeline(again->sql, static_cast<int>(againValues.size()), againValues.data(),
                           againLengths.data());
  }
  if (inPipeline && (!again || first.ok)) now = sendInPipeline(sql, count, values, lengths);
  bool flushed = now.ok && PQsendFlushRequest(conn_) == 1 && PQflush(conn_) == 0;
  if (std::exchange(commitInFlight_, false))
    for (PGresult* r : resultsToSync()) PQclear(r);  // the read before, as in settleCommit
  if (!flushed) fail(nullptr, "statement");
  if (again && answerInPipeline(first, again->sql).rowsAsText() != again->answer)
    throw PgReadMoved();
  return answerInPipeline(now, sql);
}

// The first statement of a read, answered by itself at once like one outside a transaction; kept
// to be run again if the read goes on.
PgResult PgConnection::runAlone(const char* sql, int count, const char* const* values,
                                const int* lengths) {
  PgResult result = runPlain(sql, count, values, lengths);
  AloneStatement alone{sql, {}, result.rowsAsText()};
  for (int i = 0; i < count; ++i)
    alone.params.emplace_back(values[i], static_cast<std::size_t>(lengths[i]));
  alone_ = std::move(alone);
  return result;
}

PgConnection::Sent PgConnection::sendInPipeline(const char* sql, int count,
                                                const char* const* values, const int* lengths) {
  auto known = statementNames_.find(sql);
  Sent sent;
  sent.fresh = known == statementNames_.end();
  sent.name = sent.fresh ? "s" + std::to_string(statementsNamed_++) : known->second;
  sent.ok = (!sent.fresh || PQsendPrepare(conn_, sent.name.c_str(), sql, 0, nullptr) == 1) &&
            PQsendQueryPrepared(conn_, sent.name.c_str(), count, values, lengths, nullptr, 0) == 1;
  return sent;
}

PgResult PgConnection::answerInPipeline(const Sent& sent, const char* sql) {
  if (sent.fresh) {
    PGresult* preparedNow = nextQueryResult();
    if (!preparedNow || !succeeded(preparedNow)) fail(preparedNow, "prepare");
    PQclear(preparedNow);
    statementNames_.emplace(sql, sent.name);
  }
  PGresult* answer = nextQueryResult();
  if (!answer || !succeeded(answer)) fail(answer, "statement");
  return PgResult(answer);
}

// The first result of the pipeline's next query; the null that ends its results is read too.
PGresult* PgConnection::nextQueryResult() {
  PGresult* first = PQgetResult(conn_);
  if (!first) return nullptr;
  while (PGresult* more = PQgetResult(conn_)) PQclear(more);
  return first;
}

// The sync point ends the read's implicit transaction; its answer is read like a read's COMMIT.
void PgConnection::endPipelinedRead(bool waitForIt) {
  commitInFlight_ = true;
  if (PQpipelineSync(conn_) != 1 || waitForIt) settleCommit();
}

void PgConnection::exec(const char* sql) {
  settleCommit();
  PGresult* result = PQexec(conn_, sql);
  if (!succeeded(result)) fail(result, "exec");
  PQclear(result);
}

void PgConnection::fail(PGresult* result, std::string_view what) {
  // Message and state are copied first, since PQclear frees the memory they are read from.
  std::string message = primaryMessage(result, conn_);
  std::string state = sqlStateOf(result);
  PQclear(result);
  throw PgError("postgresql " + std::string(what) + ": " + message, state);
}

}  // namespace varnok::server
