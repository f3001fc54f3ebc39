// Reading the friend list and search replies. A success without a list reads as an empty one:
// the server leaves it out when nobody matched.
#include "social/FriendsModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, FriendsModel& m) {
  read(j, "id", m.id);
  read(j, "userId", m.userId);
  read(j, "username", m.username);
  read(j, "userChar", m.userChar);
}

void readModel(const nlohmann::json& j, BaseFriendsModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readList(j, "data", m.data, false);
}

std::optional<BaseFriendsModel> BaseFriendsModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseFriendsModel>(jsonString);
}

}  // namespace varnok
