// Reading an event leaderboard reply; an empty board may come without its list.
// Missing members of a row keep their zero defaults.
#include "events/EventLeaderboardModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, EventLeaderboardModel& m) {
  read(j, "rank", m.rank);
  read(j, "username", m.username);
  read(j, "score", m.score);
  read(j, "userChar", m.userChar);
  read(j, "flag", m.flag);
  read(j, "winnerCount", m.winnerCount);
}

void readModel(const nlohmann::json& j, BaseEventLeaderboardModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readList(j, "data", m.data, false);
}

std::optional<BaseEventLeaderboardModel> BaseEventLeaderboardModel::CreateFromJSON(
    std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseEventLeaderboardModel>(jsonString);
}

}  // namespace varnok
