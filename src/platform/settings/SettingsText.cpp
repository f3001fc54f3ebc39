/*
 * Splits settings text into entries in one pass over views of the caller's buffer, and judges each
 * key by its spelling alone. A line passes through trimming and the key check before it is looked
 * up as known or unknown, so a malformed line lands in no other list. An entry with an unknown key
 * is still kept among the entries as well as being reported. Values are copied as they stand,
 * without any check.
 */
#include "platform/settings/SettingsText.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace varnok::settings {
namespace {

// Returns a view into the same buffer, so it lives no longer than the text. Trimming also takes
// the '\r' that CRLF files leave before the newline. The cast matters because isspace is undefined
// for negative char values.
std::string_view trimmed(std::string_view s) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool usableKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
  });
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// Read by the game, the server, or both (the file is shared; each side ignores the other's keys).
constexpr std::array kPlainKeys = {
    // the game
    "service_uri",
    "request_timeout",
    "request_salt",
    "min_version",
    "time_scale",
    "store_link_app",
    "store_link_more",
    "gameservices_fail_signin",
    "gs_leaderboard_arcade",
    "gs_leaderboard_competition",
    "data_dir",
    "graphics_quality",
    // the server
    "notification_repeat_time",
    "server_host",
    "server_port",
    "server_db",
    "server_threads",
    "server_sync",
    "server_max_connections",
    "server_max_connections_per_address",
    "server_reuse_port",
    "server_access_log",
    "server_web_root",
};
constexpr std::array kEventFields = {"kind",   "name", "title", "scenes",  "start", "end",
                                     "period", "play", "games", "winners", "active"};

// gs_achievement_game_<N>_winner
bool isAchievementKey(std::string_view key) {
  // The size test demands at least one character between head and tail, which also keeps the
  // subtraction below from wrapping. For "gs_achievement_game_12_winner", 29 - 20 - 7 leaves the
  // two characters "12".
  constexpr std::string_view head = "gs_achievement_game_", tail = "_winner";
  if (key.size() <= head.size() + tail.size() || key.substr(0, head.size()) != head) return false;
  if (key.substr(key.size() - tail.size()) != tail) return false;
  return allDigits(key.substr(head.size(), key.size() - head.size() - tail.size()));
}

// event.N.FIELD, and event.N.title.LANG
bool isEventKey(std::string_view key) {
  constexpr std::string_view head = "event.";
  if (key.substr(0, head.size()) != head) return false;
  key.remove_prefix(head.size());
  std::size_t dot = key.find('.');
  if (dot == std::string_view::npos || !allDigits(key.substr(0, dot))) return false;
  std::string_view field = key.substr(dot + 1);
  constexpr std::string_view localTitle = "title.";
  // "event.3.title.de" arrives here as "title.de" and passes, whatever the language; a bare
  // "title." has nothing after the dot and fails.
  if (field.substr(0, localTitle.size()) == localTitle) return field.size() > localTitle.size();
  return std::find(kEventFields.begin(), kEventFields.end(), field) != kEventFields.end();
}

}  // namespace

SettingsText parseSettingsText(std::string_view text) {
  SettingsText parsed;
  // Editors on other systems leave a byte order mark that would otherwise glue onto the first key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    // Without the npos case, end + 1 would wrap to 0 on a last line with no newline, and the loop
    // would never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank lines and '#' lines are skipped, so numbers match the file, starting at
    // 1.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' splits: "a = b=c" gives key "a" and value "b=c".
    std::size_t eq = line.find('=');
    std::string_view key =
        eq == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, eq));
    if (!usableKey(key)) {
      parsed.malformedLines.push_back(number);
      continue;
    }
    // eq is a real position here, since a line without '=' got an empty key and was turned away
    // above. An empty value is accepted.
    SettingLine entry{std::string(key), std::string(trimmed(line.substr(eq + 1))), number};
    if (!isKnownSettingKey(entry.key)) parsed.unknown.push_back(entry);
    parsed.entries.push_back(std::move(entry));
  }
  return parsed;
}

bool isKnownSettingKey(std::string_view key) {
  if (std::find(kPlainKeys.begin(), kPlainKeys.end(), key) != kPlainKeys.end()) return true;
  return isAchievementKey(key) || isEventKey(key);
}

std::string settingPlace(std::string_view source, int line) {
  return std::string(source) + ":" + std::to_string(line);
}

}  // namespace varnok::settings
