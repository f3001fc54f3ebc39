// Reading the poll answer; `repeatTime` may be whole or fractional, within float range. Missing
// members keep their defaults, a member of the wrong kind makes the answer unreadable.
#include "notifications/NotificationModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, NotificationModel& m) {
  read(j, "show", m.show);
  read(j, "id", m.id);
  read(j, "message", m.message);
  read(j, "gameType", m.gameType);
  read(j, "repeatTime", m.repeatTime);
  read(j, "userChar", m.userChar);
}

void readModel(const nlohmann::json& j, BaseNotificationModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readObject(j, "data", m.data, true);
}

std::optional<BaseNotificationModel> BaseNotificationModel::CreateFromJSON(
    std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseNotificationModel>(jsonString);
}

}  // namespace varnok
