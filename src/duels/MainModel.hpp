// The player's online profile as the "wsMain" reply carries it, and that reply's envelope.
// JSON keys are the member names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/WSModels.hpp"

namespace varnok {

struct MainModel {
  int id = 0;
  std::string username;
  int played = 0;
  int winCount = 0;
  int point = 0;
  int bronzeWinCount = 0;
  int silverWinCount = 0;
  int goldWinCount = 0;
  int allstarWinCount = 0;
  int myGamesCount = 0;
  bool uChanged = false;
  int userChar = 0;
  bool hasEvent = false;

  static std::optional<MainModel> CreateFromJSON(std::string_view jsonString);
};

struct BaseMainModel {
  MainModel data;
  ErrorModel error;

  // A success must carry its profile; an error reply needs none.
  static std::optional<BaseMainModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, MainModel& m);
void readModel(const nlohmann::json& j, BaseMainModel& m);

}  // namespace varnok
