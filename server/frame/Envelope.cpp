// Writing replies. Texts are well-formed UTF-8 by the time they get here (requests are checked
// on the way in), so dumping never throws for player text.
#include "frame/Envelope.hpp"

namespace varnok::server {

std::string successReply(const Json& data) {
  Json reply;
  reply["data"] = data;
  reply["error"] = Json::object();
  return reply.dump();
}

std::string errorReply(const ErrorTexts& error, DataShape shape) {
  Json reply;
  reply["data"] = shape == DataShape::list ? Json::array() : Json::object();
  reply["error"] = {{"title", error.title},
                    {"message", error.message},
                    {"btnText", error.btnText},
                    {"action", error.action},
                    {"errCode", error.errCode}};
  return reply.dump();
}

Json successModel(int result, const std::string& message) {
  return {{"result", result}, {"message", message}};
}

}  // namespace varnok::server
