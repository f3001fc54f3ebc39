// The server's own texts (popups, refusals, success messages, banners, row titles) in the game's
// five languages, and the reading of a request's `lang` field into one of them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::server {

// In the game's own order: 0 English, 1 Turkish, 2 Spanish, 3 Greek, 4 Romanian.
enum class Language : std::size_t { english, turkish, spanish, greek, romanian };
inline constexpr std::size_t kLanguageCount = 5;

// The game sends the English name of its language ("Turkish"); any case is taken, and so are the
// two-letter codes (tr, es, el, ro). Anything else, or no field at all, reads as English.
Language languageNamed(std::optional<std::string_view> lang);
// The two-letter code of a language, as used in settings keys (event.N.title.tr).
std::string_view languageCode(Language language);

enum class Text : std::size_t {
  // Popup titles and buttons
  errorTitle,
  updateTitle,
  eventTitle,
  okButton,
  updateButton,
  reloadButton,
  myGamesButton,
  // The request frame
  unknownRequest,
  invalidRequest,
  requestWithoutField,
  requestWithoutDeviceId,
  malformedNumber,
  unverifiedRequest,
  updateRequired,
  serverBusy,
  // Duels
  alreadyPlayed,
  invitationWasDeclined,
  acceptInvitationFirst,
  eventGameExpired,
  cannotInviteYourself,
  invitationSent,
  noRandomRival,
  rivalWaiting,
  gameReady,
  noPlayerWithUsername,
  gameNotYours,
  goodLuck,
  invalidAnswer,
  invitationNotYours,
  invitationAlreadyAnswered,
  invitationAccepted,
  invitationDeclined,
  impossibleResult,
  rowDeclined,
  rowWaitingForRival,
  // Events
  eventPeriodEnded,
  chooseTeamFirst,
  eventGameWaiting,
  eventGamesUsedUp,
  eventGameReady,
  resultTooLate,
  noSuchEvent,
  chooseTeamOneOrTwo,
  teamAlreadyChosen,
  noTeamEvent,
  teamSaved,
  noSuchEventGame,
  startEventGameFirst,
  defaultEventTitle,
  // Friends and the leaderboard
  noSuchPlayer,
  searchTooShort,
  cannotBefriendYourself,
  friendListFull,
  friendAlreadyAdded,
  friendAdded,
  friendRemoved,
  noSuchLeaderboard,
  // Profile and banners
  profileOfAnotherDevice,
  chooseGameAvatar,
  avatarSaved,
  usernameSaved,
  usernameChangedOnce,
  usernameTaken,
  usernameNotLetters,
  usernameLength,
  usernameCharacters,
  usernameNeedsLetter,
  bannerInvitation,
  bannerPlaysAgainstYou,
  count
};

// One catalogue entry: a short name for logs and tests, and the text in each language. "{}"
// stands for a value (a player's name, a field name), filled in the order given.
struct TextEntry {
  Text text;
  std::string_view name;
  std::array<std::string_view, kLanguageCount> byLanguage;
};

std::span<const TextEntry> textCatalogue();

// A text with its values, said later in the reader's language.
struct Phrase {
  // Not explicit: call sites pass a plain Text wherever a phrase without values will do.
  Phrase(Text t) : text(t) {}
  Phrase(Text t, std::vector<std::string> v) : text(t), values(std::move(v)) {}
  std::string in(Language language) const;

  Text text;
  std::vector<std::string> values;
};

std::string textIn(Text text, Language language);

}  // namespace varnok::server
