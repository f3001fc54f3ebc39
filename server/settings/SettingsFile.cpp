// Reading and layering of the server's settings; values are checked where they are read, and a
// bad value stops the server with a message naming the key (never its value, which may be secret).
#include "settings/SettingsFile.hpp"

#include "platform/settings/SettingsText.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace varnok::server {
namespace {

// Holds the settings as a sorted map of strings and converts them only when a caller asks for a
// type. Layers are applied in call order: parse or read builds the map, then applyEnvironment and
// set overwrite entries, so the last writer wins. The typed readers share one pattern: a missing
// key gives the fallback as it is, and a present but unusable value throws through badValue. Later
// layers are therefore checked just as the file's values are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Serves both long long and double. from_chars ignores the locale and takes no leading space or
// plus sign, so " 20" and "+20" fail.
template <typename T>
bool parseWhole(std::string_view text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

SettingsError badValue(std::string_view key, std::string_view expected) {
  return SettingsError("setting " + std::string(key) + ": expected " + std::string(expected));
}

}  // namespace

SettingsFile SettingsFile::parse(std::string_view text, std::string_view sourceName,
                                 std::vector<std::string>* warnings) {
  settings::SettingsText parsed = settings::parseSettingsText(text);
  // A misspelt key would leave its setting at the default without a word: refuse to start instead.
  if (!parsed.unknown.empty()) {
    // Only the first unknown key is reported, and this happens before any warnings are added.
    const settings::SettingLine& first = parsed.unknown.front();
    throw SettingsError(settings::settingPlace(sourceName, first.line) + ": unknown setting " +
                        first.key);
  }
  if (warnings)
    for (int line : parsed.malformedLines)
      warnings->push_back(settings::settingPlace(sourceName, line) +
                          ": expected 'key = value', line skipped");
  SettingsFile file;
  // Entries are assigned in turn, so of two entries with the same key the later one stays.
  for (settings::SettingLine& entry : parsed.entries)
    file.values_[std::move(entry.key)] = std::move(entry.value);
  return file;
}

SettingsFile SettingsFile::read(const std::filesystem::path& file,
                                std::vector<std::string>* warnings) {
  std::error_code ec;
  std::ifstream in;
  // On Linux a directory can be opened as a stream and then reads as nothing, which would pass for
  // an empty settings file. The error_code form keeps a failed lookup from throwing here; the open
  // below then reports it.
  if (!std::filesystem::is_directory(file, ec)) in.open(file, std::ios::binary);
  if (!in.is_open()) throw SettingsError("cannot read the settings file " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string(), warnings);
}

// Names are not checked against known settings as in parse, so VARNOK_DATA_DIR simply adds an
// entry data_dir.
void SettingsFile::applyEnvironment(char** envp) {
  constexpr std::string_view kPrefix = "VARNOK_";
  for (char** entry = envp; entry && *entry; ++entry) {
    std::string_view var(*entry);
    // The first '=' ends the name, so VARNOK_REQUEST_SALT=a=b gives the value "a=b".
    std::size_t eq = var.find('=');
    if (var.substr(0, kPrefix.size()) != kPrefix || eq == std::string_view::npos) continue;
    std::string key = lower(var.substr(kPrefix.size(), eq - kPrefix.size()));
    std::string_view value = var.substr(eq + 1);
    // An empty variable is ignored and cannot blank out a value from the file.
    if (!key.empty() && !value.empty()) values_[std::move(key)] = std::string(value);
  }
}

// Unlike applyEnvironment, this stores an empty value too.
void SettingsFile::set(std::string key, std::string value) {
  values_[std::move(key)] = std::move(value);
}

std::optional<std::string> SettingsFile::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// The fallback is for a missing key only; a key set to nothing returns an empty string.
std::string SettingsFile::text(std::string_view key, std::string_view fallback) const {
  return get(key).value_or(std::string(fallback));
}

// The fallback is not held to the range, so callers can pass one outside it.
long long SettingsFile::integer(std::string_view key, long long fallback, long long min,
                                long long max) const {
  auto value = get(key);
  if (!value) return fallback;
  long long n = 0;
  if (!parseWhole(*value, n) || n < min || n > max)
    throw badValue(key,
                   "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return n;
}

double SettingsFile::number(std::string_view key, double fallback, double min, double max) const {
  auto value = get(key);
  if (!value) return fallback;
  double n = 0;
  // from_chars accepts "nan" and "inf", and both comparisons are false for NaN, so without
  // isfinite it would pass as in range.
  if (!parseWhole(*value, n) || !std::isfinite(n) || n < min || n > max)
    throw badValue(key, "a number from " + std::to_string(min) + " to " + std::to_string(max));
  return n;
}

bool SettingsFile::flag(std::string_view key, bool fallback) const {
  auto value = get(key);
  if (!value) return fallback;
  std::string v = lower(*value);
  if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
  if (v == "false" || v == "no" || v == "off" || v == "0") return false;
  throw badValue(key, "true or false");
}

// Keys sharing a prefix are neighbours in the sorted map, so the walk begins at the first possible
// one and stops at the first that differs.
std::vector<std::string> SettingsFile::keysStartingWith(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix);
       ++it)
    keys.push_back(it->first);
  return keys;
}

}  // namespace varnok::server
