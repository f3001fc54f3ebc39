// Layering of the game's key = value settings (the text itself is read as the server reads its
// own); the only place that reads config/varnok.conf and the VARNOK_* environment.
#include "platform/base/Config.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/DebugLog.hpp"
#include "platform/base/NumberChars.hpp"
#include "platform/settings/SettingsText.hpp"

namespace varnok {
namespace {

// Keeps one map from setting key to text value and origin, filled layer by layer: parse() builds a
// config from text, and overlay(), applyEnvironment() and set() write over what is there, so the
// last call wins. Values stay text until getDouble() or getInt() parses them at lookup.
// dropBadValues() judges the values present when it is called, so it belongs after the last layer.
constexpr std::string_view kEnvPrefix = "VARNOK_";

std::string_view trim(std::string_view s) {
  // A plain char can be negative, which isspace() must not be given, hence the cast.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The whole text must be the number; one leading '+' is allowed because people write it.
template <typename T>
bool parseWhole(std::string_view text, T& value) {
  text = trim(text);
  // Turns "+5" into "5" but leaves "+-5" whole, since stripping it there would let malformed text
  // pass as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = fromChars(text.data(), text.data() + text.size(), value);
  // Stopping short of the end refuses the text: "12px" parses 12 but leaves "px", so it is no
  // number.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

Config Config::parse(std::string_view text, std::string_view sourceName) {
  Config config;
  settings::SettingsText parsed = settings::parseSettingsText(text);
  for (int line : parsed.malformedLines)
    debugLog("config: " + settings::settingPlace(sourceName, line) +
             ": expected 'key = value', line skipped");
  for (const settings::SettingLine& entry : parsed.unknown)
    debugLog("config: " + settings::settingPlace(sourceName, entry.line) + ": unknown setting " +
             entry.key + ", ignored");
  // Assignment lets the last entry of a repeated key win. The place is stored with the value so
  // that dropBadValues() can name it much later.
  for (settings::SettingLine& entry : parsed.entries)
    config.values_[entry.key] = {std::move(entry.value),
                                 settings::settingPlace(sourceName, entry.line)};
  return config;
}

Config Config::fromFile(const std::filesystem::path& file) {
  std::error_code ec;
  // A directory opens as a stream on Linux and then reads as nothing; say so instead.
  std::ifstream in;
  // With ec given, a missing path answers false instead of throwing; the open then fails, and both
  // cases reach the branch below with the stream closed.
  if (!std::filesystem::is_directory(file, ec)) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    debugLog("config: cannot read " + file.string() + ", using built-in defaults");
    return Config();
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

void Config::applyEnvironment(char** envp) {
  if (!envp) return;
  for (char** entry = envp; *entry; ++entry) {
    std::string_view var(*entry);
    if (var.substr(0, kEnvPrefix.size()) != kEnvPrefix) continue;
    // The first '=' ends the name, so VARNOK_A=b=c sets a to "b=c".
    std::size_t eq = var.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key = lower(var.substr(kEnvPrefix.size(), eq - kEnvPrefix.size()));
    std::string_view value = var.substr(eq + 1);
    if (key.empty() || value.empty()) continue;
    values_[std::move(key)] = {std::string(value), std::string(var.substr(0, eq))};
  }
}

void Config::set(std::string key, std::string value, std::string origin) {
  values_[std::move(key)] = {std::move(value), std::move(origin)};
}

std::string Config::get(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second.value;
}

void Config::overlay(const Config& over) {
  for (const auto& [key, value] : over.values_) values_[key] = value;
}

double Config::getDouble(std::string_view key, double fallback) const {
  auto it = values_.find(key);
  double value = 0;
  // A number that parses but is infinite or NaN also gives the fallback, so callers can calculate
  // with the result unchecked.
  if (it == values_.end() || !parseWhole(it->second.value, value) || !std::isfinite(value))
    return fallback;
  return value;
}

int Config::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  int value = 0;
  if (it == values_.end() || !parseWhole(it->second.value, value)) return fallback;
  return value;
}

std::vector<std::string> Config::dropBadValues(const std::vector<SettingCheck>& checks) {
  std::vector<std::string> dropped;
  for (const SettingCheck& check : checks) {
    auto it = values_.find(check.key);
    if (it == values_.end() || check.accepts(it->second.value)) continue;
    // Built before the erase, which invalidates the iterator holding the origin. A value from a
    // lower layer was already overwritten, so the key falls back to the caller's default and not
    // to that older value.
    std::string line = "config: setting " + check.key + " (" + it->second.origin + "): expected " +
                       check.expected + "; using the default";
    debugLog(line);
    dropped.push_back(std::move(line));
    values_.erase(it);
  }
  return dropped;
}

bool Config::has(std::string_view key) const { return values_.find(key) != values_.end(); }

bool Config::isSecretKey(std::string_view key) {
  std::string k = lower(key);
  // Matches anywhere in the lower-cased name, so "API_KEY" is masked and so is "keyboard": hiding
  // too much is preferred to leaking.
  for (std::string_view word : {"salt", "secret", "key", "password"})
    if (k.find(word) != std::string::npos) return true;
  return false;
}

std::string Config::printable(std::string_view key, std::string_view value) {
  // An empty secret is shown as such, which tells a reader of the log that it is unset without
  // revealing anything.
  if (isSecretKey(key)) return value.empty() ? "(empty)" : "(set, hidden)";
  return std::string(value);
}

void Config::logSummary() const {
  for (const auto& [key, entry] : values_)
    debugLog("config: " + key + " = " + printable(key, entry.value));
}

}  // namespace varnok
