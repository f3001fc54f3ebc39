// Reading the event list. `repeatTime` may be whole or fractional within float range; missing
// members keep their defaults, a member of the wrong kind or out of range makes the reply
// unreadable.
#include "events/EventModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, EventScore& m) {
  read(j, "id", m.id);
  read(j, "flag", m.flag);
  read(j, "score1", m.score1);
  read(j, "score2", m.score2);
  read(j, "lastRank", m.lastRank);
  read(j, "lastCup", m.lastCup);
  read(j, "rank1Count", m.rank1Count);
  read(j, "rank2Count", m.rank2Count);
  read(j, "rank3Count", m.rank3Count);
}

void readModel(const nlohmann::json& j, EventModel& m) {
  read(j, "id", m.id);
  read(j, "name", m.name);
  read(j, "scenes", m.scenes);
  read(j, "gameType", m.gameType);
  read(j, "eventRun", m.eventRun);
  read(j, "eventActive", m.eventActive);
  read(j, "repeatTime", m.repeatTime);
  read(j, "eventLeftScore", m.eventLeftScore);
  read(j, "eventFlagWin", m.eventFlagWin);
  read(j, "eventFlagScore1", m.eventFlagScore1);
  read(j, "eventFlagScore2", m.eventFlagScore2);
  jsonmodel::readObject(j, "score", m.score, false);
  read(j, "timeLeft", m.timeLeft);
}

void readModel(const nlohmann::json& j, BaseEventModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readList(j, "data", m.data, false);
}

std::optional<BaseEventModel> BaseEventModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseEventModel>(jsonString);
}

}  // namespace varnok
