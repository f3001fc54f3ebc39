// The request frame over real HTTP: the reply envelope (and its bytes), signature checks, refused
// malformed requests (each logged without the key or the salt), and error "99" for old game
// versions.
#include "ServerFixture.hpp"
#include "frame/Envelope.hpp"

namespace varnok::servertest {
namespace {

class Frame : public ServerTest {
 protected:
  // The common fields of a correctly signed wsMain request of device "dev-1".
  FormFields mainFields() {
    // The key must stay the sixth field, because tests below replace it through index 5. wsMain
    // signs an empty value, since it has no field of its own to protect.
    return {{"uuid", "dev-1"},    {"mobile", "AND"},
            {"lang", "English"},  {"country", "GB"},
            {"version", "1.2.0"}, {"key", requestKey("dev-1", kSalt, "", "wsMain")}};
  }
};

TEST_F(Frame, SuccessRepliesCarryDataAndAnEmptyErrorObject) {
  HttpReply reply = post("dev-1", "wsMain");
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.body["data"].is_object());
  EXPECT_EQ(reply.body["error"], json::object());
}

// The success envelope is written around the data's own dump: the bytes must be those of the
// whole envelope dumped, for any data.
TEST(Envelope, SuccessRepliesAreByteForByteTheEnvelopeDumped) {
  // The cases cover both empty shapes, text that needs escaping, a control character, nested lists
  // and null, where a hand-written envelope could differ from a dumped one.
  std::vector<server::Json> cases = {
      server::Json::object(),
      server::Json::array(),
      {{"username", "\"Ünal\" \\ \u0001"}, {"id", 7}, {"list", {1, 2}}},
      {{{"a", 1}}, {{"b", nullptr}}},
  };
  for (const server::Json& data : cases) {
    server::Json envelope;
    envelope["data"] = data;
    envelope["error"] = server::Json::object();
    EXPECT_EQ(server::successReply(data), envelope.dump());
  }
}

TEST_F(Frame, ErrorRepliesCarryAllErrorMembersAndEmptyDataOfTheEndpointsShape) {
  json main = refusedWith("dev-1", "wsNewGame", fields({{"gameType", "9"}, {"point", "0"}}));
  for (const char* member : {"title", "message", "btnText", "action", "errCode"})
    EXPECT_TRUE(main[member].is_string()) << member;
  EXPECT_FALSE(main["btnText"].get<std::string>().empty());

  HttpReply list = post("dev-1", "wsLeaderboard", fields({{"leaderboardType", "7"}}));
  EXPECT_TRUE(list.isError());
  // This endpoint answers with a list, so its empty data is an array even on an error, where
  // wsMain's is an object. The game can then read data the same way in both cases.
  EXPECT_EQ(list.data(), json::array());
}

TEST_F(Frame, RefusesAKeyThatDoesNotMatchTheRequest) {
  struct Case {
    const char* what;
    std::string key;
  };
  // Each key but the empty one is well formed and differs from the right one in a single
  // ingredient: salt, endpoint or device.
  const Case cases[] = {
      {"other salt", requestKey("dev-1", "wrong-salt", "", "wsMain")},
      {"other endpoint", requestKey("dev-1", kSalt, "", "wsMyGames")},
      {"other device", requestKey("dev-2", kSalt, "", "wsMain")},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    FormFields f = mainFields();
    f[5].second = c.key;
    HttpReply reply = postBody("wsMain", encodeForm(f));
    EXPECT_EQ(reply.errCode(), "3") << c.what;
  }
  // The signed value is the request's own field: a key for duel 57 does not start duel 58.
  FormFields start{{"uuid", "dev-1"},    {"mobile", "AND"},
                   {"lang", "English"},  {"country", "GB"},
                   {"version", "1.2.0"}, {"key", requestKey("dev-1", kSalt, "57", "wsGameStart")},
                   {"id", "58"}};
  EXPECT_EQ(postBody("wsGameStart", encodeForm(start)).errCode(), "3");
  std::string log = logText();
  // Finding this message first proves that the log was written, so the searches for the salt, the
  // sent key and the device id that come up empty mean something.
  EXPECT_NE(log.find("signature mismatch"), std::string::npos);
  EXPECT_EQ(log.find(kSalt), std::string::npos);
  EXPECT_EQ(log.find(requestKey("dev-1", "wrong-salt", "", "wsMain")), std::string::npos);
  EXPECT_EQ(log.find("dev-1"), std::string::npos)
      << "device ids stand in the log as a short digest";
}

TEST_F(Frame, AcceptsTheKeyInUpperCaseHex) {
  FormFields f = mainFields();
  // toupper is undefined for negative values, hence the cast to unsigned char. Only the hex
  // letters change, the digits stay.
  for (char& c : f[5].second) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_FALSE(postBody("wsMain", encodeForm(f)).isError());
}

TEST_F(Frame, RefusesMalformedRequestsWithAClearMessage) {
  // Builds the valid request without one named field. The key is left as it was, so apart from the
  // missing field the request is still correctly signed.
  auto without = [&](const char* name) {
    FormFields f = mainFields();
    std::erase_if(f, [&](const FormField& field) { return field.first == name; });
    return encodeForm(f);
  };
  struct Case {
    const char* what;
    std::string body;
  };
  // The added x field is not part of what the key signs, so those cases fail for the form itself.
  // The bytes FF and FE never occur in UTF-8, and G is not a hex digit.
  const Case cases[] = {
      {"no uuid", without("uuid")},
      {"no mobile", without("mobile")},
      {"no lang", without("lang")},
      {"no country", without("country")},
      {"no version", without("version")},
      {"no key", without("key")},
      {"broken escape", encodeForm(mainFields()) + "&x=%G0"},
      {"field twice", encodeForm(mainFields()) + "&uuid=dev-2"},
      {"too long", encodeForm(mainFields()) + "&x=" + std::string(300, 'a')},
      {"not UTF-8", encodeForm(mainFields()) + "&x=%FF%FE"},
      {"empty body", ""},
  };
  for (const Case& c : cases) {
    HttpReply reply = postBody("wsMain", c.body);
    // A refusal in the frame travels inside the envelope with HTTP status 200. Code 1 instead of 3
    // also shows that a missing uuid or key is not treated as a wrong signature.
    EXPECT_EQ(reply.status, 200) << c.what;
    EXPECT_EQ(reply.errCode(), "1") << c.what;
    EXPECT_FALSE(reply.body["error"]["message"].get<std::string>().empty()) << c.what;
  }
  EXPECT_NE(logText().find("missing common field key"), std::string::npos);
}

TEST_F(Frame, RefusesMalformedNumbersAndMissingOwnFields) {
  // Only plain decimal digits that fill the whole field are taken. Signs, spaces and hex that a C
  // parser would accept are refused, and so is 2147483648, one more than a 32-bit int can hold.
  for (const char* number : {"", "x", "1.5", "+1", " 1", "1 ", "0x10", "2147483648", "--1"}) {
    json error = refusedWith("dev-1", "wsGameStart", fields({{"id", number}}));
    EXPECT_EQ(error["errCode"], "1") << '"' << number << '"';
  }
  // Without the id field the answer is the same code as for a malformed one.
  EXPECT_EQ(refusedWith("dev-1", "wsGameStart")["errCode"], "1");
  EXPECT_NE(logText().find("malformed number in field id"), std::string::npos);
}

TEST_F(Frame, BoundsTheBodyAndServesOnlyKnownEndpointsByPost) {
  // One byte over the limit is enough. This refusal is a real HTTP status and not an error in the
  // envelope, as is the 404 for an unknown endpoint.
  auto big =
      client->Post("/webservice52.asmx/wsMain", std::string(GameServer::kMaxBodyBytes + 1, 'a'),
                   "application/x-www-form-urlencoded");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  EXPECT_EQ(postBody("wsNothing", encodeForm(mainFields())).status, 404);
  auto get = client->Get("/webservice52.asmx/wsMain");
  ASSERT_TRUE(get);
  EXPECT_GE(get->status, 400);
}

TEST_F(Frame, OldGameVersionsGetTheUpdateErrorOnTheEndpointsThatActOnIt) {
  const std::pair<const char*, FormFields> acting[] = {
      {"wsMain", {}},
      {"wsNewGame", fields({{"gameType", "0"}, {"point", "0"}})},
      {"wsNewChar", fields({{"id", "3"}})},
      {"wsEventGame", fields({{"gameType", "0"}, {"point", "0"}})},
      {"wsEventNewGame", fields({{"gameType", "13"}, {"point", "0"}, {"flag", "0"}})},
  };
  for (const auto& [endpoint, own] : acting) {
    // A version without any number, such as beta, counts as old.
    for (const char* version : {"1.1.9", "0.9", "beta"}) {
      HttpReply reply = post("dev-1", endpoint, own, version);
      EXPECT_EQ(reply.errCode(), "99") << endpoint << " " << version;
      EXPECT_FALSE(reply.body["error"]["btnText"].get<std::string>().empty());
    }
    // Parts are compared as numbers, so 1.10.0 is newer than 1.2.0 although it sorts before it as
    // text. A missing part counts as 0, and a suffix after the number does no harm. Only code 99
    // is ruled out, because a repeated call may be refused for other reasons.
    for (const char* version : {"1.2.0", "1.2", "1.10.0", "2.0-beta"})
      EXPECT_NE(post("dev-1", endpoint, own, version).errCode(), "99")
          << endpoint << " " << version;
  }
  EXPECT_FALSE(post("dev-1", "wsMyGames", {}, "0.1").isError())
      << "other endpoints do not check the version";
}

}  // namespace
}  // namespace varnok::servertest
