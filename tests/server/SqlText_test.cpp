// The statements both backends share: the PostgreSQL placeholders derived from the one style
// (quoted text left alone, anything else refused), state numbers spliced from their enum, and a
// row description's SELECT list read back column for column by its reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "storage/DuelRows.hpp"
#include "storage/PlayerRows.hpp"
#include "storage/SqlText.hpp"

namespace varnok::servertest {
namespace {

using namespace varnok::server;

TEST(SqlText, DerivesPostgresPlaceholdersAndLeavesQuotedTextAlone) {
  struct PlaceholderCase {
    const char* sql;
    const char* postgres;
  };
  // All digits after the question mark belong to the number, so ?12 becomes $12. A doubled quote
  // does not end quoted text: in 'it''s ?1' the first ?1 stays and only the one after WHERE
  // changes. A double quote inside single quotes opens nothing, and a $5 is allowed as long as it
  // is quoted.
  const PlaceholderCase cases[] = {
      {"SELECT a FROM t WHERE x = ?1 AND y = ?12", "SELECT a FROM t WHERE x = $1 AND y = $12"},
      {"?1 = ?1", "$1 = $1"},
      {"SELECT '?1', \"col?2\" FROM t WHERE a = ?3", "SELECT '?1', \"col?2\" FROM t WHERE a = $3"},
      {"SELECT 'it''s ?1' WHERE a = ?1", "SELECT 'it''s ?1' WHERE a = $1"},
      {"SELECT 'costs $5', \"a\"\"?1\" WHERE a = ?2",
       "SELECT 'costs $5', \"a\"\"?1\" WHERE a = $2"},
      {"SELECT '\"?1' WHERE a = ?1", "SELECT '\"?1' WHERE a = $1"},
      {"SELECT 1", "SELECT 1"},
  };
  for (const PlaceholderCase& c : cases)
    EXPECT_EQ(sql::postgresForm(c.sql), std::optional<std::string>(c.postgres)) << c.sql;
}

TEST(SqlText, RefusesTextOutsideTheOnePlaceholderStyle) {
  // One fault refuses the whole statement: the third text has a good ?1 but its bare ? still gives
  // nullopt, never a half-converted text. A ready-made $1 is refused too, and so is a quote of
  // either kind left open.
  for (const char* sql : {"WHERE a = ?", "WHERE a = ?x", "WHERE a = ?1 OR b = ?", "WHERE a = $1",
                          "SELECT 'left open WHERE a = ?1", "SELECT \"left open"})
    EXPECT_EQ(sql::postgresForm(sql), std::nullopt) << sql;
}

// A negative value, to show that the minus sign is spliced in with the digits.
enum class SignedState { below = -42 };

TEST(SqlText, BuildsStatementsWithEnumNumbersWhileCompiling) {
  // It must be constexpr for the static_asserts below to read it, so a wrong text stops the build
  // rather than the test run. The enum values go in as their numbers, here 6 for expired and 5 for
  // solo.
  static constexpr auto expire =
      sql::statement("UPDATE duels SET state = ", DuelState::expired,
                     " WHERE state = ", DuelState::solo, " AND id = ?1 AND note <> '?2'");
  static_assert(expire.sqlite.view() ==
                "UPDATE duels SET state = 6 WHERE state = 5 AND id = ?1 AND note <> '?2'");
  static_assert(expire.postgres.view() ==
                "UPDATE duels SET state = 6 WHERE state = 5 AND id = $1 AND note <> '?2'");
  static_assert(sql::join("x = ", SignedState::below).view() == "x = -42");
  // The views carry their length, so this separately checks that the stored text ends in a null
  // character for callers that need a C string.
  EXPECT_STREQ(expire.postgres.c_str(),
               "UPDATE duels SET state = 6 WHERE state = 5 AND id = $1 AND note <> '?2'");
}

// A row whose column i holds the number i, or the text of the i-th name of the SELECT list; the
// names given as null read as NULL.
class NamedColumns {
 public:
  // Needs a statement that begins with "SELECT " and contains " FROM ". For "SELECT a, b FROM t"
  // the FROM is found at 11, so 4 characters from position 7 give "a, b". The list is split at
  // every comma and space, so an expression with an argument list would count as several columns.
  NamedColumns(std::string_view select, std::vector<std::string> nulls) : nulls_(std::move(nulls)) {
    std::string_view list = select.substr(7, select.find(" FROM ") - 7);  // after "SELECT "
    for (std::size_t at = 0; at != std::string_view::npos;) {
      std::size_t comma = list.find(", ", at);
      // With no further comma the count is npos, and substr takes the rest as the last name.
      names_.emplace_back(list.substr(at, comma == std::string_view::npos ? comma : comma - at));
      at = comma == std::string_view::npos ? comma : comma + 2;
    }
  }
  bool next() { return false; }
  // Returning the position itself means a reader that takes a value from the wrong column gets a
  // visibly wrong number.
  std::int64_t integer(int column) const { return column; }
  std::string text(int column) const { return names_.at(static_cast<std::size_t>(column)); }
  bool isNull(int column) const {
    return std::find(nulls_.begin(), nulls_.end(), text(column)) != nulls_.end();
  }
  // The name must match the list exactly, table alias included. An unknown one gives count(), one
  // past the last column.
  int at(const std::string& name) const {
    return static_cast<int>(std::find(names_.begin(), names_.end(), name) - names_.begin());
  }
  int count() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> nulls_;
};

TEST(RowReading, ADuelViewIsReadFromTheColumnsItsStatementSelects) {
  NamedColumns row(sql::kDuelView.view(), {});
  // Stops here on a mismatch, since positions checked after it would mean little.
  ASSERT_EQ(row.count(), rows::kDuelViewColumnCount);
  DuelView v = rows::readDuelView(row);
  EXPECT_EQ(v.duel.id, row.at("d.id"));
  EXPECT_EQ(v.duel.scenes, "d.scenes");
  // The state holds a column position here, which need not be a real state, so it is compared as a
  // number.
  EXPECT_EQ(static_cast<int>(v.duel.state), row.at("d.state"));
  EXPECT_EQ(v.duel.createdAt, row.at("d.created_at"));
  EXPECT_EQ(v.mySeat, row.at("s.seat"));
  EXPECT_EQ(v.opponentName, "op.username");
  EXPECT_EQ(v.creatorChar, row.at("cp.user_char"));
  EXPECT_EQ(v.duel.seats[0].playerId, row.at("c.player_id"));
  EXPECT_EQ(v.duel.seats[0].totals.time, row.at("c.time"));
  EXPECT_EQ(v.duel.seats[1].playerId, row.at("r.player_id"));
  EXPECT_EQ(static_cast<int>(v.duel.seats[1].result), row.at("r.result"));

  // Only the rival's id is null and the other r. columns still hold positions, so zeros below
  // prove that the reader decides by r.player_id alone and leaves the rest of the seat at its
  // defaults.
  NamedColumns noRival(sql::kDuelView.view(), {"r.player_id"});
  Seat empty = rows::readDuelView(noRival).duel.seats[1];
  EXPECT_EQ(empty.playerId, 0);
  EXPECT_FALSE(empty.reported);
  EXPECT_EQ(empty.totals.score, 0);
}

TEST(RowReading, APlayerIsReadFromTheColumnsItsStatementSelects) {
  NamedColumns row(sql::kPlayerByUuid.sqlite.view(), {});
  Player p = rows::readPlayer(row);
  EXPECT_EQ(p.username, "p.username");
  EXPECT_EQ(p.points, row.at("p.points"));
  EXPECT_EQ(p.cups[static_cast<std::size_t>(Cup::gold)], row.at("p.gold"));
  EXPECT_EQ(p.cups[static_cast<std::size_t>(Cup::allstar)], row.at("p.allstar"));
  // Pins p.allstar as the last selected column, so one appended to the statement after it fails
  // here.
  EXPECT_EQ(row.at("p.allstar"), row.count() - 1);
}

}  // namespace
}  // namespace varnok::servertest
