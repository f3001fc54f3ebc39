// Writing replies. Texts are well-formed UTF-8 by the time they get here (requests are checked
// on the way in), so dumping never throws for player text.
#include "frame/Envelope.hpp"

namespace varnok::server {

// The bytes of {"data": data, "error": {}} as dump() writes them, without copying data into an
// envelope first.
std::string successReply(const Json& data) {
  constexpr std::string_view head = "{\"data\":";
  constexpr std::string_view tail = ",\"error\":{}}";
  std::string reply(head);
  reply += data.dump();
  reply += tail;
  return reply;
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
