// Request bodies as the server's form reader meets them. A body that decodes must encode and
// decode again to the same fields, any list of fields the game encodes must decode to itself,
// and a request the server reads from a body keeps within the bounds it promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.hpp"
#include "frame/Refusal.hpp"
#include "frame/Request.hpp"
#include "platform/net/FormEncoding.hpp"
#include "platform/net/Utf8.hpp"

namespace {

using namespace varnok;

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether every '%' starts a full escape: the only thing that makes a body unreadable.
bool wellEscaped(std::string_view body) {
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '%') continue;
    if (i + 2 >= body.size() || !isHex(body[i + 1]) || !isHex(body[i + 2])) return false;
    i += 2;
  }
  return true;
}

void checkReadBody(std::string_view body) {
  std::optional<FormFields> fields = decodeForm(body);
  FUZZ_CHECK(fields.has_value() == wellEscaped(body),
             "a body was refused or accepted for the wrong reason");
  if (!fields) return;
  std::string encoded = encodeForm(*fields);
  std::optional<FormFields> again = decodeForm(encoded);
  FUZZ_CHECK(again && *again == *fields, "decoded fields do not survive encoding and decoding");
  FUZZ_CHECK(encodeForm(*again) == encoded, "encoding decoded fields is not stable");
}

// The same bytes as fields the game sends: names and values taken in turn between NUL bytes.
FormFields fieldsOf(std::string_view bytes) {
  FormFields fields;
  bool name = true;
  while (true) {
    std::size_t end = bytes.find('\0');
    std::string part(bytes.substr(0, end));
    if (name) {
      fields.emplace_back(std::move(part), "");
    } else {
      fields.back().second = std::move(part);
    }
    name = !name;
    if (end == std::string_view::npos) return fields;
    bytes.remove_prefix(end + 1);
  }
}

void checkSentFields(std::string_view bytes) {
  FormFields fields = fieldsOf(bytes);
  std::string body = encodeForm(fields);
  for (char c : body)
    FUZZ_CHECK(c == '%' || c == '=' || c == '&' || c == '-' || c == '.' || c == '_' || c == '~' ||
                   (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'),
               "an encoded body holds a byte that needs escaping");
  std::optional<FormFields> decoded = decodeForm(body);
  // A field with both sides empty encodes as "=", which decodes back to it.
  FUZZ_CHECK(decoded && *decoded == fields, "fields the game encodes do not decode to themselves");
  for (const auto& [name, value] : fields) {
    std::optional<std::string> back = percentDecode(percentEncode(value));
    FUZZ_CHECK(back && *back == value, "a value does not survive percent-encoding");
  }
}

// A request read from a body: bounded, UTF-8, each field once, the common fields there.
void checkRequest(std::string_view body) {
  using server::Request;
  std::optional<Request> request;
  try {
    request = Request::read("wsMain", body);
  } catch (const server::Refusal&) {
    return;
  }
  std::optional<FormFields> fields = decodeForm(body);
  FUZZ_CHECK(fields && fields->size() <= Request::kMaxFields,
             "a request was read from a body out of bounds");
  FUZZ_CHECK(!request->uuid().empty() && request->uuid().size() <= Request::kMaxUuidBytes,
             "a bad device id passed");
  for (std::size_t i = 0; i < fields->size(); ++i) {
    const auto& [name, value] = (*fields)[i];
    FUZZ_CHECK(utf8Valid(name) && utf8Valid(value), "a field that is not UTF-8 passed");
    FUZZ_CHECK(value.size() <= Request::kMaxFieldBytes || name == "uuid",
               "an oversized field passed");
    for (std::size_t j = 0; j < i; ++j)
      FUZZ_CHECK((*fields)[j].first != name, "a field given twice passed");
    FUZZ_CHECK(request->field(name) == value, "a field reads differently from the body");
  }
  for (const char* common : {"uuid", "mobile", "lang", "country", "version", "key"})
    FUZZ_CHECK(request->field(common).has_value(), "a request without a common field passed");
  if (std::optional<std::string_view> n = request->field("id")) {
    std::optional<int> id = server::parseDecimal(*n);
    if (id)
      FUZZ_CHECK(std::to_string(*id) == *n || (*n)[0] == '0' || n->substr(0, 2) == "-0",
                 "a number reads wrong");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkReadBody(bytes);
  checkSentFields(bytes);
  checkRequest(bytes);
  return 0;
}
