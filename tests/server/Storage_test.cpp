// The SQLite storage on its own: WAL mode and the schema version on a new file, data kept across
// a reopen, a newer schema refused, and a failed transaction leaving nothing behind.
#include <gtest/gtest.h>

#include "ServerFixture.hpp"
#include "storage/SqliteConnection.hpp"
#include "storage/SqliteSchema.hpp"
#include "storage/SqliteStorage.hpp"

namespace varnok::servertest {
namespace {

class Storage : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteStorage> open() { return std::make_unique<SqliteStorage>(SqliteOptions{file, 2, true}); }
  std::int64_t intPragma(const char* sql) {
    SqliteConnection db(file);
    auto q = db.query(sql);
    return q.next() ? q.integer(0) : -1;
  }

  TempDir dir;
  std::filesystem::path file = dir / "store.db";
};

TEST_F(Storage, ANewFileGetsTheCurrentSchemaInWalMode) {
  open();
  EXPECT_EQ(intPragma("PRAGMA user_version"), sqliteSchemaVersion());
  SqliteConnection db(file);
  auto q = db.query("PRAGMA journal_mode");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text(0), "wal");
}

TEST_F(Storage, KeepsDataAcrossAReopen) {
  open()->write([](Tx& tx) { tx.insertPlayer({"dev-1", "Kept", "kept", 1}); });
  std::optional<Player> found;
  open()->read([&](Tx& tx) { found = tx.playerByUuid("dev-1"); });
  ASSERT_TRUE(found);
  EXPECT_EQ(found->username, "Kept");
}

TEST_F(Storage, RefusesADatabaseOfANewerServer) {
  open();
  SqliteConnection(file).exec("PRAGMA user_version = 99");
  try {
    open();
    FAIL() << "opened a newer schema";
  } catch (const StorageError& e) {
    EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
  }
}

TEST_F(Storage, AFailedWriteLeavesNothingBehind) {
  auto storage = open();
  EXPECT_THROW(storage->write([](Tx& tx) {
    tx.insertPlayer({"dev-1", "Gone", "gone", 1});
    throw std::runtime_error("refused half-way");
  }),
               std::runtime_error);
  EXPECT_THROW(storage->write([](Tx& tx) {
    tx.insertPlayer({"dev-2", "Twin", "twin", 1});
    tx.insertPlayer({"dev-3", "TWIN", "twin", 1});  // the name key is unique
  }),
               StorageError);
  storage->read([](Tx& tx) {
    EXPECT_FALSE(tx.playerByUuid("dev-1"));
    EXPECT_FALSE(tx.playerByUuid("dev-2"));
  });
  storage->write([](Tx& tx) { tx.insertPlayer({"dev-4", "Fine", "fine", 1}); });
  storage->read([](Tx& tx) { EXPECT_TRUE(tx.playerByUuid("dev-4")); });
}

TEST_F(Storage, ReadersRefuseToWrite) {
  auto storage = open();
  EXPECT_THROW(storage->read([](Tx& tx) { tx.insertPlayer({"dev-1", "Sneaky", "sneaky", 1}); }), StorageError);
}

}  // namespace
}  // namespace varnok::servertest
