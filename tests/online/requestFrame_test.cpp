// The request frame through real screens and a real server on loopback: the form each post
// carries, its signature, the in-flight flag, retries, and how every kind of failure ends.
#include <gtest/gtest.h>

#include "duels/multiEndEngine.hpp"
#include "online/OnlineFixture.hpp"

namespace varnok::onlinetest {
namespace {

constexpr const char* kMyGames = R"({"data":{"active":[],"end":[],"invite":[]},"error":null})";
// A readable success whose message becomes the popup's text. The stall case uses it too, so that
// only the silence spoils that request.
constexpr const char* kOpened =
    R"({"data":{"result":1,"message":"Your new game will open shortly."},"error":null})";

class RequestFrame : public OnlineTest {
 protected:
  // A standing reply, because tests that open the home once per case ask for the profile each
  // time.
  RequestFrame() {
    server.replyJson("wsMain", R"({"data":{"id":7,"username":"ada"},"error":null})");
  }

  // The online home with its profile loaded and the new-game panel open on `kind`.
  void openNewGame(int kind) {
    // Set before the scene loads. The kind goes out as the post's gameType, so 1 is sent as "1".
    newGameEngine::current = kind;
    open(33);
    // Ends the profile request, so a later settle() deals with the test's own request.
    settle();
    ASSERT_TRUE(press("BtnNewGame"));
  }
};

TEST_F(RequestFrame, EveryPostCarriesTheCommonFieldsInOrderThenItsOwn) {
  ASSERT_NE(languageManager::instance.get(), nullptr);
  // The device is set up as English, so "Turkish" in the post can only come from this choice.
  languageManager::instance->setLanguage(1);
  multiEndEngine::id = 57;
  multiEndEngine::score = 12;
  multiEndEngine::shootedCount = 40;
  multiEndEngine::multiTime = -3;
  server.replyJson("wsGameEnd", R"({"data":{},"error":null})");
  // Opening this scene sends the post without any press, so the score values and the language must
  // be in place before it.
  open(34);
  settle();
  std::vector<ReceivedPost> posts = server.postsTo("wsGameEnd");
  ASSERT_EQ(posts.size(), 1u);
  const ReceivedPost& p = posts[0];
  // The whole list is compared, so an extra, missing or moved field fails. The signature comes
  // last of the common fields, before the request's own.
  EXPECT_EQ(p.names(), (std::vector<std::string>{"uuid", "mobile", "lang", "country", "version",
                                                 "key", "id", "score", "shootcount", "time"}));
  EXPECT_EQ(p.field("uuid"), kDevice);
  EXPECT_EQ(p.field("mobile"), "AND");
  EXPECT_EQ(p.field("lang"), "Turkish") << "the game's language, not the device's";
  EXPECT_EQ(p.field("country"), "TR");
  EXPECT_EQ(p.field("version"), "1.2.3");
  EXPECT_EQ(p.field("key"),
            "707bc61646c92aeab227bf36c2e94a86");  // md5 of device-1 test-salt 57 wsGameEnd
  EXPECT_EQ(p.field("id"), "57");
  EXPECT_EQ(p.field("score"), "12");
  EXPECT_EQ(p.field("shootcount"), "40");
  EXPECT_EQ(p.field("time"), "-3") << "integers go as decimal text, a minus sign included";
}

TEST_F(RequestFrame, SignaturesCoverTheDeviceTheSaltThePerRequestValueAndTheEndpoint) {
  open(33);
  settle();
  ASSERT_EQ(server.postsTo("wsMain").size(), 1u);
  // md5("device-1" "test-salt" "" "wsMain"): reads sign an empty value.
  EXPECT_EQ(server.postsTo("wsMain")[0].field("key"), "db29f12bdce6bef7ea25a8e3f698bc42");

  // Without a reply set, the loopback server would answer this endpoint with 404.
  server.replyJson("wsGameInvite", R"({"data":{},"error":null})");
  ASSERT_TRUE(press("BtnInvite"));
  InputField* field = named("InvateField")->getComponent<InputField>();
  field->setText("Zoë 1");
  ASSERT_TRUE(press("BtnInvateSend"));
  settle();
  std::vector<ReceivedPost> invites = server.postsTo("wsGameInvite");
  ASSERT_EQ(invites.size(), 1u);
  // md5 of "device-1test-saltZoë 1wsGameInvite" in UTF-8: the name is signed exactly as typed.
  EXPECT_EQ(invites[0].field("key"), "c8e0686d23a05f9455ddcceabaf38d68");
  EXPECT_EQ(invites[0].field("username"), "Zoë 1");
  // field() returns the decoded value, so the raw body is searched to see the encoding itself: ë
  // becomes its two UTF-8 bytes and the space becomes %20, not a plus sign.
  EXPECT_NE(invites[0].body.find("username=Zo%C3%AB%201"), std::string::npos) << invites[0].body;
}

// The fixture's press() refuses a button under a modal, so the second tap calls the Button
// directly. It then reaches the screen's code, and the request under way has to be what stops it.
TEST_F(RequestFrame, ASecondTapWhileTheRequestIsUnderWaySendsNothing) {
  openNewGame(1);
  server.replyJson("wsNewGame", kOpened);
  ASSERT_TRUE(press("BtnNewGameStart"));
  EXPECT_TRUE(shown("PanelNewGameLoading"));
  named("BtnNewGameStart")
      ->getComponent<Button>()
      ->press();  // the loading panel is no barrier to code
  settle();
  std::vector<ReceivedPost> posts = server.postsTo("wsNewGame");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].field("gameType"), "1");
  EXPECT_EQ(posts[0].field("point"), "0");
  EXPECT_FALSE(shown("PanelNewGameLoading"));
  EXPECT_EQ(popup()["text"], "Your new game will open shortly.");
}

TEST_F(RequestFrame, NetworkAndHttpFailuresRaiseTheConnectionErrorWhoseButtonRetries) {
  struct Case {
    const char* what;
    bool refuse;
    int status;
  };
  // The status of the refused row is unused, since no server answers there.
  for (Case c :
       {Case{"HTTP 500", false, 500}, Case{"HTTP 400", false, 400}, Case{"refused", true, 0}}) {
    SCOPED_TRACE(c.what);
    openNewGame(0);
    if (c.refuse) {
      config.set("service_uri", LoopbackServer::refusedUri());
    } else {
      // Queued for one post only, and given before any standing reply left from the round before,
      // so the retry finds a healthy answer.
      server.replyOnce("wsNewGame", {c.status, "{}", false});
    }
    ASSERT_TRUE(press("BtnNewGameStart"));
    settle();
    EXPECT_EQ(popup(), connectionErrorPopup());
    EXPECT_FALSE(shown("PanelNewGameLoading"));
    // The failed request is fully over once its popup shows: the loading panel is gone and the
    // running flag is down before the retry begins.
    EXPECT_FALSE(named("NewGame")->getComponent<newGameEngine>()->isRunning);

    // Restored before the press, because the retry reads the address anew. In the refused case it
    // would otherwise meet the dead port again.
    config.set("service_uri", server.uri());
    server.replyJson("wsNewGame", kOpened);
    ASSERT_TRUE(press("ButtonPopupCenter"));
    EXPECT_FALSE(popup()["open"]) << "the button hides the popup before it retries";
    settle();
    EXPECT_EQ(popup()["title"], "SUCCESS");
  }
}

// The salt is changed between the failure and the retry. With the same salt both signatures would
// be equal, as all their inputs are, and a reused one could not be told from a fresh one.
TEST_F(RequestFrame, ARetrySendsTheSameFieldsWithAFreshSignature) {
  server.replyJson(
      "wsMyGames",
      R"({"data":{"active":[{"id":57,"gameType":0,"gameTitle":"Bob","gameScene":"0"}],)"
      R"("end":[],"invite":[]},"error":null})");
  open(36);
  settle();
  // Only the first start fails; the standing reply set further down answers the retry.
  server.replyOnce("wsGameStart", {500, "", false});
  named("List")->getComponent<WSMyGames>()->playGame(57, "Bob", 3, 0, "0");
  settle();
  ASSERT_EQ(popup(), connectionErrorPopup());
  config.set("request_salt", "other-salt");
  server.replyJson("wsGameStart", R"({"data":{"result":1},"error":null})");
  ASSERT_TRUE(press("ButtonPopupCenter"));
  settle();
  std::vector<ReceivedPost> posts = server.postsTo("wsGameStart");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].field("key"), "600d5a1addcba89bd3f0e71f4cae306f");
  EXPECT_EQ(posts[1].field("key"), "645a56cea1bce441068f464d15c45ed1")
      << "signed again, here with the new salt";
  // Every field but the key must match, so the retry repeats the request and does not build a
  // different one.
  for (const char* name : {"uuid", "mobile", "lang", "country", "version", "id"})
    EXPECT_EQ(posts[0].field(name), posts[1].field(name)) << name;
  EXPECT_EQ(posts[1].field("id"), "57");
}

TEST_F(RequestFrame, TheMessageMemberAloneMakesAnErrorReply) {
  struct Case {
    const char* body;
    json expected;
  };
  // The first body is an error although its message is empty. The second has code 99 but no
  // message, so it opens the game and asks for no update.
  Case cases[] = {
      {R"({"data":null,"error":{"title":"Sorry","message":"","btnText":"OK","errCode":"5"}})",
       {{"open", true}, {"title", "Sorry"}, {"text", ""}, {"button", "OK"}, {"canClose", true}}},
      {R"({"data":{"result":1,"message":"Opened"},"error":{"title":"Ignored","btnText":"X","errCode":"99"}})",
       {{"open", true},
        {"title", "SUCCESS"},
        {"text", "Opened"},
        {"button", "MY GAMES"},
        {"canClose", true}}},
      {R"({"data":{"result":1,"message":"Opened"},"error":{"title":"Ignored","message":null}})",
       {{"open", true},
        {"title", "SUCCESS"},
        {"text", "Opened"},
        {"button", "MY GAMES"},
        {"canClose", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Loads the scene again each round, since the popup left open by the round before would block
    // the button that opens the panel.
    openNewGame(0);
    server.replyJson("wsNewGame", c.body);
    ASSERT_TRUE(press("BtnNewGameStart"));
    settle();
    EXPECT_EQ(popup(), c.expected);
  }
}

TEST_F(RequestFrame, ErrorCode99AsksForAnUpdateThatCannotBeClosed) {
  openNewGame(2);
  server.replyJson("wsNewGame",
                   R"({"error":{"title":"Update","message":"Please update.","btnText":"UPDATE",)"
                   R"("action":"any","errCode":"99"}})");
  ASSERT_TRUE(press("BtnNewGameStart"));
  settle();
  EXPECT_EQ(popup(), (json{{"open", true},
                           {"title", "Update"},
                           {"text", "Please update."},
                           {"button", "UPDATE"},
                           {"canClose", false}}));
  // The reply carries no address; the one opened is the fixture's store_link_app setting.
  ASSERT_TRUE(press("ButtonPopupCenter"));
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://store.test/app"});
}

TEST_F(RequestFrame, AnUnreadableReplyOrAStalledServerEndsInTheConnectionErrorAndItsRetry) {
  struct Case {
    const char* what;
    CannedReply reply;
  };
  Case cases[] = {
      {"not JSON", {200, "<html>gateway</html>", false}},
      {"JSON of another shape", {200, R"({"data":{"result":"one"},"error":null})", false}},
      {"a list", {200, "[1,2]", false}},
      {"a stalled server", {200, kOpened, true}}};
  // Keeps the stalled case short: the server would hold its answer for up to 30 seconds, and the
  // fixture's own limit is 5.
  config.set("request_timeout", "0.3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openNewGame(0);
    server.replyOnce("wsNewGame", c.reply);
    ASSERT_TRUE(press("BtnNewGameStart"));
    if (c.reply.stall) {
      // With the driver polling, replies are handled only in settle(). Switched off for three
      // frames, the frames do the polling themselves, which shows that a silent server does not
      // block them.
      WSConnection::of(*world).setDriverPolls(false);
      frame(3);
      EXPECT_TRUE(shown("PanelNewGameLoading"))
          << "frames poll and go on while the server is silent";
      // Handed back before settle(), which waits for the time limit to end the request and then
      // runs the frame that shows the popup.
      WSConnection::of(*world).setDriverPolls(true);
    }
    settle();
    EXPECT_EQ(popup(), connectionErrorPopup());
    EXPECT_FALSE(shown("PanelNewGameLoading"));
    // The spoiled reply was used up by the first post, so the retry gets this one. A stalled
    // answer gives up the server's lock while it waits, so it does not hold up the retry.
    server.replyJson("wsNewGame", kOpened);
    ASSERT_TRUE(press("ButtonPopupCenter"));
    settle();
    EXPECT_EQ(popup()["title"], "SUCCESS");
  }
}

TEST_F(RequestFrame, LeavingTheSceneAbandonsTheRequest) {
  openNewGame(0);
  // The stall keeps this request unanswered while the scene changes. The server's destructor
  // releases the held answer when the test ends.
  server.replyOnce("wsNewGame", {200, kOpened, true});
  ASSERT_TRUE(press("BtnNewGameStart"));
  frame();
  EXPECT_EQ(WSConnection::of(*world).inFlight(), 1u);
  // The new screen sends a request of its own on opening, so the count below would be 2 if the old
  // one had been kept.
  open(36);
  EXPECT_EQ(server.postsTo("wsMyGames").size(), 0u);
  EXPECT_EQ(WSConnection::of(*world).inFlight(), 1u) << "only the list request of the new screen";
}

}  // namespace
}  // namespace varnok::onlinetest
