// The database of one test, on the backend the run names: an SQLite file in a throwaway
// directory, or, when VARNOK_TEST_POSTGRES names the state file of the throwaway cluster that
// ctest starts (tests/server/postgres-test-cluster), a fresh database on it, dropped at the end.
// The same tests thus run on both backends.
#pragma once

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "storage/PgConnection.hpp"

namespace varnok::servertest {

class TempDir {
 public:
  TempDir() {
    static std::atomic<unsigned> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("varnok-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
             "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The maintenance database's URI of the test cluster, or empty for an SQLite run.
inline std::string testClusterUri() {
  const char* state = std::getenv("VARNOK_TEST_POSTGRES");
  if (!state || !*state) return {};
  std::ifstream in(state);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("uri=", 0) == 0) return line.substr(4);
  throw std::runtime_error(std::string("no cluster URI in ") + state + "; did the cluster start?");
}

inline bool onPostgres() { return !testClusterUri().empty(); }

class TestDatabase {
 public:
  TestDatabase() : clusterUri_(testClusterUri()) {
    if (clusterUri_.empty()) {
      location_ = (dir_ / "server.db").string();
      return;
    }
    static std::atomic<unsigned> counter{0};
    // Only digits go into the name, so it can be written into the statement.
    name_ = "varnok_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
            std::to_string(std::random_device{}() % 1000000);
    server::PgConnection(clusterUri_)
        .exec(("CREATE DATABASE " + name_ + " TEMPLATE template0").c_str());
    location_ = clusterUri_.substr(0, clusterUri_.rfind('/') + 1) + name_;
  }
  ~TestDatabase() {
    if (name_.empty()) return;
    try {
      server::PgConnection(clusterUri_)
          .exec(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str());
    } catch (const server::StorageError&) {
      // The cluster is gone already; its directory goes with it.
    }
  }
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // What --db (or ServerSettings::database) takes: the file, or the URI with the test's database.
  const std::string& location() const { return location_; }
  bool isPostgres() const { return !name_.empty(); }

 private:
  std::string clusterUri_;
  TempDir dir_;
  std::string name_;
  std::string location_;
};

}  // namespace varnok::servertest
