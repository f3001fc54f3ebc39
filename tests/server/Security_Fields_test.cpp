// Oversized and badly encoded fields. Every field of every endpoint is bounded in bytes (the
// device id at 128, the others at 256) and must be well-formed UTF-8 without NUL characters:
// anything else is refused as a malformed request before a row is touched. Text at the limit, or
// unusual but valid, is kept whole.
#include "SecurityFixture.hpp"

namespace varnok::servertest {
namespace {

std::string times(const std::string& piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// Texts that are not UTF-8, each for a different reason, and a NUL, which a database may cut at.
const std::pair<const char*, std::string> kMalformedText[] = {
    {"a NUL character", std::string("ann\0x", 5)},
    {"a byte that never starts a sequence", "\xFF"},
    {"overlong two-byte slash", "\xC0\xAF"},
    {"overlong three-byte slash", "\xE0\x80\xAF"},
    {"a surrogate", "\xED\xA0\x80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80"},
    {"a five-byte form", "\xF8\x88\x80\x80\x80"},
    {"a lone continuation byte", "abc\x80"},
    {"cut in the middle of a letter", "ok\xE2\x82"},
    {"Latin-1 instead of UTF-8", "Zo\xEB"},
};

class Fields : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    buildWorld();
  }

  // The request with one field set to value and then signed, so only the value can be the fault.
  std::string bodyWith(const EndpointCall& call, const std::string& name,
                       const std::string& value) {
    if (name == "uuid") return signedBody(value, call.endpoint, call.own);
    bool own = std::any_of(call.own.begin(), call.own.end(),
                           [&](const FormField& f) { return f.first == name; });
    if (own) return signedBody(call.uuid, call.endpoint, withField(call.own, name, value));
    return encodeForm(withField(signedForm(call.uuid, call.endpoint, call.own), name, value));
  }
};

TEST_F(Fields, OversizedOrNonUtf8TextInAnyFieldIsRefusedAndNothingIsStored) {
  const std::string before = probe().contents();
  for (const EndpointCall& call : everyEndpoint()) {
    std::vector<std::string> names{"uuid", "mobile", "lang", "country", "version", "key"};
    for (const auto& [name, value] : call.own) names.push_back(name);
    for (const std::string& name : names) {
      std::size_t limit = name == "uuid" ? Request::kMaxUuidBytes : Request::kMaxFieldBytes;
      std::vector<std::pair<std::string, std::string>> bad{
          {"one byte over", std::string(limit + 1, '7')},
          {"over in two-byte letters", times("\xC3\xA9", limit / 2 + 1)},
      };
      for (const auto& [what, text] : kMalformedText) bad.emplace_back(what, text);
      for (const auto& [what, text] : bad) {
        HttpReply reply = postBody(call.endpoint, bodyWith(call, name, text));
        EXPECT_EQ(reply.status, 200) << call.endpoint << " " << name << ": " << what;
        EXPECT_EQ(reply.errCode(), "1") << call.endpoint << " " << name << ": " << what;
      }
    }
  }
  // A field name is checked as its value is.
  for (const auto& [what, text] : kMalformedText) {
    FormFields f = signedForm("ann", "wsMain", {});
    f.emplace_back(text, "1");
    EXPECT_EQ(postBody("wsMain", encodeForm(f)).errCode(), "1") << "field name: " << what;
  }
  EXPECT_EQ(probe().contents(), before) << "a refused request left something behind";
}

TEST_F(Fields, TextAtTheLimitOrUnusualButValidIsKeptWhole) {
  const std::string uuids[] = {
      std::string(Request::kMaxUuidBytes, 'u'),
      times("\xC3\xA9", Request::kMaxUuidBytes / 2),  // 128 bytes of é
      "tab\tnew\nline",
      "\xF0\x9F\x8E\xB3 emoji",
      "\xEF\xBF\xBF \xF4\x8F\xBF\xBF",                  // U+FFFF and U+10FFFF
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x80\x8F",  // Hebrew with a right-to-left mark
  };
  std::set<int> ids;
  for (const std::string& uuid : uuids) {
    int id = userId(uuid);
    ids.insert(id);
    EXPECT_EQ(userId(uuid), id);
    EXPECT_EQ(probe().rows("SELECT uuid FROM players WHERE id = " + std::to_string(id)),
              std::vector<std::string>{uuid});
  }
  EXPECT_EQ(ids.size(), std::size(uuids));

  const std::string longName =
      times("\xCE\xB1", Request::kMaxFieldBytes / 2);  // 256 bytes of Greek alpha
  EXPECT_EQ(ok("ann", "wsFriendSearch", fields({{"username", longName}})), json::array());
  EXPECT_EQ(refusedWith("ann", "wsGameInvite", fields({{"username", longName}}))["errCode"], "5");
  EXPECT_EQ(refusedWith("ann", "wsSettings", fields({{"nusername", longName}}))["errCode"], "4");

  const std::string greek =
      "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1_\xCF\x83\xCE\xBF\xCF\x85";
  ok("ann", "wsSettings", fields({{"nusername", greek}}));  // Καλημέρα_σου: 12 letters, 23 bytes
  EXPECT_EQ(profile("ann")["username"], greek);
  EXPECT_EQ(ok("bob", "wsFriendSearch",
               fields({{"username", "\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xB7"}}))[0]["username"],
            greek);
  expectConsistent();
}

}  // namespace
}  // namespace varnok::servertest
