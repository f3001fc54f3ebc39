// The storage on its own, on the backend of the run: the schema version on a new database, data
// kept across a reopen, a newer schema refused, and a failed transaction leaving nothing behind;
// on SQLite also WAL mode and servers starting together on a new file; and a home row read again
// after every kind of commit.
#include <gtest/gtest.h>

#include <thread>

#include "ServerFixture.hpp"
#include "storage/PgSchema.hpp"
#include "storage/SqliteConnection.hpp"
#include "storage/SqliteSchema.hpp"

namespace varnok::servertest {
namespace {

class Storage : public ::testing::Test {
 protected:
  // The return type is qualified because plain Storage means the fixture in here. The caller owns
  // the result, so a call whose result is dropped closes the storage at the end of the statement.
  std::unique_ptr<server::Storage> open() {
    ServerSettings s;
    s.database = database.location();
    s.threads = 2;
    return openStorage(s);
  }

  int schemaVersion() {
    if (database.isPostgres()) {
      PgConnection db(database.location());
      return db.run("SELECT version FROM schema_version").int32(0, 0);
    }
    SqliteConnection db(database.location());
    // SQLite keeps this number in the database file itself, and it is 0 until something sets it.
    auto q = db.query("PRAGMA user_version");
    return q.next() ? q.int32(0) : -1;
  }

  void writeSchemaVersion(int version) {
    if (database.isPostgres())
      PgConnection(database.location()).run("UPDATE schema_version SET version = $1", {version});
    else
      SqliteConnection(database.location())
          .exec(("PRAGMA user_version = " + std::to_string(version)).c_str());
  }

  // The fixture outlives the locals of a test body, so their storages are closed before the
  // database is removed.
  TestDatabase database;
};

TEST_F(Storage, ANewDatabaseGetsTheCurrentSchema) {
  open();
  EXPECT_EQ(schemaVersion(), database.isPostgres() ? pgSchemaVersion() : sqliteSchemaVersion());
  open();  // a second start finds it current
  EXPECT_EQ(schemaVersion(), database.isPostgres() ? pgSchemaVersion() : sqliteSchemaVersion());
}

// Several servers behind one port may start at the same moment on a new file: each one must
// start, and the schema be migrated once.
TEST_F(Storage, ServersStartingTogetherOnANewDatabaseAllStart) {
  if (database.isPostgres()) GTEST_SKIP() << "PostgreSQL has its own test of this";
  for (int round = 0; round < 5; ++round) {
    TestDatabase fresh;
    std::vector<std::string> failures(4);
    std::vector<std::thread> servers;
    for (std::size_t s = 0; s < failures.size(); ++s)
      servers.emplace_back([&, s] {
        try {
          ServerSettings settings;
          settings.database = fresh.location();
          settings.threads = 1;
          openStorage(settings);
        } catch (const StorageError& e) {
          failures[s] = e.what();
        }
      });
    for (std::thread& t : servers) t.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "") << "round " << round;
    SqliteConnection db(fresh.location());
    auto q = db.query("PRAGMA user_version");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.int32(0), sqliteSchemaVersion());
  }
}

TEST_F(Storage, AnSqliteFileIsInWalMode) {
  if (database.isPostgres()) GTEST_SKIP() << "SQLite only";
  open();
  SqliteConnection db(database.location());
  // WAL mode is recorded in the file, so a new connection still reports it after the storage has
  // closed.
  auto q = db.query("PRAGMA journal_mode");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text(0), "wal");
}

TEST_F(Storage, KeepsDataAcrossAReopen) {
  // The temporary storage is gone after this line, so the read below must find the player in the
  // database, not in memory.
  open()->write([](Tx& tx) { tx.insertPlayer({"dev-1", "Kept", "kept", 1}); });
  std::optional<Player> found;
  open()->read([&](Tx& tx) { found = tx.playerByUuid("dev-1"); });
  ASSERT_TRUE(found);
  EXPECT_EQ(found->username, "Kept");
}

TEST_F(Storage, RefusesADatabaseOfANewerServer) {
  open();
  // The first open() has to come before this, because the PostgreSQL UPDATE needs an existing
  // version row.
  writeSchemaVersion(99);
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
  // Twin and TWIN differ as names but share the key twin, so the second insert fails and must take
  // dev-2 with it.
  EXPECT_THROW(storage->write([](Tx& tx) {
    tx.insertPlayer({"dev-2", "Twin", "twin", 1});
    tx.insertPlayer({"dev-3", "TWIN", "twin", 1});  // the name key is unique
  }),
               StorageError);
  storage->read([](Tx& tx) {
    EXPECT_FALSE(tx.playerByUuid("dev-1"));
    EXPECT_FALSE(tx.playerByUuid("dev-2"));
  });
  // The same storage must still accept a write after two failed ones, so neither may leave a
  // transaction open.
  storage->write([](Tx& tx) { tx.insertPlayer({"dev-4", "Fine", "fine", 1}); });
  storage->read([](Tx& tx) { EXPECT_TRUE(tx.playerByUuid("dev-4")); });
}

// The reading connections keep the home rows they read until a commit (on SQLite); a commit by the
// same storage or by another one on the database must show in the next read, a rolled-back one not.
TEST_F(Storage, AHomeRowFollowsEveryCommit) {
  auto storage = open();
  auto other = open();
  storage->write([](Tx& tx) { tx.insertPlayer({"dev-1", "Homer", "homer", 1}); });
  auto home = [&] {
    std::optional<PlayerAtHome> row;
    for (int look = 0; look < 3; ++look)
      storage->read([&](Tx& tx) { row = tx.playerAtHome("dev-1"); });
    return row.value_or(PlayerAtHome{});
  };
  ASSERT_EQ(home().player.username, "Homer");
  std::int64_t id = home().player.id;

  int avatar = 1;
  for (server::Storage* writer : {storage.get(), other.get()}) {
    ++avatar;
    writer->write([&](Tx& tx) { tx.setAvatar(id, avatar); });
    EXPECT_EQ(home().player.userChar, avatar);
    writer->write([&](Tx& tx) { tx.addStats(id, {1, 1, {1, 0, 0, 0}, 1}); });
    EXPECT_EQ(home().player.played, avatar - 1);
    EXPECT_THROW(writer->write([&](Tx& tx) {
      tx.setAvatar(id, 40);
      throw std::runtime_error("refused half-way");
    }),
                 std::runtime_error);
    EXPECT_EQ(home().player.userChar, avatar);
  }
}

TEST_F(Storage, ReadersRefuseToWrite) {
  auto storage = open();
  EXPECT_THROW(storage->read([](Tx& tx) {
    tx.insertPlayer({"dev-1", "Sneaky", "sneaky", 1});
  }),
               StorageError);
}

}  // namespace
}  // namespace varnok::servertest
