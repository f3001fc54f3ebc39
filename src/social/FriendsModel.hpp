// One player of the friend list or of a search result, and the envelope both replies share.
// JSON keys are the member names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/WSModels.hpp"

namespace varnok {

struct FriendsModel {
  int id = 0;      // the entry's id; only used to find the row to remove
  int userId = 0;  // what add, remove and invite send
  std::string username;
  int userChar = 0;
};

struct BaseFriendsModel {
  std::vector<FriendsModel> data;
  ErrorModel error;

  static std::optional<BaseFriendsModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, FriendsModel& m);
void readModel(const nlohmann::json& j, BaseFriendsModel& m);

}  // namespace varnok
