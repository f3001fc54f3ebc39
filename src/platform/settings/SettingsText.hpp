// The "key = value" settings text that the game and its server share (config/varnok.conf, the
// player's own file, the server's file in /etc), read one way for both: blank lines and lines
// starting with '#' are skipped, a byte order mark is dropped, keys and values are trimmed, a
// line without '=' is reported by its number (never its text, which may be a secret with its
// '=' missing), and a key that no part of Varnok reads is reported as unknown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnok::settings {

struct SettingLine {
  std::string key, value;
  int line = 0;
};

struct SettingsText {
  std::vector<SettingLine> entries;  // in file order; a later line of a key wins
  std::vector<int> malformedLines;   // lines that are not "key = value"
  std::vector<SettingLine> unknown;  // entries whose key nothing reads (a misspelling, most likely)
};

SettingsText parseSettingsText(std::string_view text);

// Whether the game or the server reads the key: the game's keys, the server's, and the events'
// event.N.FIELD (title also as title.LANG).
bool isKnownSettingKey(std::string_view key);

// "FILE:LINE" for messages.
std::string settingPlace(std::string_view source, int line);

}  // namespace varnok::settings
