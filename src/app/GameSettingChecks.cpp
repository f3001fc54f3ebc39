/*
 * Builds the list of checks that GameRuntime applies to the merged configuration at start; each
 * entry has a key, a text saying what is expected and a test on the raw value. Numbers and
 * addresses get their entries from small helpers, while settings with a few fixed words carry
 * their test inline. The address test also serves the command line, so --service-uri and a
 * configured service_uri follow one rule.
 */
#include "app/GameSettingChecks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/NumberChars.hpp"

namespace varnok {
namespace {

// The number must use up the whole text, so "10s" fails, as do nan and inf. Both limits are
// allowed values.
bool numberBetween(std::string_view text, double low, double high) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = fromChars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
         std::isfinite(value) && value >= low && value <= high;
}

// %g keeps the message short: 0.1 stays "0.1", where std::to_string gives "0.100000".
std::string shortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

Config::SettingCheck numberCheck(std::string key, double low, double high) {
  std::string expected = "a number from " + shortNumber(low) + " to " + shortNumber(high);
  return {std::move(key), std::move(expected),
          [low, high](std::string_view v) { return numberBetween(v, low, high); }};
}

Config::SettingCheck addressCheck(std::string key) {
  return {std::move(key), "an http:// or https:// address", isWebAddress};
}

}  // namespace

bool isWebAddress(std::string_view text) {
  std::string_view rest;
  for (std::string_view scheme : {"http://", "https://"})
    if (text.substr(0, scheme.size()) == scheme) rest = text.substr(scheme.size());
  if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
  // control characters.
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

std::vector<Config::SettingCheck> gameSettingChecks() {
  return {
      addressCheck("service_uri"),
      addressCheck("store_link_app"),
      addressCheck("store_link_more"),
      numberCheck("request_timeout", 1, 3600),
      numberCheck("time_scale", 0.1, 10),
      {"request_salt", "a text that is not empty", [](std::string_view v) { return !v.empty(); }},
      {"gameservices_fail_signin", "0 or 1",
       [](std::string_view v) { return v == "0" || v == "1"; }},
      {"graphics_quality", "auto, low, medium or high",
       [](std::string_view v) {
         return v == "auto" || v == "low" || v == "medium" || v == "high";
       }},
  };
}

}  // namespace varnok
