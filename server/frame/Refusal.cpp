// The server's error popups, said in the language of the request when the reply is written.
// Every error that the game cannot close carries a button text, or the player would be stuck.
#include "frame/Refusal.hpp"

namespace varnok::server {

ErrorTexts ErrorPopup::in(Language language) const {
  return {textIn(title, language), message.in(language), textIn(button, language), action, errCode};
}

Refusal badRequest(Phrase message, const std::string& logReason) {
  return Refusal({Text::errorTitle, std::move(message), Text::okButton, "", errcode::badRequest},
                 logReason);
}

Refusal badSignature() {
  return Refusal(
      {Text::errorTitle, Text::unverifiedRequest, Text::okButton, "", errcode::badSignature},
      "signature mismatch");
}

Refusal refused(Phrase message) {
  return Refusal({Text::errorTitle, std::move(message), Text::okButton, "", errcode::refused});
}

Refusal notFound(Phrase message) {
  return Refusal({Text::errorTitle, std::move(message), Text::okButton, "", errcode::notFound});
}

Refusal updateRequired() {
  return Refusal(
      {Text::updateTitle, Text::updateRequired, Text::updateButton, "update", errcode::updateApp});
}

Refusal eventReload(Phrase message) {
  return Refusal(
      {Text::eventTitle, std::move(message), Text::reloadButton, "reload", errcode::eventChanged});
}

Refusal eventGameWaiting(Phrase message) {
  return Refusal({Text::eventTitle, std::move(message), Text::myGamesButton, "mygames",
                  errcode::eventChanged});
}

ErrorTexts busyTexts(Language language) {
  return ErrorPopup{Text::errorTitle, Text::serverBusy, Text::okButton, "", errcode::busy}.in(
      language);
}

ErrorTexts unknownRequestTexts(Language language) {
  return ErrorPopup{Text::errorTitle, Text::unknownRequest, Text::okButton, "", errcode::notFound}
      .in(language);
}

}  // namespace varnok::server
