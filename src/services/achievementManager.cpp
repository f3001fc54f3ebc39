// The achievement table, by the game's number within the catalogue (index + 1). Only the first
// eleven games and a few milestones have one.
#include "services/achievementManager.hpp"

#include <utility>

#include "services/GameServiceIds.hpp"
#include "services/LeaderboardManager.hpp"

namespace varnok {

// Turns the catalogue index of a won game into an achievement report. ReportAchievement asks
// achievementFor for the identifier and hands what it finds to LeaderboardManager, which makes the
// platform call. The returned pointer refers to the GameServiceIds string itself, so the caller
// must not free it.
const std::string* achievementManager::achievementFor(int rank) {
  // Holds addresses instead of copies: the table is built once, on the first call, yet callers
  // still read the value that GameServiceIds holds at that moment.
  static const std::pair<int, const std::string*> byGameNumber[] = {
      {1, &GameServiceIds::achievement_game_1_winner},
      {2, &GameServiceIds::achievement_game_2_winner},
      {3, &GameServiceIds::achievement_game_3_winner},
      {4, &GameServiceIds::achievement_game_4_winner},
      {5, &GameServiceIds::achievement_game_5_winner},
      {6, &GameServiceIds::achievement_game_6_winner},
      {7, &GameServiceIds::achievement_game_7_winner},
      {8, &GameServiceIds::achievement_game_8_winner},
      {9, &GameServiceIds::achievement_game_9_winner},
      {10, &GameServiceIds::achievement_game_10_winner},
      {11, &GameServiceIds::achievement_game_11_winner},
      {15, &GameServiceIds::achievement_game_15_winner},
      {20, &GameServiceIds::achievement_game_20_winner},
      {21, &GameServiceIds::achievement_game_21_winner},
      {25, &GameServiceIds::achievement_game_25_winner},
      {30, &GameServiceIds::achievement_game_30_winner},
      {31, &GameServiceIds::achievement_game_31_winner},
      {35, &GameServiceIds::achievement_game_35_winner},
      {40, &GameServiceIds::achievement_game_40_winner},
      {41, &GameServiceIds::achievement_game_41_winner},
      {45, &GameServiceIds::achievement_game_45_winner},
      {50, &GameServiceIds::achievement_game_50_winner},
      {51, &GameServiceIds::achievement_game_51_winner},
      {55, &GameServiceIds::achievement_game_55_winner},
      {60, &GameServiceIds::achievement_game_60_winner},
      {90, &GameServiceIds::achievement_game_90_winner},
  };
  // The table counts games from 1 and rank from 0: rank 14 matches number 15, while rank 11 would
  // need number 12, finds no entry and yields nullptr.
  for (const auto& [number, id] : byGameNumber)
    if (number - 1 == rank) return id;
  return nullptr;
}

void achievementManager::ReportAchievement(int rank) {
  if (const std::string* id = achievementFor(rank)) LeaderboardManager::ReportAchievement(*id);
}

}  // namespace varnok
