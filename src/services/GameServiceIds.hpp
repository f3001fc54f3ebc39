// The game-services platform's identifiers of our leaderboards and achievements. The names are
// fixed; the values are the ids the platform's console gave the game, read from configuration.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnok {

class Config;

class GameServiceIds {
 public:
  GameServiceIds() = delete;

  static const std::string& leaderboard_arcade;
  static const std::string& leaderboard_competition;

  static const std::string& achievement_game_1_winner;
  static const std::string& achievement_game_2_winner;
  static const std::string& achievement_game_3_winner;
  static const std::string& achievement_game_4_winner;
  static const std::string& achievement_game_5_winner;
  static const std::string& achievement_game_6_winner;
  static const std::string& achievement_game_7_winner;
  static const std::string& achievement_game_8_winner;
  static const std::string& achievement_game_9_winner;
  static const std::string& achievement_game_10_winner;
  static const std::string& achievement_game_11_winner;
  static const std::string& achievement_game_15_winner;
  static const std::string& achievement_game_20_winner;
  static const std::string& achievement_game_21_winner;
  static const std::string& achievement_game_25_winner;
  static const std::string& achievement_game_30_winner;
  static const std::string& achievement_game_31_winner;
  static const std::string& achievement_game_35_winner;
  static const std::string& achievement_game_40_winner;
  static const std::string& achievement_game_41_winner;
  static const std::string& achievement_game_45_winner;
  static const std::string& achievement_game_50_winner;
  static const std::string& achievement_game_51_winner;
  static const std::string& achievement_game_55_winner;
  static const std::string& achievement_game_60_winner;
  static const std::string& achievement_game_90_winner;

  // Each identifier takes the configuration value "gs_" + its name ("gs_leaderboard_arcade");
  // a missing or empty value keeps the default, which is the name itself.
  static void load(const Config& config);
  static std::string configKey(std::string_view name) { return "gs_" + std::string(name); }
  // Every identifier as (name, value), leaderboards first.
  static std::vector<std::pair<std::string, std::string>> all();
};

}  // namespace varnok
