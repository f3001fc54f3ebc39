// Transactions on the SQLite backend: BEGIN IMMEDIATE for writes, so a writer never has to upgrade
// a read lock and fail half-way; a plain BEGIN for reads, which see one consistent snapshot.
#include "storage/SqliteStorage.hpp"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "storage/SqliteSchema.hpp"
#include "storage/SqliteTx.hpp"

namespace varnok::server {
namespace {

void rollbackQuietly(SqliteConnection& db) {
  try {
    db.query("ROLLBACK").run();
  } catch (const StorageError&) {
    // SQLite has already rolled back (a failed COMMIT or an I/O error); nothing is left open.
  }
}

void inTransaction(SqliteConnection& db, HomeRowCache* homes, const char* begin,
                   const std::function<void(Tx&)>& work) {
  db.query(begin).run();
  try {
    SqliteTx tx(db, homes);
    work(tx);
    db.query("COMMIT").run();
  } catch (...) {
    rollbackQuietly(db);
    throw;
  }
}

// SQLite counts its memory under one process-wide lock unless told not to; with many reading
// threads that lock, not the queries, would set the pace.
void configureSqliteOnce() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

bool switchedToWal(SqliteConnection& db) {
  auto q = db.query("PRAGMA journal_mode = WAL");
  return q.next() && q.text(0) == "wal";
}

// Switching a new file to WAL takes it whole, and SQLite answers busy at once, without waiting,
// while another server starting on it at the same moment reads it; so this waits here.
void requireWal(SqliteConnection& db) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    try {
      if (!switchedToWal(db)) throw StorageError("the database cannot use WAL mode");
      return;
    } catch (const StorageError&) {
      if (!db.lastFailureWasBusy() || std::chrono::steady_clock::now() > giveUp) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

SqliteStorage::SqliteStorage(SqliteOptions options) : options_(std::move(options)) {
  configureSqliteOnce();
  writer_ = std::make_unique<SqliteConnection>(options_.file);
  requireWal(*writer_);
  writer_->exec(options_.syncEveryCommit ? "PRAGMA synchronous = FULL"
                                         : "PRAGMA synchronous = NORMAL");
  writer_->exec("PRAGMA foreign_keys = ON");
  migrateSqliteSchema(*writer_);
}

SqliteStorage::~SqliteStorage() = default;

void SqliteStorage::write(const std::function<void(Tx&)>& work) {
  std::lock_guard lock(writeMutex_);
  inTransaction(*writer_, nullptr, "BEGIN IMMEDIATE", work);
}

void SqliteStorage::read(const std::function<void(Tx&)>& work) {
  std::unique_ptr<SqliteReader> reader = takeReader();
  try {
    inTransaction(reader->db, &reader->homes, "BEGIN", work);
  } catch (...) {
    giveBack(std::move(reader));
    throw;
  }
  giveBack(std::move(reader));
}

bool SqliteStorage::answers() {
  try {
    read([](Tx& tx) { tx.playerById(0); });
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<SqliteStorage::SqliteReader> SqliteStorage::takeReader() {
  std::unique_lock lock(poolMutex_);
  readerFree_.wait(lock, [&] { return !idleReaders_.empty() || openReaders_ < options_.readers; });
  if (!idleReaders_.empty()) {
    auto reader = std::move(idleReaders_.back());
    idleReaders_.pop_back();
    return reader;
  }
  ++openReaders_;
  lock.unlock();
  try {
    auto reader = std::make_unique<SqliteReader>(options_.file);
    reader->db.exec("PRAGMA query_only = ON");
    return reader;
  } catch (...) {
    lock.lock();
    --openReaders_;
    readerFree_.notify_one();
    throw;
  }
}

void SqliteStorage::giveBack(std::unique_ptr<SqliteReader> reader) {
  {
    std::lock_guard lock(poolMutex_);
    idleReaders_.push_back(std::move(reader));
  }
  readerFree_.notify_one();
}

}  // namespace varnok::server
