// The server's key = value settings: the game's settings file (config/varnok.conf), then VARNOK_*
// environment variables, then command-line flags, each overriding the one before.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::server {

// A setting that is missing, malformed or out of range; the message names the key.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SettingsFile {
 public:
  // "key = value" lines; a line starting with '#' is a comment, so values may contain '#'.
  // Lines without '=' are skipped with a warning that does not quote them (they may be secrets);
  // a key that neither the server nor the game reads throws SettingsError naming it and its line.
  static SettingsFile parse(std::string_view text, std::string_view sourceName,
                            std::vector<std::string>* warnings = nullptr);
  // Throws SettingsError when the file cannot be read.
  static SettingsFile read(const std::filesystem::path& file,
                           std::vector<std::string>* warnings = nullptr);

  // VARNOK_REQUEST_SALT=... sets request_salt: the name after the prefix, lower-cased.
  void applyEnvironment(char** envp);
  void set(std::string key, std::string value);

  std::optional<std::string> get(std::string_view key) const;
  std::string text(std::string_view key, std::string_view fallback) const;
  // The whole value must be a decimal integer in [min, max]; a missing key gives the fallback.
  long long integer(std::string_view key, long long fallback, long long min, long long max) const;
  double number(std::string_view key, double fallback, double min, double max) const;
  bool flag(std::string_view key, bool fallback) const;
  // Keys that start with the prefix, in order.
  std::vector<std::string> keysStartingWith(std::string_view prefix) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace varnok::server
