// The server's verdict on a duel as the "wsGameEnd" reply carries it, and that reply's envelope.
// JSON keys are the member names.
#pragma once

#include <optional>
#include <string_view>

#include "online/WSModels.hpp"

namespace varnok {

struct GameEndModel {
  int youScore = 0;
  int youShootCount = 0;
  int rivalScore = 0;
  int rivalShootCount = 0;
  bool isRivalWaiting = false;
  bool youWin = false;

  static std::optional<GameEndModel> CreateFromJSON(std::string_view jsonString);
};

struct BaseGameEndModel {
  GameEndModel data;
  ErrorModel error;

  // A success must carry its verdict; an error reply needs none.
  static std::optional<BaseGameEndModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, GameEndModel& m);
void readModel(const nlohmann::json& j, BaseGameEndModel& m);

}  // namespace varnok
