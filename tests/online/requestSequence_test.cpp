// The shared request sequence on its own, run by a bare screen in a scene with the popup: failed
// tries counted and retried from the popup, each outcome of a reply, a reply handled once.
#include <gtest/gtest.h>

#include "online/OnlineFixture.hpp"
#include "online/RequestSequence.hpp"

namespace varnok::onlinetest {
namespace {

// Runs RequestSequence from a bare component against a scripted server and judges it by the
// loading panel, the popup, the running flag, the failure count and the model. request() starts a
// run whose form is built from id; the body that comes back goes to responseAction, which adds to
// the model only when read yields a reply. Replies are queued before the request they answer, and
// settle() lets the exchange finish before its outcome is checked.
constexpr const char* kKept = R"({"data":{"result":1,"message":"kept"},"error":null})";

// A screen with one endpoint; what its replies hand on is kept in `model`.
class SequenceProbe : public Component {
 public:
  bool isRunning = false;
  int failures = 0;
  bool canRetry = true;
  ObjectRef loading;
  std::vector<std::string> model;
  int id = 57;

  void request() {
    startSequence(RequestSequence::run(
        screen(),
        [this] {
          return RequestForm{"wsProbe", std::to_string(id), {{"id", std::to_string(id)}}};
        },
        [this](std::string body) { responseAction(body); }));
  }
  void responseAction(const std::string& body) {
    if (auto reply = RequestSequence::read<BaseSuccessModel>(screen(), body))
      model.push_back(reply->data.message);
  }
  RequestScreen screen() {
    // Each call builds a new RequestScreen, but its pointers lead to the same probe fields, so the
    // run and the later read act on one state. A null callback leaves the popup nothing to retry.
    RequestScreen s(&isRunning, loading,
                    canRetry ? popupEngine::callOf(this, &SequenceProbe::request) : nullptr);
    s.failures = &failures;
    return s;
  }
};

class RequestSequenceTest : public OnlineTest {
 protected:
  RequestSequenceTest() {
    server.replyJson("wsMain", R"({"data":{"id":7,"username":"ada"},"error":null})");
    open(33);  // the online home, for its popup
    settle();
    GameObject* panel = world->createObject("ProbeLoading");
    // Hidden from the start, so a visible panel can only mean that a request showed it.
    panel->setActive(false);
    probe = world->createObject("Probe")->addComponent<SequenceProbe>();
    probe->loading = panel;
  }
  SequenceProbe* probe = nullptr;
};

TEST_F(RequestSequenceTest, EachFailedTryRaisesTheRetryPopupUntilAReplyReachesTheModelOnce) {
  server.replyOnce("wsProbe", {500, "", false});
  server.replyOnce("wsProbe", {200, "not json", false});
  server.replyOnce("wsProbe", {404, "{}", false});
  server.replyJson("wsProbe", kKept);
  probe->request();
  EXPECT_TRUE(shown("ProbeLoading"));
  EXPECT_TRUE(probe->isRunning);
  // If the first form were built late, or the second request got through, a post would carry 58
  // and fail the id check at the end.
  probe->id = 58;
  probe->request();  // dropped: one request at a time, and its form is never built
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    settle();
    EXPECT_EQ(popup(), connectionErrorPopup());
    EXPECT_FALSE(shown("ProbeLoading"));
    EXPECT_FALSE(probe->isRunning);
    EXPECT_EQ(probe->failures, attempt);
    EXPECT_TRUE(probe->model.empty());
    // The popup's button calls request() again, which builds a new form from the current id, so 58
    // must not still be there.
    probe->id = 57;
    ASSERT_TRUE(press("ButtonPopupCenter"));
  }
  settle();
  // Extra frames give a reply handled twice the time to put a second "kept" into the model.
  frame(3);
  EXPECT_EQ(probe->model, std::vector<std::string>{"kept"});
  EXPECT_FALSE(popup()["open"]);
  std::vector<ReceivedPost> posts = server.postsTo("wsProbe");
  // Three failed tries and the one that succeeded; the dropped request would make five.
  ASSERT_EQ(posts.size(), 4u);
  for (const ReceivedPost& p : posts) {
    EXPECT_EQ(p.names(), (std::vector<std::string>{"uuid", "mobile", "lang", "country", "version",
                                                   "key", "id"}));
    EXPECT_EQ(p.field("id"), "57");
    EXPECT_EQ(p.field("key"), posts[0].field("key"));
  }
}

TEST_F(RequestSequenceTest, EveryOutcomeOfOnePostHidesTheLoadingPanelAndEndsAsItShould) {
  struct Case {
    const char* what;
    CannedReply reply;
    std::vector<std::string> model;
    json popup;
    int failures;
  };
  json serverError = {
      {"open", true}, {"title", "Oops"}, {"text", "Busy"}, {"button", "OK"}, {"canClose", true}};
  // The reply has no btnText, which the popup shows as an empty button text.
  json emptyError = {
      {"open", true}, {"title", "Oops"}, {"text", ""}, {"button", ""}, {"canClose", true}};
  json closed = {{"open", false}, {"title", ""}, {"text", ""}, {"button", ""}, {"canClose", false}};
  const Case cases[] = {
      {"success", {200, kKept, false}, {"kept"}, closed, 0},
      {"error reply",
       {200, R"({"error":{"title":"Oops","message":"Busy","btnText":"OK"}})", false},
       {},
       serverError,
       0},
      {"an empty message is an error",
       {200, R"({"error":{"title":"Oops","message":""}})", false},
       {},
       emptyError,
       0},
      {"null message is a success",
       {200, R"({"data":{"message":"kept"},"error":{"message":null}})", false},
       {"kept"},
       closed,
       0},
      {"unreadable", {200, "<html>", false}, {}, connectionErrorPopup(), 1},
      {"HTTP 503", {503, "", false}, {}, connectionErrorPopup(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one probe and one popup, so leftovers must go: without the reset, HTTP 503
    // would count 2 after the unreadable case.
    probe->model.clear();
    probe->failures = 0;
    if (popupEngine::isOpen) popupEngine::hidePopup();
    server.replyOnce("wsProbe", c.reply);
    probe->request();
    settle();
    EXPECT_EQ(probe->model, c.model);
    EXPECT_EQ(popup(), c.popup);
    EXPECT_EQ(probe->failures, c.failures);
    EXPECT_FALSE(shown("ProbeLoading"));
  }
}

TEST_F(RequestSequenceTest, WithoutRetryThePopupOnlyCloses) {
  probe->canRetry = false;
  // A standing reply, not a single one: a retry sent by mistake would fail as well, reopening the
  // popup and adding a second post.
  server.reply("wsProbe", {500, "", false});
  probe->request();
  settle();
  EXPECT_EQ(popup(), connectionErrorPopup());
  ASSERT_TRUE(press("ButtonPopupCenter"));
  settle();
  EXPECT_FALSE(popup()["open"]);
  EXPECT_EQ(server.postsTo("wsProbe").size(), 1u);
}

}  // namespace
}  // namespace varnok::onlinetest
