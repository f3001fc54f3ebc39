// Reading the profile reply member by member; missing members keep their zero defaults.
// A success without its profile object is not a profile reply at all.
#include "duels/MainModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, MainModel& m) {
  read(j, "id", m.id);
  read(j, "username", m.username);
  read(j, "played", m.played);
  read(j, "winCount", m.winCount);
  read(j, "point", m.point);
  read(j, "bronzeWinCount", m.bronzeWinCount);
  read(j, "silverWinCount", m.silverWinCount);
  read(j, "goldWinCount", m.goldWinCount);
  read(j, "allstarWinCount", m.allstarWinCount);
  read(j, "myGamesCount", m.myGamesCount);
  read(j, "uChanged", m.uChanged);
  read(j, "userChar", m.userChar);
  read(j, "hasEvent", m.hasEvent);
}

void readModel(const nlohmann::json& j, BaseMainModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readObject(j, "data", m.data, true);
}

std::optional<MainModel> MainModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<MainModel>(jsonString);
}

std::optional<BaseMainModel> BaseMainModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseMainModel>(jsonString);
}

}  // namespace varnok
