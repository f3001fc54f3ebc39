// One row of an online leaderboard board and the reply that carries a board, best first.
// JSON keys are the member names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/WSModels.hpp"

namespace varnok {

struct LeaderboardModel {
  int rank = 0;  // the server's; the screen numbers rows by their order instead
  std::string username;
  int score = 0;
  int userChar = 0;
};

struct BaseLeaderboardModel {
  std::vector<LeaderboardModel> data;
  ErrorModel error;

  static std::optional<BaseLeaderboardModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, LeaderboardModel& m);
void readModel(const nlohmann::json& j, BaseLeaderboardModel& m);

}  // namespace varnok
