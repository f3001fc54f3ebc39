// How a duel is decided and what it is worth: more hits wins, then fewer throws, then less time;
// the winner of a cup duel gets that cup and its points (bronze 1, silver 2, gold 3).
#pragma once

#include <optional>
#include <random>
#include <string>

#include "storage/Records.hpp"

namespace varnok::server {

// The cup kinds of the new-game panel; 3 is the friendly duel.
constexpr int kBronzeDuel = 0;
constexpr int kSilverDuel = 1;
constexpr int kGoldDuel = 2;
constexpr int kFriendlyDuel = 3;
constexpr int kGamesPerDuel = 5;
// An event period's winner gets the allstar cup, worth 10 points on the leaderboard.
constexpr int kAllstarPoints = 10;

enum class DuelOutcome { creatorWins, rivalWins, draw };

DuelOutcome decideDuel(const Totals& creator, const Totals& rival);

// What winning a duel of this kind adds to the winner's record; a friendly duel counts as played
// and won but brings no cup or points, so friends cannot farm the leaderboard.
StatsDelta winnerDelta(int kind);
StatsDelta loserDelta();

bool randomOpponentKind(int kind);

// kGamesPerDuel distinct catalogue games for the kind, easiest first: bronze from the first
// cups of the catalogue, silver from the middle, gold from the last, friendly from all of it.
std::string drawGameList(int kind, std::mt19937_64& random);

}  // namespace varnok::server
