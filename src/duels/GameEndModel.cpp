// Reading the duel verdict; missing members keep their defaults (no score, no win).
// A success without its verdict object is not a verdict.
#include "duels/GameEndModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, GameEndModel& m) {
  read(j, "youScore", m.youScore);
  read(j, "youShootCount", m.youShootCount);
  read(j, "rivalScore", m.rivalScore);
  read(j, "rivalShootCount", m.rivalShootCount);
  read(j, "isRivalWaiting", m.isRivalWaiting);
  read(j, "youWin", m.youWin);
}

void readModel(const nlohmann::json& j, BaseGameEndModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readObject(j, "data", m.data, true);
}

std::optional<GameEndModel> GameEndModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<GameEndModel>(jsonString);
}

std::optional<BaseGameEndModel> BaseGameEndModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseGameEndModel>(jsonString);
}

}  // namespace varnok
