// The my-games lists as the "wsMyGames" reply carries them: one record per duel, the three lists
// (active, finished, invitations) and the reply's envelope. JSON keys are the member names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/WSModels.hpp"

namespace varnok {

struct MyGamesModel {
  int id = 0;
  int gameType = 0;
  std::string gameTitle;
  std::string gameScore;
  std::string gameScene;
  int gameResult = 0;
  int userChar = 0;

  static std::optional<MyGamesModel> CreateFromJSON(std::string_view jsonString);
};

struct MyGamesTypeModel {
  std::vector<MyGamesModel> active;
  std::vector<MyGamesModel> end;
  std::vector<MyGamesModel> invite;

  static std::optional<MyGamesTypeModel> CreateFromJSON(std::string_view jsonString);
};

struct BaseMyGamesModel {
  MyGamesTypeModel data;
  ErrorModel error;

  // A success must carry all three lists (empty ones included); an error reply's lists are empty.
  static std::optional<BaseMyGamesModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, MyGamesModel& m);
void readModel(const nlohmann::json& j, MyGamesTypeModel& m);
void readModel(const nlohmann::json& j, BaseMyGamesModel& m);

}  // namespace varnok
