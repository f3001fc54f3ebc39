// Forged and replayed signatures. A key that was not made from this device, this salt, this
// endpoint and this request's signed value is refused on every endpoint before anything is
// stored. A replayed request is let through, because the game itself sends byte-identical
// requests again (a retry, a second game of the same cup, every poll): what keeps a replay
// harmless is that repeating a write changes nothing the first one did not.
#include "SecurityFixture.hpp"

namespace varnok::servertest {
namespace {

class Signatures : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    buildWorld();
  }
};

TEST_F(Signatures, ForgedKeysAreRefusedOnEveryEndpointAndChangeNothing) {
  const std::string before = probe().contents();
  for (const EndpointCall& call : everyEndpoint()) {
    std::string value = signedValue(call.endpoint, call.own);
    std::string good = requestKey(call.uuid, kSalt, value, call.endpoint);
    std::string otherEndpoint = call.endpoint == "wsMain" ? "wsMyGames" : "wsMain";
    const std::pair<const char*, std::string> forgeries[] = {
        {"another salt", requestKey(call.uuid, "wrong-sa", value, call.endpoint)},
        {"no salt", requestKey(call.uuid, "", value, call.endpoint)},
        {"another device's key", requestKey("eve", kSalt, value, call.endpoint)},
        {"another endpoint's key", requestKey(call.uuid, kSalt, value, otherEndpoint)},
        {"another signed value", requestKey(call.uuid, kSalt, value + "1", call.endpoint)},
        {"cut short", good.substr(0, 31)},
        {"one digit more", good + "0"},
        {"a space after it", good + " "},
        {"not hex", std::string(32, 'z')},
        {"empty", ""},
    };
    for (const auto& [what, key] : forgeries) {
      HttpReply reply = send(call, key);
      EXPECT_EQ(reply.status, 200) << call.endpoint << ", " << what;
      EXPECT_EQ(reply.errCode(), "3") << call.endpoint << ", " << what;
    }
    // A forged first request of an unknown device creates no player.
    EndpointCall stranger{"stranger", call.endpoint, call.own};
    EXPECT_EQ(send(stranger, requestKey("stranger", "wrong-sa", value, call.endpoint)).errCode(),
              "3");
  }
  EXPECT_EQ(probe().contents(), before) << "a refused request left something behind";

  for (const EndpointCall& call : everyEndpoint()) {
    HttpReply reply = send(call);
    EXPECT_FALSE(reply.isError()) << call.endpoint
                                  << " with its genuine key: " << reply.body.dump();
  }
  expectConsistent();
}

TEST_F(Signatures, AReplayedWriteChangesNothingTheFirstDidNot) {
  ok("ann", "wsEventNewGame", fields({{"gameType", "13"}, {"point", "0"}, {"flag", "0"}}));
  struct Case {
    EndpointCall call;
    const char* secondErrCode;  // empty: the replay is answered as a success
  };
  const std::string duel = std::to_string(duelId);
  const Case cases[] = {
      {{"ann", "wsGameEnd", {{"id", duel}, {"score", "5"}, {"shootcount", "20"}, {"time", "60"}}},
       ""},
      {{"bob", "wsGameEnd", {{"id", duel}, {"score", "7"}, {"shootcount", "20"}, {"time", "60"}}},
       ""},
      {{"bob", "wsGameInviteAnswer", {{"id", std::to_string(inviteId)}, {"answer", "A"}}}, ""},
      {{"ann", "wsGameInvite", {{"username", bobName}}}, ""},
      {{"bob",
        "wsFriendInvate",
        {{"user2Id", std::to_string(annId)}, {"username", "ann"}, {"userChar2", "0"}}},
       ""},
      {{"bob", "wsFriendAdd", {{"user2Id", std::to_string(annId)}}}, "4"},
      {{"ann", "wsFriendRemove", {{"id", std::to_string(bobId)}}}, ""},
      {{"ann", "wsSettings", {{"nusername", "AnnRenamed"}}}, ""},
      {{"ann", "wsNewChar", {{"id", "7"}}}, ""},
      {{"ann", "wsEventSetUserFlag", {{"flag", "2"}}}, ""},
      {{"ann",
        "wsEventGameEnd",
        {{"gameType", "13"}, {"id", "0"}, {"score", "9"}, {"shootcount", "20"}, {"time", "60"}}},
       ""},
  };
  for (const Case& c : cases) {
    std::string body = signedBody(c.call.uuid, c.call.endpoint, c.call.own);
    HttpReply first = postBody(c.call.endpoint, body);
    EXPECT_FALSE(first.isError()) << c.call.endpoint << ": " << first.body.dump();
    const std::string afterFirst = probe().contents();
    HttpReply replay = postBody(c.call.endpoint, body);
    EXPECT_EQ(replay.errCode(), c.secondErrCode) << c.call.endpoint << ": " << replay.body.dump();
    if (!*c.secondErrCode) {
      EXPECT_EQ(replay.data(), first.data()) << c.call.endpoint;
    }
    EXPECT_EQ(probe().contents(), afterFirst)
        << c.call.endpoint << ": the replay changed the database";
  }
  expectConsistent();
  EXPECT_EQ(profile("ann")["played"], 1);
}

}  // namespace
}  // namespace varnok::servertest
