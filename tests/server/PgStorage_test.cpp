// What only the PostgreSQL backend has to show: servers that start together on a new database,
// transactions whose BEGIN and COMMIT travel with other statements, reads without a BEGIN that
// still see one snapshot and cannot write, matchmaking by many writers
// on two storages at once, one player's writes taking turns, and a password that no error or log
// line repeats. Skipped on the SQLite run.
#include <thread>

#include "ChildServer.hpp"
#include "ServerFixture.hpp"
#include "storage/DatabaseUri.hpp"
#include "storage/PgSchema.hpp"
#include "storage/PgStorage.hpp"

namespace varnok::servertest {
namespace {

class PgStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!database.isPostgres()) GTEST_SKIP() << "PostgreSQL only";
  }
  std::unique_ptr<PgStorage> open(int connections = 4) {
    return std::make_unique<PgStorage>(PgOptions{database.location(), connections});
  }
  std::string password() const {
    const std::string& uri = database.location();
    std::size_t colon = uri.find(':', uri.find("//") + 2);
    return uri.substr(colon + 1, uri.find('@') - colon - 1);
  }

  TestDatabase database;
};

TEST_F(PgStorageTest, ServersStartingTogetherOnANewDatabaseMigrateItOnce) {
  std::vector<std::thread> servers;
  std::vector<std::string> failures(4);
  for (std::size_t s = 0; s < failures.size(); ++s)
    servers.emplace_back([&, s] {
      try {
        open(1);
      } catch (const StorageError& e) {
        failures[s] = e.what();
      }
    });
  for (std::thread& t : servers) t.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  EXPECT_EQ(PgConnection(database.location()).run("SELECT version FROM schema_version").int32(0, 0),
            pgSchemaVersion());
}

// A transaction's BEGIN travels with its first statement and a read's COMMIT is not waited for:
// whatever fails on the way (the BEGIN, the first statement, a statement after a COMMIT still in
// flight), the error is the one that happened and the connection stays fit for the next one.
TEST_F(PgStorageTest, APipelinedBeginOrCommitNeverLeavesTheConnectionHalfWay) {
  PgConnection db(database.location());
  auto expectFailure = [&](const char* sql, const char* sqlState) {
    try {
      db.run(sql);
      ADD_FAILURE() << sql << " did not fail";
    } catch (const PgError& e) {
      EXPECT_EQ(e.sqlState(), sqlState) << e.what();
    }
    db.endTransaction("ROLLBACK");
    EXPECT_TRUE(db.healthy());
  };
  db.beginWithNextStatement("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  EXPECT_EQ(db.run("SELECT 1").int32(0, 0), 1);
  db.commitReadWithoutWaiting();
  EXPECT_TRUE(db.healthy()) << "a COMMIT in flight is no reason to drop the connection";
  db.beginWithNextStatement("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  expectFailure("SELECT 1 / 0", "22012");  // after the COMMIT in flight, in one pipeline
  db.beginWithNextStatement("BEGIN ISOLATION LEVEL NO SUCH LEVEL");
  expectFailure("SELECT 2", "42601");  // the BEGIN's own error, not the skipped statement's
  db.beginWithNextStatement("BEGIN ISOLATION LEVEL READ COMMITTED");
  EXPECT_EQ(db.run("SELECT 3").int32(0, 0), 3);
  EXPECT_EQ(db.run("SELECT 4").int32(0, 0), 4);
  db.endTransaction("COMMIT");
  db.beginWithNextStatement("BEGIN");
  db.endTransaction("COMMIT");  // a transaction that ran nothing sends nothing
  db.commitReadWithoutWaiting();
  db.run("SELECT 5");
  EXPECT_EQ(db.run("SELECT 6").int32(0, 0), 6)
      << "outside a transaction, after a COMMIT that had nothing to end";
}

// The same for reads sent without a BEGIN, with their first statement in the pipeline or alone: a
// failing first, later or never prepared statement, a write, and a first answer that changed
// before the second statement, each followed by a read or a write that works.
TEST_F(PgStorageTest, APipelinedReadNeverLeavesTheConnectionHalfWay) {
  PgConnection db(database.location());
  PgConnection other(database.location());
  other.exec("CREATE TABLE seen (x INT)");
  other.exec("INSERT INTO seen VALUES (1)");
  db.useRepeatableReads();
  struct Case {
    std::vector<const char*> statements;
    const char* sqlState;
  };
  const Case cases[] = {{{"SELECT 1 / 0"}, "22012"},
                        {{"SELECT 2", "SELECT 1 / 0"}, "22012"},
                        {{"SELECT 3", "SELEKT 3"}, "42601"},  // its PREPARE fails in the pipeline
                        {{"SELECT 4", "SELECT 5", "UPDATE seen SET x = 2"}, "25006"}};  // read only
  for (bool firstAlone : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.statements.back()) + (firstAlone ? ", first alone" : ""));
      db.beginPipelinedRead(firstAlone);
      try {
        for (const char* sql : c.statements) db.run(sql);
        ADD_FAILURE() << "did not fail";
      } catch (const PgError& e) {
        EXPECT_EQ(e.sqlState(), c.sqlState) << e.what();
      }
      db.endTransaction("ROLLBACK");
      EXPECT_TRUE(db.healthy());
      db.beginPipelinedRead(firstAlone);
      EXPECT_EQ(db.run("SELECT x FROM seen").int32(0, 0), 1);
      EXPECT_EQ(db.run("SELECT 6").int32(0, 0), 6);
      db.commitReadWithoutWaiting();
      EXPECT_TRUE(db.healthy()) << "a read's end in flight is no reason to drop the connection";
    }
  db.beginPipelinedRead(true);
  EXPECT_EQ(db.run("SELECT x FROM seen").int32(0, 0), 1);
  other.exec("UPDATE seen SET x = 2");
  EXPECT_THROW(db.run("SELECT 7"), PgReadMoved);
  db.endTransaction("ROLLBACK");
  db.beginPipelinedRead();
  db.commitReadWithoutWaiting();  // a read that ran nothing sends nothing
  db.beginWithNextStatement("BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE");
  db.run("UPDATE seen SET x = 3");
  db.endTransaction("COMMIT");
  db.beginPipelinedRead(true);
  EXPECT_EQ(db.run("SELECT x FROM seen").int32(0, 0), 3) << "a write after a read in flight";
  db.commitReadWithoutWaiting();
}

// A read's statements see the database as it was at its first one, although none of them carries
// a BEGIN: every run renames the player between its statements. The first run sent its first
// statement alone, so the rename after it makes the read run again; the second run's statements
// share one snapshot and see the name of before its own rename, which the next read sees.
TEST_F(PgStorageTest, AReadSeesOneSnapshotAcrossItsStatements) {
  auto storage = open(2);
  std::int64_t id = 0;
  storage->write([&](Tx& tx) { id = tx.insertPlayer({"reader", "Name0", "name0", 1}); });
  int runs = 0;
  std::vector<std::string> seen;
  storage->read([&](Tx& tx) {
    ++runs;
    seen = {tx.playerById(id)->username};
    std::string name = "Name" + std::to_string(runs);
    storage->write([&](Tx& w) { w.renamePlayer(id, name, "name" + std::to_string(runs)); });
    seen.push_back(tx.playerById(id)->username);
    seen.push_back(tx.playerByNameKey("name1") ? "found" : "not found");
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"Name1", "Name1", "found"}));
  storage->read([&](Tx& tx) { EXPECT_EQ(tx.playerById(id)->username, "Name2"); });
}

// Writers on two storages (two servers) each take the oldest open duel or open one, as
// wsNewGame does. Every duel ends with at most one rival, and every writer got a seat.
TEST_F(PgStorageTest, ConcurrentMatchmakingOnTwoStoragesNeverJoinsADuelTwice) {
  auto first = open();
  auto second = open();
  constexpr int kWriters = 8, kGames = 15;
  std::vector<std::int64_t> players(kWriters);
  first->write([&](Tx& tx) {
    for (int w = 0; w < kWriters; ++w)
      players[static_cast<std::size_t>(w)] = tx.insertPlayer(
          {"mm-" + std::to_string(w), "Match" + std::to_string(w), "match" + std::to_string(w), 1});
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      Storage& storage = w % 2 == 0 ? *first : *second;
      std::int64_t me = players[static_cast<std::size_t>(w)];
      for (int g = 0; g < kGames; ++g)
        storage.write([&](Tx& tx) {
          if (auto open = tx.oldestOpenDuel(0, me)) tx.joinDuel(*open, me);
          else tx.insertDuel({0, "1-2-3-4-5", DuelState::open, me, 0, 0, 0, 1});
        });
    });
  for (std::thread& t : writers) t.join();

  PgConnection db(database.location());
  EXPECT_EQ(db.run("SELECT COUNT(*) FROM duel_seats").int32(0, 0), kWriters * kGames)
      << "one seat per request";
  EXPECT_EQ(db.run("SELECT COUNT(*) FROM duel_seats s JOIN duel_seats c ON c.duel_id = s.duel_id "
                   "AND c.seat = 0 "
                   "WHERE s.seat = 1 AND s.player_id = c.player_id")
                .int32(0, 0),
            0)
      << "nobody joins their own duel";
  static constexpr auto kMatchedWithoutRival = server::sql::statement(
      "SELECT COUNT(*) FROM duels d WHERE (d.state = ", DuelState::matched, ") <> EXISTS ",
      "(SELECT 1 FROM duel_seats s WHERE s.duel_id = d.id AND s.seat = 1)");
  EXPECT_EQ(db.run(kMatchedWithoutRival).int32(0, 0), 0)
      << "a duel is matched exactly when it has a rival";
}

// A rule on a player's own rows (at most ten friends) read and then changed by writes of that
// player on two storages at once: each write dawdles between its check and its change, so
// without the player's lock they would all see nine friends.
TEST_F(PgStorageTest, WritesOfOnePlayerTakeTurnsAcrossStorages) {
  auto first = open();
  auto second = open();
  constexpr int kListed = 9, kRacing = 6;
  std::int64_t owner = 0;
  std::vector<std::int64_t> others;
  first->write([&](Tx& tx) {
    owner = tx.insertPlayer({"owner", "Owner", "owner", 1});
    for (int i = 0; i < kListed + kRacing; ++i)
      others.push_back(tx.insertPlayer({"f-" + std::to_string(i), "Friend" + std::to_string(i),
                                        "friend" + std::to_string(i), 1}));
    for (int i = 0; i < kListed; ++i) tx.addFriend(owner, others[static_cast<std::size_t>(i)], 1);
  });
  std::vector<std::thread> writers;
  for (int r = 0; r < kRacing; ++r)
    writers.emplace_back([&, r] {
      (r % 2 == 0 ? *first : *second).write([&](Tx& tx) {
        tx.playerByUuid("owner");
        bool room = tx.friends(owner).size() < 10;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (room) tx.addFriend(owner, others[static_cast<std::size_t>(kListed + r)], 2);
      });
    });
  for (std::thread& t : writers) t.join();
  first->read([&](Tx& tx) { EXPECT_EQ(tx.friends(owner).size(), 10u); });
}

TEST_F(PgStorageTest, AWrongPasswordIsNeverRepeated) {
  std::string uri = database.location();
  std::string wrong = "Wr0ng-" + password();
  uri.replace(uri.find(password()), password().size(), wrong);
  try {
    PgStorage storage(PgOptions{uri, 1});
    FAIL() << "connected with a wrong password";
  } catch (const StorageError& e) {
    std::string message = e.what();
    EXPECT_EQ(message.find(wrong), std::string::npos) << message;
    EXPECT_NE(message.find("***"), std::string::npos)
        << "the database is named, its password hidden: " << message;
  }
}

TEST_F(PgStorageTest, TheServerLogNamesTheDatabaseWithoutItsPassword) {
  TempDir dir;
  std::ofstream(dir / "server.conf") << "request_salt = x\nserver_port = 0\n";
  ChildServer server({"--config", (dir / "server.conf").string(), "--db", database.location()});
  EXPECT_EQ(server.stop(), 0);
  EXPECT_NE(server.output().find(describeDatabase(database.location())), std::string::npos)
      << server.output();
  EXPECT_EQ(server.output().find(password()), std::string::npos) << "the password reached the log";
}

}  // namespace
}  // namespace varnok::servertest
