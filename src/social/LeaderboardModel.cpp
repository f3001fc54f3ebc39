// Reading a leaderboard reply; a board without rows may come without its list.
// Missing members of a row keep their zero defaults.
#include "social/LeaderboardModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, LeaderboardModel& m) {
  read(j, "rank", m.rank);
  read(j, "username", m.username);
  read(j, "score", m.score);
  read(j, "userChar", m.userChar);
}

void readModel(const nlohmann::json& j, BaseLeaderboardModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readList(j, "data", m.data, false);
}

std::optional<BaseLeaderboardModel> BaseLeaderboardModel::CreateFromJSON(
    std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseLeaderboardModel>(jsonString);
}

}  // namespace varnok
