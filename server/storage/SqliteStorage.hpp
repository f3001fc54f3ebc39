// The SQLite backend of the server's storage: one file in WAL mode, one writing connection (SQLite
// writes one transaction at a time anyway) and a pool of reading connections that never block it.
// Each reading connection keeps the home rows it has read until the next commit (HomeRowCache).
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "storage/HomeRowCache.hpp"
#include "storage/SqliteConnection.hpp"
#include "storage/Storage.hpp"

namespace varnok::server {

struct SqliteOptions {
  std::filesystem::path file;
  int readers = 8;
  // FULL waits for the disk at every commit, so a reply is only sent for what a power cut keeps;
  // NORMAL keeps every commit through a crash of the server but not of the machine.
  bool syncEveryCommit = true;
};

class SqliteStorage final : public Storage {
 public:
  // Opens (or creates) the file and brings its schema up to date. Throws StorageError.
  explicit SqliteStorage(SqliteOptions options);
  ~SqliteStorage() override;

  void read(const std::function<void(Tx&)>& work) override;
  void write(const std::function<void(Tx&)>& work) override;
  bool answers() override;

 private:
  struct SqliteReader {
    explicit SqliteReader(const std::filesystem::path& file) : db(file) {}
    SqliteConnection db;
    HomeRowCache homes;
  };

  std::unique_ptr<SqliteReader> takeReader();
  void giveBack(std::unique_ptr<SqliteReader> reader);

  SqliteOptions options_;
  std::mutex writeMutex_;
  std::unique_ptr<SqliteConnection> writer_;
  std::mutex poolMutex_;
  std::condition_variable readerFree_;
  std::vector<std::unique_ptr<SqliteReader>> idleReaders_;
  int openReaders_ = 0;
};

}  // namespace varnok::server
