// The identifiers live in one table so that loading them from configuration cannot miss one.
// Read-only references are all the game sees; only load() changes the values.
#include "services/GameServiceIds.hpp"

#include "platform/base/Config.hpp"

namespace varnok {

namespace {

// The name points at a literal and never changes; the value is an owned string that load()
// overwrites in place.
struct Id {
  const char* name;
  std::string value;
};

// The references below pick their rows by position, so the order here is binding: a row inserted
// in the middle shifts every later one to the wrong identifier unless their indexes are changed
// too. Each value starts as a copy of its name, which is what readers see until load() has run.
// The array has a fixed size, so its strings never move.
Id g_ids[] = {
    {"leaderboard_arcade", "leaderboard_arcade"},
    {"leaderboard_competition", "leaderboard_competition"},
    {"achievement_game_1_winner", "achievement_game_1_winner"},
    {"achievement_game_2_winner", "achievement_game_2_winner"},
    {"achievement_game_3_winner", "achievement_game_3_winner"},
    {"achievement_game_4_winner", "achievement_game_4_winner"},
    {"achievement_game_5_winner", "achievement_game_5_winner"},
    {"achievement_game_6_winner", "achievement_game_6_winner"},
    {"achievement_game_7_winner", "achievement_game_7_winner"},
    {"achievement_game_8_winner", "achievement_game_8_winner"},
    {"achievement_game_9_winner", "achievement_game_9_winner"},
    {"achievement_game_10_winner", "achievement_game_10_winner"},
    {"achievement_game_11_winner", "achievement_game_11_winner"},
    {"achievement_game_15_winner", "achievement_game_15_winner"},
    {"achievement_game_20_winner", "achievement_game_20_winner"},
    {"achievement_game_21_winner", "achievement_game_21_winner"},
    {"achievement_game_25_winner", "achievement_game_25_winner"},
    {"achievement_game_30_winner", "achievement_game_30_winner"},
    {"achievement_game_31_winner", "achievement_game_31_winner"},
    {"achievement_game_35_winner", "achievement_game_35_winner"},
    {"achievement_game_40_winner", "achievement_game_40_winner"},
    {"achievement_game_41_winner", "achievement_game_41_winner"},
    {"achievement_game_45_winner", "achievement_game_45_winner"},
    {"achievement_game_50_winner", "achievement_game_50_winner"},
    {"achievement_game_51_winner", "achievement_game_51_winner"},
    {"achievement_game_55_winner", "achievement_game_55_winner"},
    {"achievement_game_60_winner", "achievement_game_60_winner"},
    {"achievement_game_90_winner", "achievement_game_90_winner"},
};

}  // namespace

// Each reference is bound to the string inside the table and is no copy, which is why a later
// load() shows through it without any further step. The two leaderboards take rows 0 and 1.
const std::string& GameServiceIds::leaderboard_arcade = g_ids[0].value;
const std::string& GameServiceIds::leaderboard_competition = g_ids[1].value;
// For games 1 to 11 the row is the game number plus 1: game 1 is row 2 and game 11 is row 12.
const std::string& GameServiceIds::achievement_game_1_winner = g_ids[2].value;
const std::string& GameServiceIds::achievement_game_2_winner = g_ids[3].value;
const std::string& GameServiceIds::achievement_game_3_winner = g_ids[4].value;
const std::string& GameServiceIds::achievement_game_4_winner = g_ids[5].value;
const std::string& GameServiceIds::achievement_game_5_winner = g_ids[6].value;
const std::string& GameServiceIds::achievement_game_6_winner = g_ids[7].value;
const std::string& GameServiceIds::achievement_game_7_winner = g_ids[8].value;
const std::string& GameServiceIds::achievement_game_8_winner = g_ids[9].value;
const std::string& GameServiceIds::achievement_game_9_winner = g_ids[10].value;
const std::string& GameServiceIds::achievement_game_10_winner = g_ids[11].value;
const std::string& GameServiceIds::achievement_game_11_winner = g_ids[12].value;
// From here the game numbers have gaps and the row no longer follows from them: game 15 is row 13,
// game 20 is row 14, and game 90 is row 27, the last of the 28.
const std::string& GameServiceIds::achievement_game_15_winner = g_ids[13].value;
const std::string& GameServiceIds::achievement_game_20_winner = g_ids[14].value;
const std::string& GameServiceIds::achievement_game_21_winner = g_ids[15].value;
const std::string& GameServiceIds::achievement_game_25_winner = g_ids[16].value;
const std::string& GameServiceIds::achievement_game_30_winner = g_ids[17].value;
const std::string& GameServiceIds::achievement_game_31_winner = g_ids[18].value;
const std::string& GameServiceIds::achievement_game_35_winner = g_ids[19].value;
const std::string& GameServiceIds::achievement_game_40_winner = g_ids[20].value;
const std::string& GameServiceIds::achievement_game_41_winner = g_ids[21].value;
const std::string& GameServiceIds::achievement_game_45_winner = g_ids[22].value;
const std::string& GameServiceIds::achievement_game_50_winner = g_ids[23].value;
const std::string& GameServiceIds::achievement_game_51_winner = g_ids[24].value;
const std::string& GameServiceIds::achievement_game_55_winner = g_ids[25].value;
const std::string& GameServiceIds::achievement_game_60_winner = g_ids[26].value;
const std::string& GameServiceIds::achievement_game_90_winner = g_ids[27].value;

// Every row is set on each call, so a second load with a key missing puts that identifier back to
// its name and does not keep the value of the first load.
void GameServiceIds::load(const Config& config) {
  for (Id& id : g_ids) {
    std::string value = config.get(configKey(id.name));
    // Assigning to the existing string keeps its address, so the references above and the pointers
    // held by achievementManager stay valid. With "gs_leaderboard_arcade" set to "abc",
    // leaderboard_arcade reads "abc"; with no such key it reads "leaderboard_arcade".
    id.value = value.empty() ? id.name : value;
  }
}

// The pairs are copies in table order, so a list taken before a load() keeps the old values.
std::vector<std::pair<std::string, std::string>> GameServiceIds::all() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Id& id : g_ids) out.emplace_back(id.name, id.value);
  return out;
}

}  // namespace varnok
