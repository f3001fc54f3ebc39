// The HTTP client against a real server on loopback: what a finished post reports, how each
// kind of failure ends, and that polling never waits for a transfer that is not done.
#include <gtest/gtest.h>

#include "online/LoopbackServer.hpp"
#include "platform/net/HttpClient.hpp"

namespace varnok {
namespace {

using onlinetest::CannedReply;
using onlinetest::LoopbackServer;

// Posts forms to a LoopbackServer and checks the HttpResult and the count of transfers in flight.
// A test sets the reply for an endpoint before posting to it; a reply whose last value is true is
// held back by the server. postAndWait covers the plain case, while the stalled and abandoned
// cases call postForm, poll and waitForAll themselves. The exchange that postForm returns stands
// for the caller's interest: letting go of it gives up the transfer.
class HttpClientTest : public ::testing::Test {
 protected:
  // Returns the result by value, because the exchange is let go when this function ends.
  HttpResult postAndWait(const std::string& url, std::string body = "a=1") {
    auto exchange = client.postForm(url, std::move(body));
    client.waitForAll();
    EXPECT_TRUE(exchange->done());
    return exchange->result();
  }

  // Declared before the client, so the server is destroyed after it and is still there while the
  // client shuts down.
  LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, AFinishedPostCarriesTheStatusAndTheBodyAndSendsTheFormAsGiven) {
  server.reply("wsEcho", {200, R"({"data":{"result":1}})", false});
  HttpResult r = postAndWait(server.uri() + "wsEcho", "uuid=d%201&mobile=AND");
  // reachedServer says only that an answer came, and failed() judges it: the 500 below sets both.
  EXPECT_TRUE(r.reachedServer);
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"data":{"result":1}})");
  ASSERT_EQ(server.posts().size(), 1u);
  // The body arrives as it was passed in: %20 is not escaped a second time into %2520.
  EXPECT_EQ(server.posts()[0].body, "uuid=d%201&mobile=AND");
}

TEST_F(HttpClientTest, EachKindOfFailureCountsAsFailed) {
  server.reply("wsBroken", {500, "oops", false});
  HttpResult serverError = postAndWait(server.uri() + "wsBroken");
  EXPECT_TRUE(serverError.reachedServer);
  EXPECT_EQ(serverError.status, 500);
  EXPECT_TRUE(serverError.failed());

  // Nothing accepts this connection, so the failure shows in the error text, apart from a
  // time-out.
  HttpResult refused = postAndWait(LoopbackServer::refusedUri() + "wsMain");
  EXPECT_FALSE(refused.reachedServer);
  EXPECT_FALSE(refused.timedOut);
  EXPECT_TRUE(refused.failed());
  EXPECT_FALSE(refused.error.empty());

  // No reply was set for this name, and the server answers 404.
  HttpResult notFound = postAndWait(server.uri() + "wsNobodyAnswers");
  EXPECT_EQ(notFound.status, 404);
  EXPECT_TRUE(notFound.failed());
}

TEST_F(HttpClientTest, AStalledServerEndsAtTheTotalTimeOutWhilePollingNeverWaits) {
  server.reply("wsMain", {200, "{}", true});
  client.setTimeoutSeconds(0.3);
  auto exchange = client.postForm(server.uri() + "wsMain", "a=1");
  // Five polls that do not wait finish well within the 0.3 seconds, so the exchange must still be
  // open afterwards.
  for (int frame = 0; frame < 5; ++frame) client.poll();
  EXPECT_FALSE(exchange->done()) << "a poll returns while the server holds its answer";
  EXPECT_EQ(client.inFlight(), 1u);
  // The server never answers here; the time-out is what ends this wait.
  client.waitForAll();
  ASSERT_TRUE(exchange->done());
  EXPECT_TRUE(exchange->result().timedOut);
  EXPECT_TRUE(exchange->result().failed());
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, APostNobodyWaitsForAnyMoreIsAbandoned) {
  server.reply("wsMain", {200, "{}", true});
  auto exchange = client.postForm(server.uri() + "wsMain", "a=1");
  client.poll();
  // This was the test's only hold on the exchange, and the count drops to 0 without another poll.
  exchange.reset();
  EXPECT_EQ(client.inFlight(), 0u);
  client.waitForAll();  // returns at once: nothing is left to finish
}

TEST_F(HttpClientTest, AReplyUpToTheCapIsTakenWholeAndOneBeyondItFailsWithTheReason) {
  // The limit itself is still accepted; a single byte more is refused.
  std::string largest(HttpClient::kMaxReplyBytes, 'x');
  server.reply("wsLargest", {200, largest, false});
  server.reply("wsTooLarge", {200, largest + "x", false});
  HttpResult taken = postAndWait(server.uri() + "wsLargest");
  EXPECT_FALSE(taken.failed());
  EXPECT_EQ(taken.body.size(), largest.size());

  HttpResult refused = postAndWait(server.uri() + "wsTooLarge");
  EXPECT_TRUE(refused.failed());
  // A reply that is too large leaves no cut-off body behind that could pass for a whole one.
  EXPECT_TRUE(refused.body.empty());
  EXPECT_NE(refused.error.find("larger than"), std::string::npos) << refused.error;
}

TEST_F(HttpClientTest, AnUnusableTimeOutFallsBackToTheDefault) {
  for (double bad : {0.0, -3.0}) {
    client.setTimeoutSeconds(bad);
    EXPECT_EQ(client.timeoutSeconds(), HttpClient::kDefaultTimeoutSeconds) << bad;
  }
}

}  // namespace
}  // namespace varnok
