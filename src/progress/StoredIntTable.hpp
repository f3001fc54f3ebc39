// The text form both offline progress tables are stored in: one decimal integer per catalogue
// game, joined by "-". Reading never fails: what cannot be read counts as 0.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace varnok::storedtable {

constexpr int kEntries = 90;
using Table = std::array<int, kEntries>;

// Whether a game's rank has an entry in the table.
constexpr bool holds(int rank) { return rank >= 0 && rank < kEntries; }

// The stored text cut at every "-"; the empty text gives one empty part.
std::vector<std::string> split(const std::string& stored);
// A decimal integer with an optional sign, else 0 (empty, other characters, beyond 32 bits).
int parse(const std::string& part);
// Piece i goes to entry i; entries past the last piece keep their values, pieces past the last
// entry are ignored.
void load(const std::string& stored, Table& table);
std::string join(const Table& table);
// Never overflows, however large the damaged entries are.
int sum(const Table& table);

}  // namespace varnok::storedtable
