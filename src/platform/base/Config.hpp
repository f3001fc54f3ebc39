// The game's settings: config/varnok.conf, then the player's own file (XDG_CONFIG_HOME), then
// VARNOK_* environment variables, then command-line flags, each overriding the one before. Lookups
// never fail; a missing or unusable value reads as the caller's fallback.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

class Config {
 public:
  Config() = default;

  // Reads "key = value" lines; '#' starts a comment only at the beginning of a line, so values
  // (URLs, salts) may contain it. A missing file gives an empty config; a malformed line is
  // skipped, and a key nothing reads is kept but reported as unknown. Each is reported in a
  // debug line naming the file and line.
  static Config fromFile(const std::filesystem::path& file);
  static Config parse(std::string_view text, std::string_view sourceName);

  // VARNOK_SERVICE_URI=... sets service_uri: every VARNOK_* variable sets its name after the
  // prefix, lower-cased. Empty variables are treated as unset. envp may be null.
  void applyEnvironment(char** envp);

  void set(std::string key, std::string value, std::string origin = "the command line");
  // Every key of `over` replaces this config's value (the player's file over the installed one).
  void overlay(const Config& over);

  std::string get(std::string_view key, std::string_view fallback = "") const;
  // The whole value must be a finite number / an int in range, otherwise the fallback is returned.
  double getDouble(std::string_view key, double fallback) const;
  int getInt(std::string_view key, int fallback) const;
  bool has(std::string_view key) const;

  // A key's rule: accepts() the value or not, and what was expected, for the warning.
  struct SettingCheck {
    std::string key;
    std::string expected;
    std::function<bool(std::string_view)> accepts;
  };
  // Removes every value a check refuses, so that the key reads as its default, with one debug
  // line naming the key, where the value came from (FILE:LINE, the variable, the command line)
  // and what was expected, never the value itself. Returns those lines.
  std::vector<std::string> dropBadValues(const std::vector<SettingCheck>& checks);

  // Logs every setting on one line each, with the values of secret keys masked.
  void logSummary() const;

  // Keys whose values never reach a log: any containing salt, secret, key or password.
  static bool isSecretKey(std::string_view key);
  // The value as it may appear in a log line.
  static std::string printable(std::string_view key, std::string_view value);

 private:
  struct Entry {
    std::string value;
    std::string origin;  // "FILE:LINE", "VARNOK_NAME" or "the command line"
  };
  std::map<std::string, Entry, std::less<>> values_;
};

}  // namespace varnok
