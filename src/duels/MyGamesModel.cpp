// Reading the my-games reply. The screen walks all three lists, so a success that lacks one of
// them is refused whole rather than shown half.
#include "duels/MyGamesModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, MyGamesModel& m) {
  read(j, "id", m.id);
  read(j, "gameType", m.gameType);
  read(j, "gameTitle", m.gameTitle);
  read(j, "gameScore", m.gameScore);
  read(j, "gameScene", m.gameScene);
  read(j, "gameResult", m.gameResult);
  read(j, "userChar", m.userChar);
}

void readModel(const nlohmann::json& j, MyGamesTypeModel& m) {
  jsonmodel::readList(j, "active", m.active, true);
  jsonmodel::readList(j, "end", m.end, true);
  jsonmodel::readList(j, "invite", m.invite, true);
}

void readModel(const nlohmann::json& j, BaseMyGamesModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readObject(j, "data", m.data, true);
}

std::optional<MyGamesModel> MyGamesModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<MyGamesModel>(jsonString);
}

std::optional<MyGamesTypeModel> MyGamesTypeModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<MyGamesTypeModel>(jsonString);
}

std::optional<BaseMyGamesModel> BaseMyGamesModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseMyGamesModel>(jsonString);
}

}  // namespace varnok
