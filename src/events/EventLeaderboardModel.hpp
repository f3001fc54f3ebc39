// One row of an event's standings or winners ("wsEventLeaderboard") and the reply carrying
// them in the server's order. JSON keys are the member names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/WSModels.hpp"

namespace varnok {

struct EventLeaderboardModel {
  int rank = 0;  // the server's; rows are numbered by their order instead
  std::string username;
  int score = 0;
  int userChar = 0;
  int flag = 0;         // team 0 none, 1 or 2
  int winnerCount = 0;  // rows beyond it did not win a place
};

struct BaseEventLeaderboardModel {
  std::vector<EventLeaderboardModel> data;
  ErrorModel error;

  static std::optional<BaseEventLeaderboardModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, EventLeaderboardModel& m);
void readModel(const nlohmann::json& j, BaseEventLeaderboardModel& m);

}  // namespace varnok
