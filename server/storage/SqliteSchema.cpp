// The schema steps. A step is never edited once released: a change is a new step at the end.
// The version is SQLite's user_version, written in the same transaction as its step.
#include "storage/SqliteSchema.hpp"

#include <string>

#include "storage/SqliteConnection.hpp"
#include "storage/Storage.hpp"

namespace varnok::server {
namespace {

constexpr const char* kSqliteSteps[] = {
    // 1: players, duels with their seats, friends, event standings and settled periods.
    R"sql(
CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL UNIQUE,
  username TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  user_char INTEGER NOT NULL DEFAULT 0,
  u_changed INTEGER NOT NULL DEFAULT 0,
  played INTEGER NOT NULL DEFAULT 0,
  win_count INTEGER NOT NULL DEFAULT 0,
  points INTEGER NOT NULL DEFAULT 0,
  bronze INTEGER NOT NULL DEFAULT 0,
  silver INTEGER NOT NULL DEFAULT 0,
  gold INTEGER NOT NULL DEFAULT 0,
  allstar INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX players_by_bronze ON players (bronze DESC, id);
CREATE INDEX players_by_silver ON players (silver DESC, id);
CREATE INDEX players_by_gold ON players (gold DESC, id);
CREATE INDEX players_by_allstar ON players (allstar DESC, id);
CREATE INDEX players_by_points ON players (points DESC, id);

CREATE TABLE duels (
  id INTEGER PRIMARY KEY,
  kind INTEGER NOT NULL,
  scenes TEXT NOT NULL,
  state INTEGER NOT NULL,
  event_id INTEGER NOT NULL DEFAULT 0,
  event_period INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX duels_open ON duels (state, kind, id);
CREATE INDEX duels_by_event ON duels (event_id, event_period, state);

CREATE TABLE duel_seats (
  duel_id INTEGER NOT NULL REFERENCES duels (id),
  seat INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players (id),
  reported INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  shoot_count INTEGER NOT NULL DEFAULT 0,
  time INTEGER NOT NULL DEFAULT 0,
  result INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (duel_id, seat)
) WITHOUT ROWID;
CREATE INDEX duel_seats_by_player ON duel_seats (player_id, reported, duel_id);

CREATE TABLE friends (
  id INTEGER PRIMARY KEY,
  owner_id INTEGER NOT NULL REFERENCES players (id),
  friend_id INTEGER NOT NULL REFERENCES players (id),
  added_at INTEGER NOT NULL,
  UNIQUE (owner_id, friend_id)
);

CREATE TABLE event_standings (
  id INTEGER PRIMARY KEY,
  event_id INTEGER NOT NULL,
  period INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players (id),
  best INTEGER NOT NULL DEFAULT 0,
  games INTEGER NOT NULL DEFAULT 0,
  flag INTEGER NOT NULL DEFAULT 0,
  final_rank INTEGER NOT NULL DEFAULT 0,
  UNIQUE (event_id, period, player_id)
);
CREATE INDEX event_standings_by_best ON event_standings (event_id, period, best DESC, id);
CREATE INDEX event_standings_by_player ON event_standings (player_id, event_id, final_rank);

CREATE TABLE event_settlements (
  event_id INTEGER NOT NULL,
  period INTEGER NOT NULL,
  settled_at INTEGER NOT NULL,
  PRIMARY KEY (event_id, period)
) WITHOUT ROWID;
)sql",
};

constexpr int kSqliteVersion = static_cast<int>(sizeof(kSqliteSteps) / sizeof(kSqliteSteps[0]));

// SQLite reports 0 for a new file, which makes the migration start at kSteps[0]. The Query ends on
// return, so its statement is no longer active when the first transaction begins.
int currentVersion(SqliteConnection& connection) {
  auto q = connection.query("PRAGMA user_version");
  return q.next() ? q.int32(0) : 0;
}

}  // namespace

int sqliteSchemaVersion() { return kSqliteVersion; }

void migrateSqliteSchema(SqliteConnection& connection) {
  for (;;) {
    connection.exec("BEGIN IMMEDIATE");
    try {
      // Read under the write lock: another server starting on the same file at the same moment
      // may have taken the step already.
      int version = currentVersion(connection);
      if (version > kSqliteVersion)
        throw StorageError("the database has schema version " + std::to_string(version) +
                           ", newer than this server's " + std::to_string(kSqliteVersion) +
                           "; use a newer server");
      if (version == kSqliteVersion) {
        connection.exec("COMMIT");
        return;
      }
      connection.exec(kSqliteSteps[version]);
      // user_version cannot take a bound parameter; the number is ours, not input.
      connection.exec(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
      connection.exec("COMMIT");
    } catch (...) {
      connection.exec("ROLLBACK");
      throw;
    }
  }
}

}  // namespace varnok::server
