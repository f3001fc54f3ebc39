// One request as the server reads it: the form fields of the body, with the six common fields
// checked to be there, every field bounded in length and well-formed UTF-8 without NUL characters,
// none given twice.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/FormEncoding.hpp"
#include "rules/ServerTexts.hpp"

namespace varnok::server {

class Request {
 public:
  static constexpr std::size_t kMaxFields = 32;
  static constexpr std::size_t kMaxFieldBytes = 256;
  static constexpr std::size_t kMaxUuidBytes = 128;

  // Throws Refusal (bad request) for a malformed body or a missing common field.
  static Request read(std::string_view endpoint, std::string_view body);

  const std::string& endpoint() const { return endpoint_; }
  const std::string& uuid() const { return uuid_; }
  const std::string& version() const { return version_; }
  const std::string& key() const { return key_; }
  // The language of the player's screen, from `lang`; English when it is missing or unknown.
  Language language() const { return language_; }

  std::optional<std::string_view> field(std::string_view name) const;
  // A field the endpoint needs: throws Refusal when it is missing.
  const std::string& text(std::string_view name) const;
  // A decimal 32-bit integer ("-" allowed, nothing else): throws Refusal when missing or malformed.
  int integer(std::string_view name) const;
  // The signed value: the texts of the named fields as sent, run together.
  std::string signedValue(const std::vector<std::string_view>& names) const;

 private:
  Request() = default;
  const std::string* find(std::string_view name) const;

  std::string endpoint_;
  FormFields fields_;
  std::string uuid_;
  std::string version_;
  std::string key_;
  Language language_ = Language::english;
};

// The language of a body that could not be read as a request, so even that refusal is said in
// the player's language when its `lang` can be found.
Language requestLanguage(std::string_view body);

// Strict decimal: an optional '-', then digits, within 32 bits.
std::optional<int> parseDecimal(std::string_view text);

}  // namespace varnok::server
