// The events the server offers ("wsEvent"): each event with its game list, kind, period state,
// team totals and the player's standing in it. JSON keys are the member names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/WSModels.hpp"

namespace varnok {

struct EventScore {
  int id = 0;
  int flag = 0;    // the player's team: 0 none yet, 1 or 2
  int score1 = 0;  // best score in the event
  int score2 = 0;  // games opened, taken from the event's allowance
  int lastRank = 0;
  int lastCup = 0;
  int rank1Count = 0;
  int rank2Count = 0;
  int rank3Count = 0;
};

struct EventModel {
  int id = 0;
  std::string name;    // catalogue key of the title
  std::string scenes;  // catalogue indices joined by "-"
  int gameType = 0;    // event kind 13 to 16
  bool eventRun = false;
  bool eventActive = false;
  float repeatTime = 0;
  int eventLeftScore = 0;
  int eventFlagWin = 0;
  int eventFlagScore1 = 0;
  int eventFlagScore2 = 0;
  EventScore score;
  int timeLeft = 0;  // seconds, from the moment of the reply
};

struct BaseEventModel {
  std::vector<EventModel> data;
  ErrorModel error;

  static std::optional<BaseEventModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, EventScore& m);
void readModel(const nlohmann::json& j, EventModel& m);
void readModel(const nlohmann::json& j, BaseEventModel& m);

}  // namespace varnok
