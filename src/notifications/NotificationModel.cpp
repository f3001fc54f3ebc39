// Reading the poll answer; `repeatTime` may be whole or fractional. Missing members keep their
// defaults, a member of the wrong kind makes the answer unreadable.
#include "notifications/NotificationModel.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, NotificationModel& m) {
  read(j, "show", m.show);
  read(j, "id", m.id);
  read(j, "message", m.message);
  read(j, "gameType", m.gameType);
  if (const nlohmann::json* v = jsonmodel::member(j, "repeatTime")) {
    if (!v->is_number()) throw jsonmodel::ShapeError("repeatTime is not a number");
    m.repeatTime = v->get<float>();
  }
  read(j, "userChar", m.userChar);
}

void readModel(const nlohmann::json& j, BaseNotificationModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readObject(j, "data", m.data, true);
}

std::optional<BaseNotificationModel> BaseNotificationModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseNotificationModel>(jsonString);
}

}  // namespace varnok
