// Mapping replies onto the models: members by name with defaults for the missing ones, the
// message that marks an error, and the shapes that make a reply unreadable instead.
#include <gtest/gtest.h>

#include "duels/GameEndModel.hpp"
#include "duels/MainModel.hpp"
#include "duels/MyGamesModel.hpp"
#include "events/EventModel.hpp"
#include "notifications/NotificationModel.hpp"
#include "online/WSModels.hpp"

namespace varnok {
namespace {

// The second list entry carries only an id, so its gameTitle must read "". The profile's unknown
// list member is passed over and does not spoil the reply.
TEST(WSModels, MembersMapByNameAndMissingOnesKeepTheirDefaults) {
  auto main = BaseMainModel::CreateFromJSON(
      R"({"data":{"id":4,"username":"Ada Ç","point":-2,"uChanged":true,"unknown":[1]},"error":null})");
  ASSERT_TRUE(main);
  EXPECT_FALSE(main->error.isError());
  EXPECT_EQ(main->data.id, 4);
  EXPECT_EQ(main->data.username, "Ada Ç");
  EXPECT_EQ(main->data.point, -2);
  EXPECT_TRUE(main->data.uChanged);
  EXPECT_EQ(main->data.played, 0);
  EXPECT_FALSE(main->data.hasEvent);

  auto games = BaseMyGamesModel::CreateFromJSON(
      R"({"data":{"active":[{"id":9,"gameScene":"4-17-33"},{"id":10}],"end":[],"invite":[]}})");
  ASSERT_TRUE(games);
  // Stops the test here on a wrong count, since active[1] is read below.
  ASSERT_EQ(games->data.active.size(), 2u);
  EXPECT_EQ(games->data.active[0].gameScene, "4-17-33");
  EXPECT_EQ(games->data.active[1].id, 10);
  EXPECT_EQ(games->data.active[1].gameTitle, "");
}

// An empty message still counts as present, while null counts as missing. An errCode or title
// without a message leaves the reply a success, even with code 99.
TEST(WSModels, OnlyAPresentMessageMakesAnErrorReply) {
  struct Case {
    const char* body;
    bool error;
  };
  for (Case c :
       {Case{R"({"error":{"message":""}})", true}, Case{R"({"error":{"message":"No"}})", true},
        Case{R"({"error":{"message":null,"errCode":"99"}})", false},
        Case{R"({"error":{"title":"t","errCode":"2"}})", false}, Case{R"({"error":null})", false},
        Case{R"({})", false}}) {
    auto reply = BaseSuccessModel::CreateFromJSON(c.body);
    // All six bodies must be readable, {} included, so isError() is judged on a real reply and not
    // on a failed parse.
    ASSERT_TRUE(reply) << c.body;
    EXPECT_EQ(reply->error.isError(), c.error) << c.body;
  }
}

TEST(WSModels, RepliesOfAnotherShapeAreUnreadable) {
  // Three groups are refused: text that is not JSON, JSON whose top level is no object, and known
  // members of the wrong type. Numbers are not bent to fit: 2.5 is not cut to 2, and 4294967296 is
  // 2^32, which would wrap to 0 in 32 bits.
  for (const char* body : {"", "not json", "[]", "42", R"({"data":{"result":"1"}})",
                           R"({"data":{"result":2.5}})", R"({"data":{"result":4294967296}})",
                           R"({"error":"broken"})", R"({"data":[]})", R"({"error":{"message":7}})"})
    EXPECT_FALSE(BaseSuccessModel::CreateFromJSON(body)) << body;
}

// A wait beyond float range would read as infinity and the screen would never ask again.
TEST(WSModels, ARepeatTimeBeyondFloatRangeMakesTheReplyUnreadable) {
  struct Case {
    const char* repeatTime;
    bool readable;
    float seconds;
  };
  // The largest float is about 3.4028e38, so 3.4e38 just fits. 1e39 and 1e308 fit a double but no
  // float, and a quoted number is text.
  const Case cases[] = {{"30", true, 30},    {"2.5", true, 2.5f}, {"3.4e38", true, 3.4e38f},
                        {"1e39", false, 0},  {"-1e39", false, 0}, {"1e308", false, 0},
                        {"\"30\"", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repeatTime);
    // The same number goes through both parsers, as a member of one object and inside a list item,
    // so the two must keep the same limit.
    auto banner = BaseNotificationModel::CreateFromJSON(
        std::string(R"({"data":{"show":false,"repeatTime":)") + c.repeatTime + "},\"error\":null}");
    auto events = BaseEventModel::CreateFromJSON(std::string(R"({"data":[{"id":1,"repeatTime":)") +
                                                 c.repeatTime + "}],\"error\":null}");
    ASSERT_EQ(bool(banner), c.readable);
    ASSERT_EQ(bool(events), c.readable);
    // An unreadable row has no model to look into, so its seconds value is never compared.
    if (!c.readable) continue;
    EXPECT_EQ(banner->data.repeatTime, c.seconds);
    ASSERT_EQ(events->data.size(), 1u);
    EXPECT_EQ(events->data[0].repeatTime, c.seconds);
  }
}

// A missing list and a list item of the wrong type both refuse the whole reply. No body here has a
// message, so each is held to the rules of a success.
TEST(WSModels, ASuccessMustCarryWhatItsScreenWalks) {
  EXPECT_FALSE(BaseMainModel::CreateFromJSON(R"({"data":null,"error":null})")) << "no profile";
  EXPECT_FALSE(BaseGameEndModel::CreateFromJSON(R"({"error":null})")) << "no verdict";
  EXPECT_FALSE(BaseMyGamesModel::CreateFromJSON(R"({"data":{"active":[],"end":[]}})"))
      << "no invitations";
  EXPECT_FALSE(BaseMyGamesModel::CreateFromJSON(R"({"data":{"active":[5],"end":[],"invite":[]}})"));
  EXPECT_TRUE(BaseSuccessModel::CreateFromJSON(R"({"data":null,"error":null})"))
      << "a write needs no data";

  // Null data passes here because the message makes this an error reply, and the lists then stay
  // empty.
  auto refused =
      BaseMyGamesModel::CreateFromJSON(R"({"data":null,"error":{"title":"t","message":"m"}})");
  ASSERT_TRUE(refused) << "an error reply needs no lists";
  EXPECT_TRUE(refused->data.active.empty());
  EXPECT_TRUE(refused->data.invite.empty());
}

}  // namespace
}  // namespace varnok
