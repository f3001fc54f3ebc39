// The duel rules as plain functions, so that they are tested without a server.
// Catalogue windows overlap a little, so neighbouring cups share some games.
#include "rules/DuelRules.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

namespace varnok::server {
namespace {

// Decides duels, works out what they add to the players' records and draws the catalogue games to
// play. randomOpponentKind() separates the cup kinds from the others, and winnerDelta() relies on
// it before giving a cup or points. drawGameList() picks from the window that catalogueWindow()
// sets for the kind, using the caller's random generator.
struct Window {
  int first;
  int last;
};

Window catalogueWindow(int kind) {
  switch (kind) {
    // Both ends are inclusive: bronze and silver share games 25 to 39.
    case kBronzeDuel: return {0, 39};
    case kSilverDuel: return {25, 64};
    case kGoldDuel: return {50, 89};
    default: return {0, 89};
  }
}

}  // namespace

DuelOutcome decideDuel(const Totals& creator, const Totals& rival) {
  auto better = [](int a, int b, bool higherWins) { return higherWins ? a > b : a < b; };
  const std::pair<int, int> keys[] = {{creator.score, rival.score},
                                      {creator.shootCount, rival.shootCount},
                                      {creator.time, rival.time}};
  const bool higherWins[] = {true, false, false};
  for (int i = 0; i < 3; ++i) {
    auto [a, b] = keys[i];
    // Only a tie moves on to the next key. With 12 hits each and 20 throws against 22, the creator
    // wins and time is not compared.
    if (a == b) continue;
    return better(a, b, higherWins[i]) ? DuelOutcome::creatorWins : DuelOutcome::rivalWins;
  }
  return DuelOutcome::draw;
}

StatsDelta winnerDelta(int kind) {
  StatsDelta d;
  d.played = 1;
  d.wins = 1;
  if (randomOpponentKind(kind)) {
    // The kind doubles as the index into cups, so the range check has to come first. Gold, kind 2,
    // gives 3 points.
    d.cups[static_cast<std::size_t>(kind)] = 1;
    d.points = kind + 1;
  }
  return d;
}

StatsDelta loserDelta() {
  StatsDelta d;
  d.played = 1;
  return d;
}

bool randomOpponentKind(int kind) { return kind >= kBronzeDuel && kind <= kGoldDuel; }

std::string drawGameList(int kind, std::mt19937_64& random) {
  Window w = catalogueWindow(kind);
  std::vector<int> games(static_cast<std::size_t>(w.last - w.first + 1));
  std::iota(games.begin(), games.end(), w.first);
  std::shuffle(games.begin(), games.end(), random);
  // Cutting a shuffled list gives distinct games without redrawing. A window needs at least five
  // games, or resize() would pad with zeros.
  games.resize(kGamesPerDuel);
  std::sort(games.begin(), games.end());
  std::string list;
  for (int g : games) list += (list.empty() ? "" : "-") + std::to_string(g);
  return list;
}

}  // namespace varnok::server
