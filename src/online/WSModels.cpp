// Reading the envelope records. An error reply's data is not looked at: only its error counts,
// and a write operation's success may come without data.
#include "online/WSModels.hpp"

namespace varnok {

using jsonmodel::read;

void readModel(const nlohmann::json& j, ErrorModel& m) {
  read(j, "title", m.title);
  read(j, "message", m.message);
  read(j, "btnText", m.btnText);
  read(j, "action", m.action);
  read(j, "errCode", m.errCode);
}

void readModel(const nlohmann::json& j, SuccessModel& m) {
  read(j, "result", m.result);
  read(j, "message", m.message);
}

void readModel(const nlohmann::json& j, BaseSuccessModel& m) {
  jsonmodel::readObject(j, "error", m.error, false);
  if (!m.error.isError()) jsonmodel::readObject(j, "data", m.data, false);
}

std::optional<ErrorModel> ErrorModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<ErrorModel>(jsonString);
}

std::optional<SuccessModel> SuccessModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<SuccessModel>(jsonString);
}

std::optional<BaseSuccessModel> BaseSuccessModel::CreateFromJSON(std::string_view jsonString) {
  return jsonmodel::createFromJson<BaseSuccessModel>(jsonString);
}

}  // namespace varnok
