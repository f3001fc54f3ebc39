// The online profile: a player comes into being with the first request of a new device, and
// keeps a generated unique name until the one rename; avatars are stored within the atlas.
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace {

using Profile = ServerTest;

TEST_F(Profile, FirstRequestOfANewDeviceCreatesAPlayerWithAGeneratedName) {
  json me = profile("dev-1");
  const char* integers[] = {"id",           "played",          "winCount",
                            "point",        "bronzeWinCount",  "silverWinCount",
                            "goldWinCount", "allstarWinCount", "myGamesCount",
                            "userChar"};
  for (const char* name : integers) EXPECT_TRUE(me[name].is_number_integer()) << name;
  for (const char* name : {"uChanged", "hasEvent"}) EXPECT_TRUE(me[name].is_boolean()) << name;
  EXPECT_TRUE(me["username"].is_string());
  // Ten integers plus the two booleans and the username make 13 fields, so a field added to the
  // profile without being listed here fails the test.
  EXPECT_EQ(me.size(), std::size(integers) + 3);
  std::string name = me["username"];
  EXPECT_GE(name.size(), 4u);
  EXPECT_LE(name.size(), 15u);
  EXPECT_FALSE(me["uChanged"].get<bool>());

  // The whole profile is compared, not just the id, so a repeated request must leave every field
  // as it was.
  EXPECT_EQ(profile("dev-1"), me) << "the same device is the same player";
  json other = profile("dev-2");
  EXPECT_NE(other["id"], me["id"]);
  EXPECT_NE(other["username"], me["username"]);
}

TEST_F(Profile, OneRenameToAFreeValidNameIgnoringCase) {
  // dev-2 takes its name before the refusals below, because two of them differ from it only in
  // case.
  ok("dev-2", "wsSettings", fields({{"nusername", "Zoë_Kaya"}}));
  struct Case {
    const char* name;
    const char* why;
  };
  // The first two rows sit one character outside the accepted range of 4 to 15.
  const Case refusedNames[] = {
      {"abc", "3 characters"},
      {"abcdefghijklmnop", "16 characters"},
      {"two words", "space"},
      {"ZOË_kaya", "taken by dev-2, other case"},
      {"zoë_KAYA", "taken by dev-2, other case"},
      {"tab\tname", "control character"},
      {"....", "no letter"},
  };
  for (const Case& c : refusedNames)
    EXPECT_EQ(refusedWith("dev-1", "wsSettings", fields({{"nusername", c.name}}))["errCode"], "4")
        << c.why;
  EXPECT_FALSE(profile("dev-1")["uChanged"].get<bool>()) << "refused names change nothing";

  // This name has 14 characters but 18 bytes in UTF-8, as four of its letters take two bytes each.
  // A limit of 15 counted in bytes would refuse it.
  ok("dev-1", "wsSettings", fields({{"nusername", "Şölen.Öztürk15"}}));
  json me = profile("dev-1");
  EXPECT_EQ(me["username"], "Şölen.Öztürk15");
  EXPECT_TRUE(me["uChanged"].get<bool>());
  ok("dev-1", "wsSettings",
     fields({{"nusername", "Şölen.Öztürk15"}}));  // a retry of the same rename
  // The one rename is spent by now, so a different name is refused even though it is valid and
  // free.
  refusedWith("dev-1", "wsSettings", fields({{"nusername", "AnotherName"}}));
  EXPECT_EQ(profile("dev-1")["username"], "Şölen.Öztürk15");
}

TEST_F(Profile, AvatarsZeroToFortyEight) {
  // -1 and 49 are the direct neighbours of the accepted range, so a bound that is off by one shows
  // here.
  for (const char* refused : {"-1", "49", "60"})
    EXPECT_EQ(refusedWith("dev-1", "wsNewChar", fields({{"id", refused}}))["errCode"], "4")
        << refused;
  EXPECT_EQ(profile("dev-1")["userChar"], 0);
  ok("dev-1", "wsNewChar", fields({{"id", "48"}}));
  EXPECT_EQ(profile("dev-1")["userChar"], 48);
  // Going back to 0 must work after 48: avatar 0 is an ordinary choice, and unlike the name it may
  // change more than once.
  json reply = ok("dev-1", "wsNewChar", fields({{"id", "0"}}));
  EXPECT_EQ(reply["result"], 1);
  EXPECT_TRUE(reply["message"].is_string());
}

}  // namespace
}  // namespace varnok::servertest
