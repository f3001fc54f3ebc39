// A request the server will not serve, with the texts of the error popup that the game shows.
// Thrown from anywhere inside a request; the request's transaction is then rolled back.
#pragma once

#include <stdexcept>
#include <string>

#include "rules/ServerTexts.hpp"

namespace varnok::server {

// The error model of a reply; errCode and action are what the game acts on.
struct ErrorTexts {
  std::string title;
  std::string message;
  std::string btnText;
  std::string action;
  std::string errCode;
};

// The error popup before it is said: its texts are catalogue entries, put into the player's
// language only when the reply is written.
struct ErrorPopup {
  Text title;
  Phrase message;
  Text button;
  std::string action;
  std::string errCode;

  ErrorTexts in(Language language) const;
};

class Refusal : public std::runtime_error {
 public:
  // logReason, when not empty, is written to the server log (it never holds the key or the salt).
  Refusal(ErrorPopup popup, std::string logReason = {})
      : std::runtime_error(popup.message.in(Language::english)),
        popup_(std::move(popup)),
        logReason_(std::move(logReason)) {}

  ErrorTexts texts(Language language) const { return popup_.in(language); }
  const std::string& logReason() const { return logReason_; }

 private:
  ErrorPopup popup_;
  std::string logReason_;
};

// The error codes of the server. "2" and "99" are the ones the game acts on.
namespace errcode {
inline constexpr const char* badRequest = "1";
inline constexpr const char* eventChanged = "2";
inline constexpr const char* badSignature = "3";
inline constexpr const char* refused = "4";
inline constexpr const char* notFound = "5";
inline constexpr const char* busy = "6";
inline constexpr const char* updateApp = "99";
}  // namespace errcode

// A malformed request: missing field, malformed number, text too long, bad encoding. Logged.
Refusal badRequest(Phrase message, const std::string& logReason);
Refusal badSignature();
// A game rule says no (name taken, friend list full...). Not logged: it is ordinary play.
Refusal refused(Phrase message);
Refusal notFound(Phrase message);
Refusal updateRequired();
// The event changed under the player: "reload" asks for a fresh screen, "mygames" sends the
// player to the game that already waits.
Refusal eventReload(Phrase message);
Refusal eventGameWaiting(Phrase message);
// The storage failed; the game shows its connection popup and retries.
ErrorTexts busyTexts(Language language);
// A request for an endpoint the server does not have.
ErrorTexts unknownRequestTexts(Language language);

}  // namespace varnok::server
