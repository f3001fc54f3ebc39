// The server's error texts. They are English: the game shows them as they come.
// Every error that the game cannot close carries a button text, or the player would be stuck.
#include "frame/Refusal.hpp"

namespace varnok::server {

Refusal badRequest(const std::string& message, const std::string& logReason) {
  return Refusal({"Error", message, "OK", "", errcode::badRequest}, logReason);
}

Refusal badSignature() {
  return Refusal({"Error", "This request could not be verified. Please update the game or try again.", "OK", "",
                  errcode::badSignature},
                 "signature mismatch");
}

Refusal refused(const std::string& message) { return Refusal({"Error", message, "OK", "", errcode::refused}); }

Refusal notFound(const std::string& message) { return Refusal({"Error", message, "OK", "", errcode::notFound}); }

Refusal updateRequired() {
  return Refusal({"Update", "A new version of the game is out. Please update it to keep playing online.", "UPDATE",
                  "update", errcode::updateApp});
}

Refusal eventReload(const std::string& message) {
  return Refusal({"Event", message, "RELOAD", "reload", errcode::eventChanged});
}

Refusal eventGameWaiting(const std::string& message) {
  return Refusal({"Event", message, "MY GAMES", "mygames", errcode::eventChanged});
}

ErrorTexts busyTexts() {
  return {"Error", "The server is busy. Please try again.", "OK", "", errcode::busy};
}

}  // namespace varnok::server
