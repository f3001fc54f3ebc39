// The stored form of the progress tables: a damaged store is read part by part, each part that
// is not a decimal integer counting as 0, and a table is always written back whole.
#include "progress/StoredIntTable.hpp"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varnok {
namespace {

using storedtable::Table;

// Checks the text form of a table of 90 integers, from single parts up to the whole. parse reads
// one part, split cuts the text at hyphens, load puts the parts into a table, join writes the
// table back and sum adds it up without overflow.
TEST(StoredIntTable, PartsThatAreNotDecimalIntegersReadAsZero) {
  struct Case {
    const char* part;
    int value;
  };
  // The two int limits are read exactly, while one past the upper limit gives 0 and is not
  // clamped. A sign is accepted, but a leading space or a digit outside ASCII is not.
  const Case cases[] = {
      {"0", 0},
      {"7", 7},
      {"0012", 12},
      {"+5", 5},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", 0},
      {"99999999999999999999", 0},
      {"", 0},
      {"x", 0},
      {"1x", 0},
      {"1.5", 0},
      {" 3", 0},
      {"+", 0},
      {"٣", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(storedtable::parse(c.part), c.value) << '"' << c.part << '"';
}

TEST(StoredIntTable, SplitsAtEveryHyphenKeepingEmptyParts) {
  EXPECT_EQ(storedtable::split(""), std::vector<std::string>{""});
  // A minus sign is cut like any separator, so 3--4 yields an empty part and 4, not -4.
  EXPECT_EQ(storedtable::split("3--4-"), (std::vector<std::string>{"3", "", "4", ""}));
}

TEST(StoredIntTable, LoadKeepsEntriesPastTheStoredPartsAndIgnoresExtraParts) {
  Table table;
  // The 9 marks entries that load leaves alone: three parts reach entries 0 to 2, and entry 3
  // keeps it.
  table.fill(9);
  storedtable::load("5-x-7", table);
  EXPECT_EQ(table[0], 5);
  EXPECT_EQ(table[1], 0);
  EXPECT_EQ(table[2], 7);
  EXPECT_EQ(table[3], 9);
  EXPECT_EQ(table[89], 9);

  std::string ninetyOne;
  for (int i = 1; i <= 91; ++i) ninetyOne += (i > 1 ? "-" : "") + std::to_string(i);
  storedtable::load(ninetyOne, table);
  EXPECT_EQ(table[0], 1);
  EXPECT_EQ(table[89], 90);
}

TEST(StoredIntTable, JoinWritesNinetyPlainNumbersAndReadsBackTheSame) {
  Table table{};
  table[4] = 11;
  table[89] = 3;
  std::string stored = storedtable::join(table);
  EXPECT_EQ(storedtable::split(stored).size(), 90u);
  EXPECT_EQ(stored.substr(0, 10), "0-0-0-0-11");
  EXPECT_EQ(stored.substr(stored.size() - 2), "-3");
  Table back{};
  storedtable::load(stored, back);
  EXPECT_EQ(back, table);
}

TEST(StoredIntTable, SumOfHugeDamagedEntriesStaysInRange) {
  Table table;
  table.fill(INT_MAX);
  // Ninety times INT_MAX does not fit an int, so the sum stops at the limit.
  EXPECT_EQ(storedtable::sum(table), INT_MAX);
  table.fill(0);
  table[0] = 8;
  table[1] = 11;
  EXPECT_EQ(storedtable::sum(table), 19);
}

}  // namespace
}  // namespace varnok
