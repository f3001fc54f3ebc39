// The form encoding of game server requests (application/x-www-form-urlencoded, UTF-8): both the
// game's request builder and the server's form reader use these, so the two sides cannot drift.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnok {

using FormField = std::pair<std::string, std::string>;
using FormFields = std::vector<FormField>;

// Every byte but ASCII letters, digits and "-._~" as %XX (uppercase hex); a space becomes %20.
std::string percentEncode(std::string_view bytes);

// %XX to its byte and '+' to a space. Nullopt for a '%' not followed by two hex digits.
std::optional<std::string> percentDecode(std::string_view text);

// name=value pairs joined by '&', both sides percent-encoded, in the order given.
std::string encodeForm(const FormFields& fields);

// The pairs of a form body in their order; an empty body has none. A pair without '=' has an
// empty value. Nullopt when any name or value is badly percent-encoded.
std::optional<FormFields> decodeForm(std::string_view body);

}  // namespace varnok
