// Events from the settings: the hub's list, on-device and my-games event games within the
// period's allowance, the team event, and a period rolling over into ranks, winners and cups.
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace {

constexpr std::int64_t kDay = 86400;
// The remaining 14400 seconds, four hours, are closed for play: the finished period shows its
// winners until the next one starts.
constexpr std::int64_t kPlay = 72000;  // each daily period is open for play for 20 hours

// Builds a daily event. games is the number of games a player may open in a period; with 0 the
// tests below open three in one period without refusal. winners is the number of places that win,
// and start defaults to the Monday the tests count from.
EventDefinition event(int id, int kind, const char* scenes, int games, int winners,
                      std::int64_t start = kMonday) {
  EventDefinition e;
  e.id = id;
  e.kind = kind;
  e.name = "event" + std::to_string(id);
  e.title = "EVENT " + std::to_string(id);
  e.scenes = scenes;
  e.start = start;
  e.period = kDay;
  e.play = kPlay;
  e.games = games;
  e.winners = winners;
  return e;
}

class Events : public ServerTest {
 protected:
  void SetUp() override {
    // The ids do not follow the kinds: id 3 has kind 16 and id 4 has kind 15. The fourth event
    // starts a week later, so it is the one not yet running. Events and clock are set before the
    // base SetUp runs, so the fixture comes up with them in place.
    settings.events = {event(1, 13, "3-14-25", 2, 3), event(2, 14, "5-6", 0, 10),
                       event(3, 16, "40-41", 0, 10), event(4, 15, "7", 0, 10, kMonday + 7 * kDay)};
    now = kMonday + 1000;
    ServerTest::SetUp();
  }

  json hub(const std::string& uuid) { return ok(uuid, "wsEvent"); }
  // Finds an event in the hub's list by its kind, not its id. A missing event is recorded with
  // ADD_FAILURE, since the fatal gtest macros need a void function, and a null value is returned.
  json eventOf(const std::string& uuid, int kind) {
    for (const json& e : hub(uuid))
      if (e["gameType"] == kind) return e;
    ADD_FAILURE() << "no event of kind " << kind;
    return {};
  }
  // Returns the raw reply, because the tests look at refusals as well as successes. A flag of 0
  // sends no team; 1 or 2 names one.
  HttpReply open(const std::string& uuid, int kind, int flag = 0) {
    return post(
        uuid, "wsEventNewGame",
        fields(
            {{"gameType", std::to_string(kind)}, {"point", "0"}, {"flag", std::to_string(flag)}}));
  }
  // Ends an on-device game. Such a game has no row in my-games, so the request names it by kind
  // and sends 0 as the id.
  HttpReply played(const std::string& uuid, int kind, int score) {
    return post(uuid, "wsEventGameEnd",
                fields({{"gameType", std::to_string(kind)},
                        {"id", "0"},
                        {"score", std::to_string(score)},
                        {"shootcount", "20"},
                        {"time", "60"}}));
  }
  // Event games that do have a my-games row are reported through wsGameEnd with the row's id, the
  // same endpoint that duels use.
  json reportRow(const std::string& uuid, int id, int score) {
    return ok(uuid, "wsGameEnd",
              fields({{"id", std::to_string(id)},
                      {"score", std::to_string(score)},
                      {"shootcount", "20"},
                      {"time", "60"}}));
  }
  // With win 0 the board shows the running period, with win 1 the winners of the last finished
  // one.
  json board(const std::string& uuid, int kind, int win) {
    return ok(uuid, "wsEventLeaderboard",
              fields({{"eventGameType", std::to_string(kind)}, {"win", std::to_string(win)}}));
  }
};

TEST_F(Events, TheHubListsEveryConfiguredEventWithItsPeriod) {
  json list = hub("ann");
  ASSERT_EQ(list.size(), 4u);
  json first = list[0];
  const char* members[] = {"id",
                           "name",
                           "scenes",
                           "gameType",
                           "eventRun",
                           "eventActive",
                           "repeatTime",
                           "eventLeftScore",
                           "eventFlagWin",
                           "eventFlagScore1",
                           "eventFlagScore2",
                           "score",
                           "timeLeft"};
  for (const char* m : members) EXPECT_TRUE(first.contains(m)) << m;
  // Together with the loop above, the size check proves that the event has exactly these members
  // and no others.
  EXPECT_EQ(first.size(), std::size(members));
  EXPECT_EQ(first["name"], "event1");
  EXPECT_EQ(first["scenes"], "3-14-25");
  EXPECT_TRUE(first["eventRun"].get<bool>());
  EXPECT_TRUE(first["eventActive"].get<bool>());
  // The clock stands 1000 seconds into the period, so 72000 - 1000 = 71000 seconds of play are
  // left.
  EXPECT_EQ(first["timeLeft"], kPlay - 1000);
  EXPECT_EQ(first["eventLeftScore"], 2);
  // A player who has not taken part still gets a complete score object, filled with zeros.
  EXPECT_EQ(first["score"], (json{{"id", 0},
                                  {"flag", 0},
                                  {"score1", 0},
                                  {"score2", 0},
                                  {"lastRank", 0},
                                  {"lastCup", 0},
                                  {"rank1Count", 0},
                                  {"rank2Count", 0},
                                  {"rank3Count", 0}}));
  json later = list[3];
  EXPECT_FALSE(later["eventActive"].get<bool>());
  EXPECT_FALSE(later["eventRun"].get<bool>());
  EXPECT_EQ(later["timeLeft"], 7 * kDay - 1000)
      << "an event that has not started counts down to its start";
  EXPECT_TRUE(profile("ann")["hasEvent"].get<bool>());
}

TEST_F(Events, OnDeviceGamesCountAgainstTheAllowanceOfThePeriod) {
  EXPECT_EQ(played("ann", 13, 4).errCode(), "4") << "no game was opened";
  EXPECT_EQ(open("ann", 13).data()["result"], 1);
  // score2 counts the games opened in this period, not those finished: it is 1 before the first
  // result is sent. score1 holds the best score.
  EXPECT_EQ(eventOf("ann", 13)["score"]["score2"], 1);
  // The message tells the device whether another game may be opened. It is True after the first of
  // two games and False after the second.
  EXPECT_EQ(played("ann", 13, 7).data()["message"], "True");
  EXPECT_EQ(eventOf("ann", 13)["score"]["score1"], 7);
  EXPECT_TRUE(ok("ann", "wsMyGames")["active"].empty()) << "on-device games are not my-games rows";

  EXPECT_FALSE(open("ann", 13).isError());
  EXPECT_EQ(played("ann", 13, 5).data()["message"], "False") << "the allowance of 2 is used";
  // No game is open any more, yet the repeated report succeeds, unlike the report at the top of
  // this test from a player who had opened none.
  EXPECT_EQ(played("ann", 13, 7).data()["message"], "False") << "a retry changes nothing";
  json figures = eventOf("ann", 13)["score"];
  EXPECT_EQ(figures["score1"], 7) << "the best score stays";
  EXPECT_EQ(figures["score2"], 2);
  EXPECT_EQ(open("ann", 13).errCode(), "4");

  // The end of play is exclusive: at exactly 72000 seconds the event is already closed. Bob has
  // used none of his allowance, so his refusal comes from the clock alone, and reload sends the
  // game back for fresh data.
  now = kMonday + kPlay;
  HttpReply closed = open("bob", 13);
  EXPECT_EQ(closed.errCode(), "2");
  EXPECT_EQ(closed.body["error"]["action"], "reload");
  EXPECT_EQ(played("ann", 13, 9).body["error"]["action"], "reload");
}

TEST_F(Events, APeriodRollsOverIntoRanksWinnersAndAnAllstarCup) {
  // Bob and cat tie at 9, ann has 7 and dan 2. That gives the ranks 1, 1, 3 and 4: a shared place
  // uses up the next number, so ann is third, not second.
  const std::pair<const char*, int> scores[] = {{"ann", 7}, {"bob", 9}, {"cat", 9}, {"dan", 2}};
  for (const auto& [who, score] : scores) {
    open(who, 13);
    played(who, 13, score);
  }
  json running = board("ann", 13, 0);
  ASSERT_EQ(running.size(), 4u);
  EXPECT_EQ(running[0]["rank"], 1);
  EXPECT_EQ(running[1]["rank"], 1);
  EXPECT_EQ(running[2], (json{{"rank", 3},
                              {"username", profile("ann")["username"]},
                              {"score", 7},
                              {"userChar", 0},
                              {"flag", 0},
                              {"winnerCount", 3}}));
  EXPECT_TRUE(board("ann", 13, 1).empty()) << "no period has finished yet";

  now = kMonday + kPlay + 1;  // play is closed: the period shows its winners
  json ann = eventOf("ann", 13);
  EXPECT_FALSE(ann["eventRun"].get<bool>());
  EXPECT_TRUE(ann["eventActive"].get<bool>());
  // 86400 - 72000 - 1 = 14399 seconds remain until the next period opens.
  EXPECT_EQ(ann["timeLeft"], kDay - kPlay - 1) << "counts down to the next period";
  // Ranks of the period just ended appear as soon as play closes, not only when the next period
  // starts. score1 still shows the score that earned them.
  EXPECT_EQ(ann["score"]["lastRank"], 3);
  EXPECT_EQ(ann["score"]["score1"], 7);
  json bob = eventOf("bob", 13)["score"];
  EXPECT_EQ(bob["lastRank"], 1);
  EXPECT_EQ(bob["lastCup"], 1);
  EXPECT_EQ(bob["rank1Count"], 1);
  EXPECT_EQ(eventOf("ann", 13)["score"]["rank3Count"], 1);

  json winners = board("ann", 13, 1);
  // The event has three winning places, so dan's fourth place drops out of this board although he
  // stood on the running one.
  ASSERT_EQ(winners.size(), 3u) << "the three winning places";
  EXPECT_EQ(winners[0]["username"], profile("bob")["username"]);
  EXPECT_EQ(winners[2]["rank"], 3);
  EXPECT_EQ(profile("bob")["allstarWinCount"], 1);
  EXPECT_EQ(profile("bob")["point"], 10);
  EXPECT_EQ(profile("cat")["allstarWinCount"], 1) << "a shared first place wins for both";
  EXPECT_EQ(profile("ann")["allstarWinCount"], 0);

  // A new period clears score1 and score2 and empties the running board, while the last rank and
  // the winners' board stay until another period ends.
  now = kMonday + kDay + 10;  // the next period is open
  json next = eventOf("ann", 13);
  EXPECT_TRUE(next["eventRun"].get<bool>());
  EXPECT_EQ(next["score"]["score1"], 0);
  EXPECT_EQ(next["score"]["score2"], 0);
  EXPECT_EQ(next["score"]["lastRank"], 3) << "still the last finished period";
  EXPECT_TRUE(board("ann", 13, 0).empty());
  EXPECT_EQ(board("ann", 13, 1).size(), 3u);
  EXPECT_FALSE(open("ann", 13).isError()) << "a fresh allowance";
  // Bob's standing has been read several times since the period closed, and his cup is still
  // counted once.
  EXPECT_EQ(profile("bob")["allstarWinCount"], 1) << "a period is settled once";
}

// The profile's count is the my-games list's waiting rows (active and invitations) through every
// state a duel passes: open, invited either way, declined, matched, an event row, reported,
// expired.
TEST_F(Events, TheProfileCountsWhatWaitsInMyGames) {
  // Compares both the profile's number and the length of the two waiting lists with the expected
  // figure, so a failure shows which side is off.
  auto expectCount = [&](int expected, const char* after) {
    json games = ok("ann", "wsMyGames");
    EXPECT_EQ(profile("ann")["myGamesCount"], expected) << after;
    EXPECT_EQ(games["active"].size() + games["invite"].size(), static_cast<std::size_t>(expected))
        << after;
  };
  auto invite = [&](const std::string& from, const std::string& to) {
    // The username x belongs to nobody here; the user id alone finds the invited player.
    ok(from, "wsFriendInvate",
       fields({{"user2Id", std::to_string(userId(to))}, {"username", "x"}, {"userChar2", "0"}}));
  };
  expectCount(0, "a new player");
  ok("ann", "wsNewGame", fields({{"gameType", "0"}, {"point", "0"}}));
  expectCount(1, "an open duel");
  invite("bob", "ann");
  expectCount(2, "an invitation received");
  invite("ann", "cat");
  expectCount(3, "an invitation sent, which the inviter may play");
  int toCat = ok("cat", "wsMyGames")["invite"][0]["id"];
  ok("cat", "wsGameInviteAnswer", fields({{"id", std::to_string(toCat)}, {"answer", "R"}}));
  expectCount(2, "the sent invitation declined");
  // Dan joins ann's waiting duel of kind 0. Her row only gains a rival, so the count does not
  // change.
  ok("dan", "wsNewGame", fields({{"gameType", "0"}, {"point", "0"}}));
  expectCount(2, "the open duel matched");
  EXPECT_EQ(open("ann", 16).data()["result"], 1);
  expectCount(3, "an event game in my games");
  // The only waiting duel of this kind was ann's, so the id in dan's list is also the id of her
  // duel.
  int bronze = ok("dan", "wsMyGames")["active"][0]["id"];
  // Ann's report takes the duel out of her waiting rows although dan has not played yet.
  reportRow("ann", bronze, 5);
  expectCount(2, "the matched duel reported");
  now = kMonday + kDay + 1;
  // What remains is bob's invitation, which ann never answered and which does not depend on the
  // event's period.
  expectCount(1, "the event game expired with its period");
}

TEST_F(Events, MyGamesEventGamesWaitOneAtATimeAndExpireWithTheirPeriod) {
  EXPECT_EQ(open("ann", 16).data()["result"], 1);
  json active = ok("ann", "wsMyGames")["active"];
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]["gameType"], 16);
  EXPECT_EQ(active[0]["gameScene"], "40-41");
  EXPECT_EQ(active[0]["gameTitle"], "EVENT 3");
  int id = active[0]["id"];
  // While an event game waits unplayed, another cannot be opened, and the action sends the player
  // to the my-games list instead. Once it is reported, the next one opens.
  HttpReply again = open("ann", 16);
  EXPECT_EQ(again.errCode(), "2");
  EXPECT_EQ(again.body["error"]["action"], "mygames");

  ok("ann", "wsGameStart", fields({{"id", std::to_string(id)}}));
  // An event game has no rival: the rival's figures are zeros, nobody is waited for, and youWin
  // means a new best score of the period. The 3 reported further down misses the best of 4 and
  // gives false.
  EXPECT_EQ(reportRow("ann", id, 4), (json{{"youScore", 4},
                                           {"youShootCount", 20},
                                           {"rivalScore", 0},
                                           {"rivalShootCount", 0},
                                           {"isRivalWaiting", false},
                                           {"youWin", true}}));
  EXPECT_EQ(reportRow("ann", id, 9)["youScore"], 4) << "recorded once";
  EXPECT_EQ(eventOf("ann", 16)["score"]["score1"], 4);
  json ended = ok("ann", "wsMyGames")["end"][0];
  EXPECT_EQ(ended["gameScore"], "4");
  EXPECT_EQ(ended["gameResult"], 1) << "1: a new best of the period";

  open("ann", 16);
  int second = ok("ann", "wsMyGames")["active"][0]["id"];
  EXPECT_FALSE(reportRow("ann", second, 3)["youWin"].get<bool>());

  open("ann", 16);
  int unplayed = ok("ann", "wsMyGames")["active"][0]["id"];
  // The unplayed game goes when play closes, five seconds earlier here, and not at the end of the
  // day's period.
  now = kMonday + kPlay + 5;
  EXPECT_TRUE(ok("ann", "wsMyGames")["active"].empty())
      << "an unplayed game expires with its period";
  EXPECT_EQ(
      refusedWith("ann", "wsGameStart", fields({{"id", std::to_string(unplayed)}}))["errCode"],
      "4");
  // The start of a period is inclusive: exactly one day after the first, the next one is already
  // open.
  now = kMonday + kDay;
  EXPECT_FALSE(open("ann", 16).isError()) << "the expired game does not block the next period";
}

TEST_F(Events, TheTeamEventNeedsATeamAndAddsUpTheTeamsBestScores) {
  EXPECT_EQ(open("ann", 14).errCode(), "4") << "no team chosen yet";
  // The team is fixed once chosen. Sending the same flag again is accepted, while another one is
  // refused.
  ok("ann", "wsEventSetUserFlag", fields({{"flag", "1"}}));
  ok("ann", "wsEventSetUserFlag", fields({{"flag", "1"}}));  // a retry
  EXPECT_EQ(refusedWith("ann", "wsEventSetUserFlag", fields({{"flag", "2"}}))["errCode"], "4");
  EXPECT_EQ(refusedWith("ann", "wsEventSetUserFlag", fields({{"flag", "3"}}))["errCode"], "4");
  EXPECT_EQ(eventOf("ann", 14)["score"]["flag"], 1);
  // The team belongs to its own event; the entry of kind 13 still shows 0.
  EXPECT_EQ(eventOf("ann", 13)["score"]["flag"], 0);

  EXPECT_FALSE(open("bob", 14, 2).isError()) << "a team sent with the game request is taken";
  EXPECT_FALSE(open("ann", 14).isError());
  reportRow("ann", ok("ann", "wsMyGames")["active"][0]["id"], 6);
  reportRow("bob", ok("bob", "wsMyGames")["active"][0]["id"], 4);
  // Each team has a single player so far, so its sum is that player's best score: 6 for team 1 and
  // 4 for team 2.
  json team = eventOf("ann", 14);
  EXPECT_EQ(team["eventFlagScore1"], 6);
  EXPECT_EQ(team["eventFlagScore2"], 4);
  EXPECT_EQ(team["eventFlagWin"], 0) << "no winner while the period runs";
  // Cat has joined no team and played no game, but may still read the board. It puts the higher
  // score first, so team 1 leads.
  json rows = board("cat", 14, 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["flag"], 1);
  EXPECT_EQ(rows[1]["flag"], 2);

  now = kMonday + kPlay;
  // At the exact end of play the sums decide, and team 1 wins by 6 to 4.
  EXPECT_EQ(eventOf("ann", 14)["eventFlagWin"], 1);
}

TEST_F(Events, ThePickerOpensAMyGamesRowOfTheEventAtItsPage) {
  // Here gameType is a position in the hub's list counted from 0, not an event kind: 2 picks the
  // third event, whose kind is 16. Position 9 lies outside the list of four and is reported as
  // unknown.
  ok("ann", "wsEventGame", fields({{"gameType", "2"}, {"point", "0"}}));
  json active = ok("ann", "wsMyGames")["active"];
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]["gameType"], 16);
  EXPECT_EQ(
      refusedWith("ann", "wsEventGame", fields({{"gameType", "9"}, {"point", "0"}}))["errCode"],
      "5");
  EXPECT_EQ(
      refusedWith("ann", "wsEventGame", fields({{"gameType", "3"}, {"point", "0"}}))["errCode"],
      "2")
      << "the fourth event has not started";
}

}  // namespace
}  // namespace varnok::servertest
