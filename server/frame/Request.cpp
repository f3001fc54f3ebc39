// Reading a request body into fields. Every refusal here names the field in the log line and in
// the player's message, but never a field's value: the key must not reach a log.
#include "frame/Request.hpp"

#include <charconv>

#include "frame/Refusal.hpp"
#include "platform/net/Utf8.hpp"

namespace varnok::server {
namespace {

// The order decides which field is reported when several are missing: without both mobile and key,
// the refusal names mobile.
constexpr std::string_view kCommonFields[] = {"uuid",    "mobile",  "lang",
                                              "country", "version", "key"};

// The player sees one general text; the detail in what goes only to the log.
Refusal malformed(const std::string& what) { return badRequest(Text::invalidRequest, what); }

// Expects the fields before index to have passed already. The name is checked first because the
// later refusals write it into the log line.
void checkField(const FormFields& fields, std::size_t index) {
  const auto& [name, value] = fields[index];
  if (name.size() > 32 || !utf8Valid(name) || name.find('\0') != std::string::npos)
    throw malformed("malformed field name");
  std::size_t limit = name == "uuid" ? Request::kMaxUuidBytes : Request::kMaxFieldBytes;
  if (value.size() > limit) throw malformed("field " + name + " is too long");
  if (!utf8Valid(value)) throw malformed("field " + name + " is not UTF-8");
  // The game never sends a NUL, and a database that reads text up to its first NUL would take
  // "ann\0x" for "ann": refused, so every backend sees the same texts.
  if (value.find('\0') != std::string::npos)
    throw malformed("field " + name + " holds a NUL character");
  // Looking only at earlier fields compares each pair once, and kMaxFields keeps that to at most
  // 32 * 31 / 2 = 496 comparisons.
  for (std::size_t i = 0; i < index; ++i)
    if (fields[i].first == name) throw malformed("field " + name + " given twice");
}

// Applies the value checks of checkField without throwing, for a body that may already have been
// refused.
bool readableLanguage(const std::string& value) {
  return value.size() <= Request::kMaxFieldBytes && utf8Valid(value) &&
         value.find('\0') == std::string::npos;
}

}  // namespace

std::optional<int> parseDecimal(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "2147483648" sets ec because it overflows, while "12a" parses as 12 and
  // is caught only because end stops at the 'a'.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Request Request::read(std::string_view endpoint, std::string_view body) {
  Request r;
  r.endpoint_ = std::string(endpoint);
  auto fields = decodeForm(body);
  if (!fields) throw malformed("body is not a well-formed form");
  // Counted before the loop below, whose duplicate search grows with the square of the number of
  // fields.
  if (fields->size() > kMaxFields) throw malformed("too many fields");
  for (std::size_t i = 0; i < fields->size(); ++i) checkField(*fields, i);
  // Must come before the first find(), which searches fields_.
  r.fields_ = std::move(*fields);
  for (std::string_view name : kCommonFields)
    if (!r.find(name))
      throw badRequest({Text::requestWithoutField, {std::string(name)}},
                       "missing common field " + std::string(name));
  // The loop above has shown these three to be present, so find() cannot return null here.
  r.uuid_ = *r.find("uuid");
  r.version_ = *r.find("version");
  r.key_ = *r.find("key");
  r.language_ = languageNamed(r.field("lang"));
  // An empty value counts as present for find(), so "uuid=" passes the loop and needs its own
  // check.
  if (r.uuid_.empty()) throw badRequest(Text::requestWithoutDeviceId, "empty uuid");
  return r;
}

// The pointer leads into fields_, so it and the references and views handed out by text() and
// field() last no longer than this Request.
const std::string* Request::find(std::string_view name) const {
  for (const auto& [n, v] : fields_)
    if (n == name) return &v;
  return nullptr;
}

std::optional<std::string_view> Request::field(std::string_view name) const {
  const std::string* value = find(name);
  if (!value) return std::nullopt;
  return *value;
}

const std::string& Request::text(std::string_view name) const {
  const std::string* value = find(name);
  if (!value)
    throw badRequest({Text::requestWithoutField, {std::string(name)}},
                     "missing field " + std::string(name));
  return *value;
}

int Request::integer(std::string_view name) const {
  auto value = parseDecimal(text(name));
  if (!value)
    throw badRequest({Text::malformedNumber, {std::string(name)}},
                     "malformed number in field " + std::string(name));
  return *value;
}

// Decodes the body again, as there may be no Request to ask. An unreadable lang is skipped, and
// the first readable one wins.
Language requestLanguage(std::string_view body) {
  auto fields = decodeForm(body);
  if (!fields) return Language::english;
  for (const auto& [name, value] : *fields)
    if (name == "lang" && readableLanguage(value)) return languageNamed(value);
  return Language::english;
}

// The order of names matters, since the texts are joined in it: "7" then "12" gives "712". A
// missing field throws through text().
std::string Request::signedValue(const std::vector<std::string_view>& names) const {
  std::string value;
  for (std::string_view name : names) value += text(name);
  return value;
}

}  // namespace varnok::server
