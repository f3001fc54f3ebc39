// Event groups of the settings (event.N.kind, event.N.scenes ...), checked as a whole: a bad
// group stops the server at start rather than showing players a broken event.
#include "settings/EventDefinition.hpp"

#include <charconv>
#include <climits>
#include <cstdio>
#include <ctime>
#include <set>

#include "platform/net/Utf8.hpp"
#include "settings/SettingsFile.hpp"

namespace varnok::server {
namespace {

// Turns the flat event.N.* settings into one checked EventDefinition per number.
// readEventDefinitions gathers the distinct numbers, then has readOne build each event, with
// readTitles, timeSetting and validGameList handling the parts that need more than a range check.
// A bad group leaves as a SettingsError, so the caller gets the full list or none of it.
// parseUtcTime and validGameList report bad input through their return value instead, and their
// callers here turn that into an error naming the key.
constexpr std::string_view kPrefix = "event.";

// The end check refuses trailing text: "12x" parses as 12 but stops before the x, so it fails.
bool readInt(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Keys come in text order, with event.10.kind before event.2.kind; the set of ints puts 2 before
// 10 and folds the several keys of a group into one number. A key without a second dot, such as
// event.3, is refused.
std::set<int> eventNumbers(const SettingsFile& settings) {
  std::set<int> numbers;
  for (const std::string& key : settings.keysStartingWith(kPrefix)) {
    std::string_view rest = std::string_view(key).substr(kPrefix.size());
    int n = 0;
    if (!readInt(rest.substr(0, rest.find('.')), n) || n < 1 ||
        rest.find('.') == std::string_view::npos)
      throw SettingsError("setting " + key + ": event settings are event.N.key with N from 1");
    numbers.insert(n);
  }
  return numbers;
}

// The fallback is returned unparsed and unchecked. Readable times are never negative, so -1 from
// parseUtcTime can only mean failure.
std::int64_t timeSetting(const SettingsFile& settings, const std::string& key,
                         std::int64_t fallback) {
  auto value = settings.get(key);
  if (!value) return fallback;
  std::int64_t t = parseUtcTime(*value);
  if (t < 0)
    throw SettingsError("setting " + key +
                        ": expected YYYY-MM-DD, YYYY-MM-DDTHH:MM:SSZ or seconds");
  return t;
}

// The English title, and beside it the operator's titles in the other languages. An event without
// any title is called EVENT in every language, as the game's own label calls it.
void readTitles(const SettingsFile& settings, const std::string& p, EventDefinition& e) {
  bool untitled = !settings.get(p + "title");
  e.title = settings.text(p + "title", "EVENT");
  // Slot 0 is never filled, so titleIn answers with the main title for that language.
  for (std::size_t i = 1; i < kLanguageCount; ++i) {
    auto language = static_cast<Language>(i);
    std::string key = p + "title." + std::string(languageCode(language));
    // When a title is set, a missing translation stays empty so that titleIn falls through to that
    // title. When none is set, each language without its own text gets the default label in that
    // language.
    std::string fallback = untitled ? textIn(Text::defaultEventTitle, language) : "";
    e.localTitles[i] = settings.text(key, fallback);
    if (!utf8Valid(e.localTitles[i]))
      throw SettingsError("setting " + key + ": expected UTF-8 text");
  }
}

EventDefinition readOne(const SettingsFile& settings, int n) {
  std::string p = "event." + std::to_string(n) + ".";
  EventDefinition e;
  e.id = n;
  // Needs its own check because integer() returns its fallback without testing the range, so a
  // missing kind would pass as 0.
  if (!settings.get(p + "kind"))
    throw SettingsError("setting " + p + "kind: every event needs a kind, 13 to 16");
  e.kind = static_cast<int>(settings.integer(p + "kind", 0, 13, 16));
  e.name = settings.text(p + "name", "event" + std::to_string(n));
  readTitles(settings, p, e);
  // Both go out in JSON replies, which cannot carry damaged text.
  if (!utf8Valid(e.name) || !utf8Valid(e.title) || e.name.empty())
    throw SettingsError("setting " + p + "name / " + p +
                        "title: expected UTF-8 text (a name is needed)");
  e.scenes = settings.text(p + "scenes", "");
  // An empty list is invalid, so this also refuses an event with no scenes key.
  if (!validGameList(e.scenes))
    throw SettingsError("setting " + p + "scenes: expected catalogue games 0 to 89 joined by '-'");
  e.start = timeSetting(settings, p + "start", 0);
  e.end = timeSetting(settings, p + "end", 0);
  // An end of 0 means no end and is exempt; otherwise an end equal to the start is refused too.
  if (e.end != 0 && e.end <= e.start)
    throw SettingsError("setting " + p + "end: must come after " + p + "start");
  e.period = settings.integer(p + "period", e.period, 60, 366LL * 86400);
  // The period must be read first, as it is both the upper bound and the default here: with a
  // period of 3600, play may be 1 to 3600, and without the key it is 3600.
  e.play = settings.integer(p + "play", e.period, 1, e.period);
  e.games = static_cast<int>(settings.integer(p + "games", 0, 0, 1000000));
  e.winners = static_cast<int>(settings.integer(p + "winners", 10, 1, 100));
  e.active = settings.flag(p + "active", true);
  return e;
}

}  // namespace

const std::string& EventDefinition::titleIn(Language language) const {
  const std::string& local = localTitles[static_cast<std::size_t>(language)];
  return local.empty() ? title : local;
}

std::vector<EventDefinition> readEventDefinitions(const SettingsFile& settings) {
  std::vector<EventDefinition> events;
  std::set<int> kinds;
  for (int n : eventNumbers(settings)) {
    EventDefinition e = readOne(settings, n);
    // Numbers are walked upwards, so if events 1 and 2 both have kind 13, the error names event 2.
    if (!kinds.insert(e.kind).second)
      throw SettingsError("setting event." + std::to_string(n) +
                          ".kind: another event already has kind " + std::to_string(e.kind) +
                          " (one event per kind)");
    events.push_back(std::move(e));
  }
  return events;
}

// Plain seconds are tried first. "2025-01-06" stops that parse at the first dash, short of the
// end, and so goes on to the date forms.
std::int64_t parseUtcTime(const std::string& text) {
  long long seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec == std::errc() && end == text.data() + text.size() && seconds >= 0) return seconds;

  std::tm tm{};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The length and the conversion count work together: ten characters force zero-padded fields,
  // and a fourth conversion would mean text after the day. The longer form needs the seventh
  // conversion, because that one captures the Z.
  bool dateOnly =
      text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) == 3;
  bool dateTime = text.size() == 20 &&
                  std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s,
                              &tail) == 7 &&
                  tail == 'Z';
  if (!dateOnly && !dateTime) return -1;
  if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return -1;
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // timegm reads the fields as UTC, so the server's time zone has no effect; 2025-01-06 gives
  // 1736121600.
  return static_cast<std::int64_t>(timegm(&tm));
}

bool validGameList(const std::string& scenes) {
  if (scenes.empty()) return false;
  std::string_view rest(scenes);
  // Each pass checks the piece before the next dash. In "3-" the piece after the dash is empty and
  // fails, so leading, trailing and doubled dashes are all refused. Repeated indices are allowed.
  while (true) {
    std::size_t dash = rest.find('-');
    int index = -1;
    if (!readInt(rest.substr(0, dash), index) || index < 0 || index > 89) return false;
    if (dash == std::string_view::npos) return true;
    rest.remove_prefix(dash + 1);
  }
}

}  // namespace varnok::server
