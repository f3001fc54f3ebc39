// A look into a running server's database from the side, as an operator would with its own
// client (SQLite file or PostgreSQL URI): every row of every table as text (to show that a refused
// request changed nothing), row counts, and the checks that the duels, seats and players' figures
// still agree with each other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "storage/Records.hpp"
#include "storage/SqlText.hpp"

namespace varnok::servertest {

// The checks that read duel states and seat results, with the stored numbers spliced from their
// enums (the numbers themselves are fixed in storage/Records.hpp).
namespace consistency {

using server::DuelState;
using server::SeatResult;
using server::sql::join;

// Reads a database through one rows() call, whichever of the two client libraries is connected,
// and builds the rest on its text: counts, a full dump and the consistency checks. The queries
// here are joined from SQL pieces and enum values. The complete ones select the offending rows, so
// an empty result means agreement; kFinishedSeats and kWonSeats are fragments for the others.
// inconsistencies() runs them together with the plain checks in kChecks.
inline constexpr auto kRivalSeatWithoutRival =
    join("SELECT d.id, d.state FROM duels d JOIN duel_seats s ON s.duel_id = d.id AND s.seat = 1 "
         "WHERE d.state IN (",
         DuelState::open, ", ", DuelState::solo, ", ", DuelState::expired, ")");
// Kinds from 13 up are left out. A finished duel of kind 0 with a row for seat 0 alone would be
// listed.
inline constexpr auto kTwoPlayerDuelWithoutRival = join(
    "SELECT id, state FROM duels d WHERE state IN (", DuelState::invited, ", ", DuelState::matched,
    ", ", DuelState::rejected, ", ", DuelState::finished, ") AND kind < 13 AND NOT EXISTS ",
    "(SELECT 1 FROM duel_seats WHERE duel_id = d.id AND seat = 1)");
// Gives one row per seat that has not reported, so a duel can appear twice.
inline constexpr auto kFinishedButNotReported =
    join("SELECT d.id FROM duels d JOIN duel_seats s ON s.duel_id = d.id WHERE d.state = ",
         DuelState::finished, " AND s.reported = 0");
inline constexpr auto kReportedButUndecided =
    join("SELECT d.id FROM duels d WHERE d.state = ", DuelState::matched, " AND ",
         "(SELECT COUNT(*) FROM duel_seats WHERE duel_id = d.id AND reported = 1) = 2");
// Accepts won/lost, lost/won and draw/draw for seats 0 and 1. Won/won, for example, is listed with
// both results.
inline constexpr auto kResultsThatDoNotPairUp = join(
    "SELECT d.id, c.result, r.result FROM duels d JOIN duel_seats c ON c.duel_id = d.id AND c.seat "
    "= 0 ",
    "JOIN duel_seats r ON r.duel_id = d.id AND r.seat = 1 WHERE d.state = ", DuelState::finished,
    " AND NOT ", "((c.result = ", SeatResult::won, " AND r.result = ", SeatResult::lost,
    ") OR (c.result = ", SeatResult::lost, " AND r.result = ", SeatResult::won,
    ") OR (c.result = ", SeatResult::draw, " AND r.result = ", SeatResult::draw, "))");
// Cannot run on its own: p.id comes from the query around it, and the end is left open so that
// more AND conditions can follow. The enclosing query supplies the parentheses.
inline constexpr auto kFinishedSeats =
    join("SELECT COUNT(*) FROM duel_seats s JOIN duels d ON d.id = s.duel_id WHERE s.player_id = "
         "p.id AND d.state = ",
         DuelState::finished);
inline constexpr auto kWonSeats = join(kFinishedSeats, " AND s.result = ", SeatResult::won);
inline constexpr auto kPlayedOtherThanFinished =
    join("SELECT p.id, p.played FROM players p WHERE p.played <> (", kFinishedSeats, ")");
inline constexpr auto kWinsOtherThanWon =
    join("SELECT p.id, p.win_count FROM players p WHERE p.win_count <> (", kWonSeats, ")");
// Each cup column is compared with the wins of one duel kind: 0 for bronze, 1 for silver, 2 for
// gold. A player with gold 2 but a single won duel of kind 2 is listed.
inline constexpr auto kCupsOtherThanWon =
    join("SELECT p.id FROM players p WHERE p.bronze <> (", kWonSeats,
         " AND d.kind = 0) OR p.silver <> (", kWonSeats, " AND d.kind = 1) OR p.gold <> (",
         kWonSeats, " AND d.kind = 2)");

}  // namespace consistency

class DatabaseProbe {
 public:
  explicit DatabaseProbe(const std::string& location) {
    if (location.starts_with("postgresql://")) {
      pg_ = PQconnectdb(location.c_str());
      if (PQstatus(pg_) != CONNECTION_OK)
        throw std::runtime_error(std::string("probe: ") + PQerrorMessage(pg_));
      return;
    }
    // Without the create flag, a wrong path fails instead of making a new, empty database.
    if (sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + location);
    // Waits up to five seconds for a lock held by the running server before a query fails.
    sqlite3_busy_timeout(db_, 5000);
    // From here on SQLite rejects writes on this connection, although it was opened read-write.
    rows("PRAGMA query_only = ON");
  }
  ~DatabaseProbe() {
    if (pg_) PQfinish(pg_);
    if (db_) sqlite3_close(db_);
  }
  DatabaseProbe(const DatabaseProbe&) = delete;
  DatabaseProbe& operator=(const DatabaseProbe&) = delete;

  // Each row of the query with its columns joined by '|' (NULL written as "NULL"); bytes as stored.
  std::vector<std::string> rows(const std::string& sql) {
    return pg_ ? pgRows(sql) : sqliteRows(sql);
  }

  // The text is placed straight after FROM, so it may carry a WHERE clause, as duelsIn does. COUNT
  // gives one row even for an empty table.
  std::int64_t count(const std::string& table) {
    return std::stoll(rows("SELECT COUNT(*) FROM " + table).at(0));
  }

  std::int64_t duelsIn(server::DuelState state) {
    return count("duels WHERE state = " + std::to_string(static_cast<int>(state)));
  }
  // at(0) throws when no duel has this id.
  server::DuelState stateOf(std::int64_t duelId) {
    return static_cast<server::DuelState>(
        std::stoi(rows("SELECT state FROM duels WHERE id = " + std::to_string(duelId)).at(0)));
  }

  std::vector<std::string> schema() {
    if (pg_)
      return rows("SELECT table_name, column_name, data_type, column_default FROM "
                  "information_schema.columns "
                  "WHERE table_schema = 'public' ORDER BY table_name, ordinal_position");
    return rows("SELECT type, name, sql FROM sqlite_master ORDER BY name");
  }

  // The whole database as text: the schema, then every table's rows in a fixed order.
  std::string contents() {
    std::string all;
    for (const std::string& line : schema()) all += line + "\n";
    const char* tables =
        pg_ ? "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
              "ORDER BY table_name"
            : "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name";
    for (const std::string& table : rows(tables)) {
      all += "== " + table + "\n";
      // The numbers are column positions, so a table needs at least two columns or the query
      // fails.
      for (const std::string& row : rows("SELECT * FROM \"" + table + "\" ORDER BY 1, 2"))
        all += row + "\n";
    }
    return all;
  }

  // Everything that does not hang together, one line per fault; empty for a sound database.
  std::vector<std::string> inconsistencies() {
    std::vector<std::string> faults;
    if (db_) {
      // SQLite answers with a single row "ok" when it finds nothing wrong; other rows describe
      // problems.
      for (const std::string& r : rows("PRAGMA integrity_check"))
        if (r != "ok") faults.push_back("integrity: " + r);
      // Here a sound database gives no rows at all, so every row is a fault.
      for (const std::string& r : rows("PRAGMA foreign_key_check"))
        faults.push_back("foreign key: " + r);
    }
    // A fault reads like "friend of oneself: 7", the name of the check and then the columns of the
    // row.
    for (const auto& [what, sql] : kChecks)
      for (const std::string& r : rows(sql)) faults.push_back(std::string(what) + ": " + r);
    return faults;
  }

 private:
  struct Check {
    const char* what;
    const char* sql;
  };
  // A new check must select the faulty rows only. Points, for example: 3 bronze, 2 silver, 1 gold
  // and 1 allstar must give 3 + 4 + 3 + 10 = 20. One player in both seats shows as 1 distinct id
  // against 2 rows.
  static constexpr Check kChecks[] = {
      {"duel without its creator's seat", "SELECT id FROM duels d WHERE NOT EXISTS (SELECT 1 FROM "
                                          "duel_seats WHERE duel_id = d.id AND seat = 0)"},
      {"seat other than 0 or 1", "SELECT duel_id, seat FROM duel_seats WHERE seat NOT IN (0, 1)"},
      {"rival seat in a duel that has no rival", consistency::kRivalSeatWithoutRival.c_str()},
      {"two-player duel without its rival", consistency::kTwoPlayerDuelWithoutRival.c_str()},
      {"one player in both seats", "SELECT duel_id FROM duel_seats GROUP BY duel_id HAVING "
                                   "COUNT(DISTINCT player_id) < COUNT(*)"},
      {"finished duel with a seat that has not reported",
       consistency::kFinishedButNotReported.c_str()},
      {"matched duel that both players reported but nobody decided",
       consistency::kReportedButUndecided.c_str()},
      {"finished duel whose results do not pair up", consistency::kResultsThatDoNotPairUp.c_str()},
      {"played is not the number of finished duels", consistency::kPlayedOtherThanFinished.c_str()},
      {"wins are not the finished duels won", consistency::kWinsOtherThanWon.c_str()},
      {"cups are not the cup duels won", consistency::kCupsOtherThanWon.c_str()},
      {"points are not the cups' worth", "SELECT id, points FROM players WHERE points <> bronze + "
                                         "2 * silver + 3 * gold + 10 * allstar"},
      {"friend of oneself", "SELECT owner_id FROM friends WHERE owner_id = friend_id"},
      {"more than ten friends",
       "SELECT owner_id FROM friends GROUP BY owner_id HAVING COUNT(*) > 10"},
  };

  std::vector<std::string> sqliteRows(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("probe: ") + sqlite3_errmsg(db_) + " in " + sql);
    std::vector<std::string> out;
    int rc = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        if (c > 0) row += '|';
        if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
          row += "NULL";
          continue;
        }
        // The text is fetched before its size: the first call may convert the value, and the byte
        // count then refers to the converted text. Using the count keeps embedded zero bytes.
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row.append(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
      }
      out.push_back(std::move(row));
    }
    // Finalised before the check so that the throw leaves no open statement, which would keep
    // sqlite3_close from closing the database.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
      throw std::runtime_error(std::string("probe: ") + sqlite3_errmsg(db_) + " in " + sql);
    return out;
  }

  std::vector<std::string> pgRows(const std::string& sql) {
    PGresult* result = PQexec(pg_, sql.c_str());
    if (PQresultStatus(result) != PGRES_TUPLES_OK && PQresultStatus(result) != PGRES_COMMAND_OK) {
      // Copied out first, since PQclear frees the message together with the result.
      std::string message = PQresultErrorMessage(result);
      PQclear(result);
      throw std::runtime_error("probe: " + message + " in " + sql);
    }
    std::vector<std::string> out;
    for (int r = 0; r < PQntuples(result); ++r) {
      std::string row;
      for (int c = 0; c < PQnfields(result); ++c) {
        if (c > 0) row += '|';
        // PQgetvalue returns an empty string for NULL, so PQgetisnull has to tell the two apart.
        row += PQgetisnull(result, r, c)
                   ? std::string("NULL")
                   : std::string(PQgetvalue(result, r, c),
                                 static_cast<std::size_t>(PQgetlength(result, r, c)));
      }
      out.push_back(std::move(row));
    }
    PQclear(result);
    return out;
  }

  // After construction exactly one of the two is set; rows() and the destructor choose by that.
  sqlite3* db_ = nullptr;
  PGconn* pg_ = nullptr;
};

}  // namespace varnok::servertest
