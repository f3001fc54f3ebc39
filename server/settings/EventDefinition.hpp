// One timed event as the settings describe it: its kind, catalogue-key name, game list and the
// calendar of its repeating periods (each period opens for play first, then shows its winners).
#pragma once

#include <cstdint>
#include <array>
#include <string>
#include <vector>

#include "rules/ServerTexts.hpp"

namespace varnok::server {

class SettingsFile;

struct EventDefinition {
  int id = 0;         // the N of event.N.*; standings are kept under it, so it must not change
  int kind = 13;      // 13 to 16, one event per kind
  std::string name;   // text-catalogue key of the title ("event1" ...)
  std::string title;  // the title in the server's own texts (game rows, messages), English
  // The operator's title in each language (event.N.title.tr ...); empty where none was given.
  std::array<std::string, kLanguageCount> localTitles{};
  std::string scenes;      // catalogue indices joined by "-"
  std::int64_t start = 0;  // first period's start, seconds since 1970 (UTC)
  std::int64_t end = 0;    // no period starts at or after it; 0 for never
  std::int64_t period = 7 * 86400;
  std::int64_t play = 6 * 86400;  // seconds of each period open for play
  int games = 0;                  // games per player and period; 0 for no limit
  int winners = 10;               // places that win in each period
  bool active = true;

  // The title a player of `language` reads: the operator's own for that language, else the
  // English one.
  const std::string& titleIn(Language language) const;
};

// Reads every event.N.* group, ordered by N. Throws SettingsError naming the bad key.
std::vector<EventDefinition> readEventDefinitions(const SettingsFile& settings);

// "2025-01-06", "2025-01-06T18:00:00Z" or whole seconds since 1970; nullopt-like -1 when
// unreadable.
std::int64_t parseUtcTime(const std::string& text);

// True for catalogue indices 0 to 89 joined by "-", at least one.
bool validGameList(const std::string& scenes);

}  // namespace varnok::server
