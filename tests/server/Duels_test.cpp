// Duels between devices: opening and joining by cup kind, the my-games lists, starting, the
// results recorded once and decided when both have played, cups and points, and invitations.
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace {

class Duels : public ServerTest {
 protected:
  // Posts wsNewGame for the given cup kind. The call either opens a new duel or joins one that is
  // waiting, and its reply does not tell the tests which, so they look in myGames afterwards.
  json newGame(const std::string& uuid, int kind) {
    return ok(uuid, "wsNewGame", fields({{"gameType", std::to_string(kind)}, {"point", "0"}}));
  }
  json myGames(const std::string& uuid) { return ok(uuid, "wsMyGames"); }
  json report(const std::string& uuid, int id, int score, int shoots, int time) {
    return ok(uuid, "wsGameEnd",
              fields({{"id", std::to_string(id)},
                      {"score", std::to_string(score)},
                      {"shootcount", std::to_string(shoots)},
                      {"time", std::to_string(time)}}));
  }
  // Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value.
  // With an empty list it records the failure and returns 0 instead of indexing into nothing; with
  // several rows it fails too but returns the first id.
  int onlyActiveId(const std::string& uuid) {
    json active = myGames(uuid)["active"];
    EXPECT_EQ(active.size(), 1u) << active.dump();
    return active.empty() ? 0 : active[0]["id"].get<int>();
  }
};

TEST_F(Duels, TwoDevicesFromNewGameToBothResults) {
  json opened = newGame("ann", 1);
  EXPECT_EQ(opened["result"], 1);
  EXPECT_FALSE(opened["message"].get<std::string>().empty());
  json annGames = myGames("ann");
  for (const char* list : {"active", "end", "invite"})
    ASSERT_TRUE(annGames[list].is_array()) << list;
  ASSERT_EQ(annGames["active"].size(), 1u);
  json row = annGames["active"][0];
  for (const char* member :
       {"id", "gameType", "gameTitle", "gameScore", "gameScene", "gameResult", "userChar"})
    EXPECT_TRUE(row.contains(member)) << member;
  EXPECT_EQ(row["gameType"], 1);
  int id = row["id"];
  // The profile's count moves with the list: 1 while ann's duel waits for her, and 0 further down
  // once she has reported it.
  EXPECT_EQ(profile("ann")["myGamesCount"], 1);

  EXPECT_EQ(newGame("bob", 1)["result"], 1);
  json bobRow = myGames("bob")["active"][0];
  EXPECT_EQ(bobRow["id"], id) << "bob joins ann's open duel of the same kind";
  EXPECT_EQ(bobRow["gameScene"], row["gameScene"]);
  // Each player's row is titled with the other's username, so ann's title can be checked only
  // after bob has joined.
  EXPECT_EQ(bobRow["gameTitle"], profile("ann")["username"]);
  EXPECT_EQ(myGames("ann")["active"][0]["gameTitle"], profile("bob")["username"]);

  ok("bob", "wsGameStart", fields({{"id", std::to_string(id)}}));
  json bobResult = report("bob", id, 9, 20, 300);
  // Bob reports first. Until ann plays, her figures stand as zeros and youWin is only provisional:
  // it is true here, yet the same report sent again after ann's result gives false.
  EXPECT_EQ(bobResult, (json{{"youScore", 9},
                             {"youShootCount", 20},
                             {"rivalScore", 0},
                             {"rivalShootCount", 0},
                             {"isRivalWaiting", true},
                             {"youWin", true}}));
  // A duel moves to the end list for the player who has reported, even while the rival still has
  // to play. The unknown score is shown as a question mark.
  EXPECT_EQ(myGames("bob")["end"][0]["gameResult"], 3) << "3: waiting for the rival";
  EXPECT_EQ(myGames("bob")["end"][0]["gameScore"], "9 - ?");
  EXPECT_TRUE(myGames("bob")["active"].empty());

  // Both hit 9, so the throws decide: ann's 18 beat bob's 20. Her time of 320 is longer than his
  // 300, which shows that time does not outweigh throws.
  json annResult = report("ann", id, 9, 18, 320);
  EXPECT_EQ(annResult, (json{{"youScore", 9},
                             {"youShootCount", 18},
                             {"rivalScore", 9},
                             {"rivalShootCount", 20},
                             {"isRivalWaiting", false},
                             {"youWin", true}}))
      << "equal hits, fewer throws wins";
  EXPECT_FALSE(report("bob", id, 9, 20, 300)["youWin"].get<bool>())
      << "bob's retry now sees the decision";
  // For a decided duel gameResult is 1 for the winner and 0 for the loser, in place of the 3 that
  // bob's row had while waiting.
  EXPECT_EQ(myGames("ann")["end"][0]["gameResult"], 1);
  EXPECT_EQ(myGames("ann")["end"][0]["gameScore"], "9 - 9");
  EXPECT_EQ(myGames("bob")["end"][0]["gameResult"], 0);

  json ann = profile("ann");
  json bob = profile("bob");
  EXPECT_EQ(ann["played"], 1);
  EXPECT_EQ(ann["winCount"], 1);
  // A won duel of kind 1 counts as a silver cup and brings 2 points; the loser's played count
  // rises but his points stay at 0.
  EXPECT_EQ(ann["silverWinCount"], 1);
  EXPECT_EQ(ann["point"], 2);
  EXPECT_EQ(bob["played"], 1);
  EXPECT_EQ(bob["winCount"], 0);
  EXPECT_EQ(bob["point"], 0);
  EXPECT_EQ(ann["myGamesCount"], 0);
  // A duel that has been reported and decided can no longer be started, even by its own player.
  refusedWith("ann", "wsGameStart", fields({{"id", std::to_string(id)}}));
}

TEST_F(Duels, ARetriedReportIsRecordedOnce) {
  newGame("ann", 0);
  int id = onlyActiveId("ann");
  json first = report("ann", id, 5, 20, 100);
  // The second report claims 12 hits in place of 5. It is answered with the first reply unchanged,
  // so a device that lost the reply can send again without altering the result.
  EXPECT_EQ(report("ann", id, 12, 20, 90), first) << "the retry returns the recorded result";
  // Ann has already reported, yet her duel is still open to a rival: bob joins the same id and
  // plays against the recorded 5.
  newGame("bob", 0);
  // Bob's 6 beats 5 but would lose to 12, so his bronze cup below also proves that ann's retry was
  // not stored.
  report("bob", id, 6, 20, 100);
  EXPECT_EQ(report("ann", id, 12, 20, 90)["youScore"], 5);
  EXPECT_EQ(profile("bob")["bronzeWinCount"], 1);
  EXPECT_EQ(profile("bob")["point"], 1);
  EXPECT_EQ(profile("ann")["played"], 1) << "counted once";
}

TEST_F(Duels, JoinsTheOldestOpenDuelOfTheKindOpenedBySomeoneElse) {
  newGame("ann", 0);
  newGame("ann", 0);
  EXPECT_EQ(myGames("ann")["active"].size(), 2u) << "a player's own open duel is not joined";
  // Cat's duel of kind 2 also waits when bob asks for kind 0, so bob's row proves that the kinds
  // are kept apart.
  newGame("cat", 2);
  newGame("bob", 0);
  json bobActive = myGames("bob")["active"];
  ASSERT_EQ(bobActive.size(), 1u);
  // Of ann's two waiting duels bob gets the one that stands first in her list.
  EXPECT_EQ(bobActive[0]["id"], myGames("ann")["active"][0]["id"]);
  EXPECT_EQ(bobActive[0]["gameType"], 0);
  // Only kinds 0 to 2 can be opened here. Kind 3 is the one invited duels carry, so it is refused
  // like the values outside the range.
  for (const char* kind : {"3", "-1", "4"})
    EXPECT_EQ(
        refusedWith("bob", "wsNewGame", fields({{"gameType", kind}, {"point", "0"}}))["errCode"],
        "4")
        << kind;
}

TEST_F(Duels, GameListsAreFiveDistinctCatalogueGamesHarderForHigherCups) {
  for (int kind = 0; kind < 3; ++kind) {
    // Each kind gets its own device, so the first active row is the duel just opened.
    newGame("dev-" + std::to_string(kind), kind);
    std::string scenes = myGames("dev-" + std::to_string(kind))["active"][0]["gameScene"];
    std::vector<int> games;
    // Splits a list such as 3-14-25 at its dashes. After the last number no dash is found, and
    // start is set past the end to leave the loop. An empty piece would make std::stoi throw and
    // fail the test.
    for (std::size_t start = 0; start <= scenes.size();) {
      std::size_t dash = scenes.find('-', start);
      games.push_back(std::stoi(scenes.substr(start, dash - start)));
      start = dash == std::string::npos ? scenes.size() + 1 : dash + 1;
    }
    ASSERT_EQ(games.size(), 5u) << scenes;
    EXPECT_TRUE(std::is_sorted(games.begin(), games.end()));
    // adjacent_find compares neighbours only, so it proves the games distinct because the line
    // before has shown them sorted.
    EXPECT_EQ(std::adjacent_find(games.begin(), games.end()), games.end());
    // The allowed range is 40 games wide and moves up by 25 per cup: 0 to 39 for kind 0, 25 to 64
    // for kind 1 and 50 to 89 for kind 2.
    EXPECT_GE(games.front(), kind * 25);
    EXPECT_LE(games.back(), 39 + kind * 25);
  }
}

TEST_F(Duels, RefusesResultsThatCannotBeAndDuelsOfOthers) {
  newGame("ann", 0);
  int id = onlyActiveId("ann");
  EXPECT_EQ(refusedWith("ann", "wsGameEnd",
                        fields({{"id", std::to_string(id)},
                                {"score", "-1"},
                                {"shootcount", "3"},
                                {"time", "1"}}))["errCode"],
            "1");
  // The figures are valid this time, so the refusal comes from eve not being a player of the duel.
  // Starting it gives her the same code as starting an id that does not exist.
  EXPECT_EQ(refusedWith("eve", "wsGameEnd",
                        fields({{"id", std::to_string(id)},
                                {"score", "1"},
                                {"shootcount", "3"},
                                {"time", "1"}}))["errCode"],
            "5");
  EXPECT_EQ(refusedWith("eve", "wsGameStart", fields({{"id", std::to_string(id)}}))["errCode"],
            "5");
  EXPECT_EQ(refusedWith("eve", "wsGameStart", fields({{"id", "9999"}}))["errCode"], "5");
}

TEST_F(Duels, InvitationsByUsernameAndByFriendAreAcceptedOrRejected) {
  // Bob takes a known username first, because the invitations below find him by name. The lower
  // case spelling that follows shows that the lookup ignores case.
  ok("bob", "wsSettings", fields({{"nusername", "BobTheBuilder"}}));
  json sent = ok("ann", "wsGameInvite", fields({{"username", "bobthebuilder"}}));
  EXPECT_EQ(sent["result"], 1);
  ok("ann", "wsGameInvite",
     fields({{"username", "BobTheBuilder"}}));  // a retry opens no second duel
  EXPECT_EQ(refusedWith("ann", "wsGameInvite", fields({{"username", "NoSuchPlayer"}}))["errCode"],
            "5");
  // Bob's own name in another spelling still counts as himself, and inviting oneself is refused.
  EXPECT_EQ(refusedWith("bob", "wsGameInvite", fields({{"username", "BOBTHEBUILDER"}}))["errCode"],
            "4");

  json invites = myGames("bob")["invite"];
  ASSERT_EQ(invites.size(), 1u);
  // An invited duel has kind 3. Until bob answers, it stands in his invite list rather than his
  // active one, but it already counts in his profile.
  EXPECT_EQ(invites[0]["gameType"], 3);
  EXPECT_EQ(invites[0]["gameTitle"], profile("ann")["username"]);
  EXPECT_TRUE(myGames("bob")["active"].empty());
  EXPECT_EQ(profile("bob")["myGamesCount"], 1);
  int id = invites[0]["id"];
  EXPECT_EQ(myGames("ann")["active"][0]["id"], id) << "the inviter may play at once";
  // The invited player has to accept before he can start, although the inviter's row is active
  // from the beginning.
  EXPECT_EQ(refusedWith("bob", "wsGameStart", fields({{"id", std::to_string(id)}}))["errCode"],
            "4");

  ok("bob", "wsGameInviteAnswer", fields({{"id", std::to_string(id)}, {"answer", "A"}}));
  ok("bob", "wsGameInviteAnswer", fields({{"id", std::to_string(id)}, {"answer", "A"}}));  // retry
  EXPECT_EQ(myGames("bob")["active"][0]["id"], id);
  EXPECT_TRUE(myGames("bob")["invite"].empty());
  // Repeating the same answer is accepted, but changing it afterwards is refused with code 4. A
  // letter other than A or R is a malformed request and gets code 1.
  EXPECT_EQ(refusedWith("bob", "wsGameInviteAnswer",
                        fields({{"id", std::to_string(id)}, {"answer", "R"}}))["errCode"],
            "4");
  EXPECT_EQ(refusedWith("bob", "wsGameInviteAnswer",
                        fields({{"id", std::to_string(id)}, {"answer", "X"}}))["errCode"],
            "1");

  int bobId = userId("bob");
  // This endpoint finds the invited player by user id, where wsGameInvite goes by username.
  ok("cat", "wsFriendInvate",
     fields(
         {{"user2Id", std::to_string(bobId)}, {"username", "BobTheBuilder"}, {"userChar2", "0"}}));
  json catInvite = myGames("bob")["invite"];
  ASSERT_EQ(catInvite.size(), 1u);
  int catDuel = catInvite[0]["id"];
  // Only the invited player may answer: ann is neither side of this duel and gets the same code as
  // for an unknown one.
  EXPECT_EQ(refusedWith("ann", "wsGameInviteAnswer",
                        fields({{"id", std::to_string(catDuel)}, {"answer", "A"}}))["errCode"],
            "5");
  ok("bob", "wsGameInviteAnswer", fields({{"id", std::to_string(catDuel)}, {"answer", "R"}}));
  EXPECT_TRUE(myGames("bob")["invite"].empty());
  // A rejection clears the duel from both waiting lists. The inviter keeps it as an ended row; the
  // player who declined has no invitation left.
  EXPECT_TRUE(myGames("cat")["active"].empty());
  json catEnd = myGames("cat")["end"];
  ASSERT_EQ(catEnd.size(), 1u);
  EXPECT_EQ(catEnd[0]["gameResult"], 4) << "4: declined";

  // Back to the duel of ann and bob accepted earlier. Bob wins it 4 to 3, so his win count rises
  // while his points and allstar cups stay at 0.
  int friendly = id;
  report("ann", friendly, 3, 20, 50);
  report("bob", friendly, 4, 20, 50);
  json bob = profile("bob");
  EXPECT_EQ(bob["winCount"], 1);
  EXPECT_EQ(bob["point"], 0) << "friendly duels bring no cups or points";
  EXPECT_EQ(bob["allstarWinCount"], 0);
}

}  // namespace
}  // namespace varnok::servertest
