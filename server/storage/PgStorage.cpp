// Transactions on the PostgreSQL backend. Reads see one snapshot (REPEATABLE READ, READ ONLY, the
// sessions' default) and need no BEGIN: their statements share the implicit transaction of one
// pipeline (PgConnection::beginPipelinedRead), so a read of one statement, as most are, is one
// statement for the server instead of three.
// Writes run at READ COMMITTED with the locks of PgTx.hpp, which make concurrent requests end as
// if one ran after the other. SERIALIZABLE would promise the same by itself, but every player
// looking for a rival reads and changes the same few open duels, so under load most of those
// transactions failed each other and ran again, some until they ran out of attempts; taking
// turns is faster and never fails.
#include "storage/PgStorage.hpp"

#include <chrono>
#include <random>
#include <thread>

#include "storage/PgSchema.hpp"
#include "storage/PgTx.hpp"

namespace varnok::server {
namespace {

constexpr const char* kBeginWrite = "BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE";
// A unique violation is a race lost to another request (the same new device, the same name); one
// that stays after a few runs is not a race.
constexpr int kUniqueRaceAttempts = 3;

void rollbackQuietly(PgConnection& db) {
  try {
    db.endTransaction("ROLLBACK");
  } catch (const StorageError&) {
    // The connection broke; the server ended the transaction with it, and the pool drops it.
  }
}

// A short random pause that grows with the attempts, so that colliding servers fall out of step.
void backOff(int attempt) {
  thread_local std::minstd_rand random{std::random_device{}()};
  int ceilingMicros = std::min(200 * (attempt + 1), 20000);
  std::this_thread::sleep_for(
      std::chrono::microseconds(random() % static_cast<unsigned>(ceilingMicros)));
}

}  // namespace

// A connection out of the pool for one transaction; back in the pool when it is done.
class PgStorage::Lease {
 public:
  explicit Lease(PgStorage& storage) : storage_(storage), connection_(storage.take()) {}
  ~Lease() { storage_.giveBack(std::move(connection_)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PgConnection& operator*() { return *connection_; }

 private:
  PgStorage& storage_;
  std::unique_ptr<PgConnection> connection_;
};

PgStorage::PgStorage(PgOptions options) : options_(std::move(options)) {
  auto first = std::make_unique<PgConnection>(options_.uri);
  migratePgSchema(*first);
  first->useRepeatableReads();
  open_ = 1;
  idle_.push_back(std::move(first));
}

PgStorage::~PgStorage() = default;

void PgStorage::read(const std::function<void(Tx&)>& work) {
  // Most reads are one statement, which then goes out alone; a read whose first answer changed
  // before its second statement runs again, all in one pipeline, which cannot happen twice.
  try {
    runOnce(work, false, true);
  } catch (const PgReadMoved&) {
    runOnce(work, false, false);
  }
}

void PgStorage::write(const std::function<void(Tx&)>& work) {
  for (int attempt = 1;; ++attempt) {
    try {
      runOnce(work, true, false);
      return;
    } catch (const PgError& e) {
      bool uniqueRace = e.sqlState() == "23505" && attempt < kUniqueRaceAttempts;
      if (!e.isConflict() && !uniqueRace) throw;
      if (attempt >= options_.conflictAttempts)
        throw StorageError("a write lost " + std::to_string(attempt) +
                           " conflicts in a row: " + e.what());
    }
    backOff(attempt);
  }
}

void PgStorage::runOnce(const std::function<void(Tx&)>& work, bool writing, bool firstAlone) {
  Lease db(*this);
  // A write's BEGIN goes out with its first statement, not in a round trip of its own; a read
  // sends none.
  if (writing) (*db).beginWithNextStatement(kBeginWrite);
  else (*db).beginPipelinedRead(firstAlone);
  try {
    PgTx tx(*db, writing);
    work(tx);
    if (writing) (*db).endTransaction("COMMIT");
    else (*db).commitReadWithoutWaiting();
  } catch (...) {
    rollbackQuietly(*db);
    throw;
  }
}

bool PgStorage::answers() {
  try {
    Lease db(*this);
    (*db).exec("SELECT 1");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<PgConnection> PgStorage::take() {
  std::unique_lock lock(poolMutex_);
  connectionFree_.wait(lock, [&] { return !idle_.empty() || open_ < options_.connections; });
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  ++open_;
  lock.unlock();
  try {
    auto connection = std::make_unique<PgConnection>(options_.uri);
    connection->useRepeatableReads();
    return connection;
  } catch (...) {
    lock.lock();
    --open_;
    connectionFree_.notify_one();
    throw;
  }
}

void PgStorage::giveBack(std::unique_ptr<PgConnection> connection) {
  {
    std::lock_guard lock(poolMutex_);
    if (connection->healthy()) {
      idle_.push_back(std::move(connection));
    } else {
      --open_;  // a broken connection is closed; the next transaction opens a new one
    }
  }
  connectionFree_.notify_one();
}

}  // namespace varnok::server
