// The reply envelope's error, the success record most write operations answer with, and its
// envelope. Every reply carries `data` or an `error`; the error's message is what marks it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/JsonModel.hpp"

namespace varnok {

struct ErrorModel {
  std::string title;
  std::optional<std::string> message;  // present (even empty) only in an error reply
  std::string btnText;
  std::string action;
  std::string errCode;

  bool isError() const { return message.has_value(); }
  static std::optional<ErrorModel> CreateFromJSON(std::string_view jsonString);
};

struct SuccessModel {
  int result = 0;
  std::string message;

  static std::optional<SuccessModel> CreateFromJSON(std::string_view jsonString);
};

struct BaseSuccessModel {
  SuccessModel data;
  ErrorModel error;

  static std::optional<BaseSuccessModel> CreateFromJSON(std::string_view jsonString);
};

void readModel(const nlohmann::json& j, ErrorModel& m);
void readModel(const nlohmann::json& j, SuccessModel& m);
void readModel(const nlohmann::json& j, BaseSuccessModel& m);

}  // namespace varnok
