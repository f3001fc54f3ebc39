// SQL written into the fields of requests. Text that is stored (the device id) comes back as the
// very same text; text that is looked up finds nobody; names are refused by the name rules;
// numbers are refused as malformed. Afterwards the schema and every other row are as they were.
#include "SecurityFixture.hpp"

namespace varnok::servertest {
namespace {

const std::vector<std::string>& injections() {
  static const std::vector<std::string> list = {
      "' OR '1'='1",
      "'; DROP TABLE players; --",
      "\"; DELETE FROM duels; --",
      "Robert'); DROP TABLE friends;--",
      "1 OR 1=1",
      "0; UPDATE players SET points = 999",
      "' UNION SELECT uuid, username FROM players --",
      "x' || (SELECT uuid FROM players LIMIT 1) || '",
      "%' --",
      "%%%%",
      "____",
      "?1",
      ":name",
      "\\'; --",
      "*/ /*",
  };
  return list;
}

bool textField(const std::string& name) {
  return name == "username" || name == "nusername" || name == "answer";
}

class Injection : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    buildWorld();
    // ann's invitation to bob exists before the loop, so that inviting bob again is the same one.
    ok("ann", "wsFriendInvate",
       fields({{"user2Id", std::to_string(bobId)}, {"username", bobName}, {"userChar2", "0"}}));
  }

  // Everything but the players that the injected device ids create.
  std::string worldRows() {
    DatabaseProbe db = probe();
    std::string all;
    for (const std::string& line : db.schema()) all += line + "\n";
    for (const char* sql :
         {"SELECT * FROM players WHERE uuid IN ('ann', 'bob', 'cat') ORDER BY id",
          "SELECT * FROM duels ORDER BY id", "SELECT * FROM duel_seats ORDER BY 1, 2",
          "SELECT * FROM friends ORDER BY id", "SELECT * FROM event_standings ORDER BY id"})
      for (const std::string& row : db.rows(sql)) all += row + "\n";
    return all;
  }

  std::string storedUuid(int id) {
    auto rows = probe().rows("SELECT uuid FROM players WHERE id = " + std::to_string(id));
    return rows.empty() ? "(none)" : rows[0];
  }
};

TEST_F(Injection, TextFieldsAreStoredVerbatimLookedUpLiterallyOrRefusedByTheRules) {
  const std::string before = worldRows();
  const std::int64_t playersBefore = probe().count("players");
  std::set<int> newIds;
  for (const std::string& text : injections()) {
    // A device id is stored as sent and finds its own player again, nobody else's.
    int id = userId(text);
    EXPECT_EQ(userId(text), id);
    EXPECT_EQ(storedUuid(id), text);
    newIds.insert(id);
    EXPECT_EQ(ok(text, "wsMyGames")["active"], json::array());

    EXPECT_EQ(refusedWith("ann", "wsSettings", fields({{"nusername", text}}))["errCode"], "4")
        << text;
    EXPECT_EQ(refusedWith("ann", "wsGameInvite", fields({{"username", text}}))["errCode"], "5")
        << text;
    HttpReply search = post("ann", "wsFriendSearch", fields({{"username", text}}));
    EXPECT_TRUE(search.errCode() == "4" || search.data() == json::array())
        << text << ": " << search.body.dump();
    ok("ann", "wsFriendInvate",
       fields({{"user2Id", std::to_string(bobId)}, {"username", text}, {"userChar2", "0"}}));
    EXPECT_EQ(refusedWith("bob", "wsGameInviteAnswer",
                          fields({{"id", std::to_string(inviteId)}, {"answer", text}}))["errCode"],
              "1");

    for (const char* common : {"mobile", "lang", "country"})
      EXPECT_FALSE(
          postBody("wsMain", encodeForm(withField(signedForm("ann", "wsMain", {}), common, text)))
              .isError())
          << common;
    EXPECT_EQ(
        postBody("wsMain", encodeForm(withField(signedForm("ann", "wsMain", {}), "version", text)))
            .errCode(),
        "99");
    EXPECT_EQ(postBody("wsMain", signedBody("ann", "wsMain", {}, text)).errCode(), "3");
  }
  EXPECT_EQ(newIds.size(), injections().size());
  EXPECT_EQ(probe().count("players"),
            playersBefore + static_cast<std::int64_t>(injections().size()));
  EXPECT_EQ(worldRows(), before);
  expectConsistent();
}

TEST_F(Injection, NumberFieldsOfEveryEndpointRefuseIt) {
  const std::string before = probe().contents();
  for (const EndpointCall& call : everyEndpoint()) {
    for (const auto& [name, value] : call.own) {
      if (textField(name)) continue;
      for (const std::string& text : injections()) {
        EndpointCall injected = call;
        injected.own = withField(call.own, name, text);
        HttpReply reply = send(injected);
        EXPECT_EQ(reply.errCode(), "1")
            << call.endpoint << " " << name << " = " << text << ": " << reply.body.dump();
      }
    }
  }
  EXPECT_EQ(probe().contents(), before);
}

}  // namespace
}  // namespace varnok::servertest
