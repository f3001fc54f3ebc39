// The PostgreSQL backend of the server's storage: a pool of connections to one database that any
// number of server processes share. Writes lock what they decide on (PgTx.hpp), so the rules hold
// across servers as they do in one SQLite file; a write that loses a deadlock or a race for a
// unique name runs again.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "storage/PgConnection.hpp"
#include "storage/Storage.hpp"

namespace varnok::server {

struct PgOptions {
  std::string uri;  // postgresql://...; may hold a password, so it is never shown as it is
  int connections = 8;
  // How often a write that lost a deadlock or a serialization conflict is run again before the
  // request fails.
  int conflictAttempts = 30;
};

class PgStorage final : public Storage {
 public:
  // Connects and brings the schema up to date. Throws StorageError.
  explicit PgStorage(PgOptions options);
  ~PgStorage() override;

  void read(const std::function<void(Tx&)>& work) override;
  void write(const std::function<void(Tx&)>& work) override;
  bool answers() override;

 private:
  class Lease;
  std::unique_ptr<PgConnection> take();
  void giveBack(std::unique_ptr<PgConnection> connection);
  void runOnce(const std::function<void(Tx&)>& work, bool writing, bool firstAlone);

  PgOptions options_;
  std::mutex poolMutex_;
  std::condition_variable connectionFree_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  int open_ = 0;
};

}  // namespace varnok::server
