// Friends: a list of up to 10 in the order added, search by name of at least 4 characters that
// never finds the searcher, and removal that leaves the list as asked.
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace {

class Friends : public ServerTest {
 protected:
  int named(const std::string& uuid, const std::string& name) {
    ok(uuid, "wsSettings", fields({{"nusername", name}}));
    return userId(uuid);
  }
  json add(const std::string& uuid, int id) {
    return post(uuid, "wsFriendAdd", fields({{"user2Id", std::to_string(id)}})).body;
  }
};

TEST_F(Friends, UpToTenFriendsInTheOrderAdded) {
  std::vector<int> ids;
  for (int i = 0; i < 11; ++i)
    ids.push_back(named("friend-" + std::to_string(i), "Friend" + std::to_string(i)));
  for (int i = 0; i < 10; ++i)
    EXPECT_FALSE(add("me", ids[static_cast<std::size_t>(i)])["error"].contains("message")) << i;
  json full = add("me", ids[10]);
  EXPECT_EQ(full["error"]["message"], "You can add up to 10 friends.");

  json list = ok("me", "wsFriendlist");
  ASSERT_EQ(list.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(list[i], (json{{"id", ids[i]},
                             {"userId", ids[i]},
                             {"username", "Friend" + std::to_string(i)},
                             {"userChar", 0}}));
  }
  EXPECT_TRUE(ok("friend-0", "wsFriendlist").empty()) << "friend lists are one-way";

  ok("me", "wsFriendRemove", fields({{"id", std::to_string(ids[3])}}));
  ok("me", "wsFriendRemove", fields({{"id", std::to_string(ids[3])}}));  // a retry is no error
  EXPECT_EQ(ok("me", "wsFriendlist").size(), 9u);
  EXPECT_FALSE(add("me", ids[10])["error"].contains("message")) << "room again after a removal";
  EXPECT_EQ(ok("me", "wsFriendlist").back()["userId"], ids[10]);
}

TEST_F(Friends, RefusesSelfDuplicatesAndUnknownPlayers) {
  int me = userId("me");
  int other = userId("other");
  EXPECT_EQ(add("me", me)["error"]["errCode"], "4");
  EXPECT_FALSE(add("me", other)["error"].contains("message"));
  // Adding a listed friend again is an error, unlike removing one twice, which is accepted.
  EXPECT_EQ(add("me", other)["error"]["errCode"], "4");
  EXPECT_EQ(add("me", 987654)["error"]["errCode"], "5");
  // The refused requests left nothing behind in the list.
  EXPECT_EQ(ok("me", "wsFriendlist").size(), 1u);
}

TEST_F(Friends, SearchNeedsFourCharactersMatchesAnyPartIgnoringCaseAndSkipsTheSearcher) {
  named("me", "Kaya_One");
  named("a", "kaya_two");
  named("b", "Zeynep");
  named("c", "Ana_Kaya");
  EXPECT_EQ(refusedWith("me", "wsFriendSearch", fields({{"username", "kay"}}))["errCode"], "4");

  json found = ok("me", "wsFriendSearch", fields({{"username", "KAYA"}}));
  std::vector<std::string> names;
  for (const json& row : found) names.push_back(row["username"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Ana_Kaya", "kaya_two"}));
  EXPECT_TRUE(ok("me", "wsFriendSearch", fields({{"username", "ya%o"}})).empty())
      << "'%' is a plain character";
  EXPECT_EQ(ok("me", "wsFriendSearch", fields({{"username", "a_ka"}})).size(), 1u);
  EXPECT_TRUE(ok("me", "wsFriendSearch", fields({{"username", "nobody here"}})).empty());
}

}  // namespace
}  // namespace varnok::servertest
