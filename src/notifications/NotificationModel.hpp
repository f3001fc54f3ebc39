// The poll answer of "wsNotification": whether to show a banner now, for which duel, with what
// text, logo and avatar, and when to ask again. JSON keys are the member names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/WSModels.hpp"

namespace varnok {

struct NotificationModel {
  bool show = false;
  int id = 0;  // the newest duel the server has told about; sent back with the next poll
  std::string message;
  int gameType = 0;
  float repeatTime = 0;  // seconds until the next poll
  int userChar = 0;
};

struct BaseNotificationModel {
  NotificationModel data;
  ErrorModel error;

  // A success must carry its answer; an error reply needs none.
  static std::optional<BaseNotificationModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, NotificationModel& m);
void readModel(const nlohmann::json& j, BaseNotificationModel& m);

}  // namespace varnok
