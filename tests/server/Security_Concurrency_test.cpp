// Requests that race each other: duplicate reports of one duel from both players, players
// joining one open duel, an invitation answered both ways, one name claimed by many, a friend
// list filled from many requests, a new device's first requests, an event allowance (also spent
// by a new device's first requests), and a period's settlement. Half of each race goes to a
// second server on the same database, as a second process would; every race must end as if its
// requests had come one after the other.
#include "SecurityFixture.hpp"

namespace varnok::servertest {
namespace {

// Adds a second server to the security world and the helper that sends a list of calls to both
// servers at once. Tests prepare their players one request at a time, race the calls, then check
// the replies against what the database and later requests show.
class Concurrency : public SecurityTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it fills in the events and the clock that the second
    // server is built from.
    SecurityTest::SetUp();
    second = std::make_unique<SecondServer>(settings, now);
    ASSERT_GT(second->port, 0);
  }
  void TearDown() override { second.reset(); }

  // Request i of a race goes to one server or the other.
  HttpReply sendFrom(std::size_t i, const std::string& uuid, const std::string& endpoint,
                     const FormFields& own) {
    // Neighbouring calls in a list go to different servers, so the order in which a test lists its
    // calls decides which of them race across servers.
    return sendTo(i % 2 == 0 ? port : second->port, endpoint, signedBody(uuid, endpoint, own));
  }

  // Runs the requests at once and gives their replies in the same order.
  std::vector<HttpReply> race(const std::vector<EndpointCall>& calls) {
    // The vector gets its full size before any thread starts. Each task then writes only its own
    // element, which needs no lock and keeps the replies in the order of the calls.
    std::vector<HttpReply> replies(calls.size());
    std::vector<std::function<void()>> tasks;
    for (std::size_t i = 0; i < calls.size(); ++i)
      tasks.emplace_back(
          [&, i] { replies[i] = sendFrom(i, calls[i].uuid, calls[i].endpoint, calls[i].own); });
    // atOnce joins its threads before it returns, so the references captured by the tasks stay
    // valid and the replies are complete when read below.
    atOnce(tasks);
    // A refusal by the game's rules also arrives with status 200, so this catches only lost
    // replies and other HTTP statuses. Whether a call was refused is for the test to judge.
    for (std::size_t i = 0; i < calls.size(); ++i)
      EXPECT_EQ(replies[i].status, 200)
          << calls[i].endpoint << " " << calls[i].uuid << ": " << replies[i].body.dump();
    return replies;
  }

  static int successes(const std::vector<HttpReply>& replies) {
    return static_cast<int>(std::count_if(replies.begin(), replies.end(),
                                          [](const HttpReply& r) { return !r.isError(); }));
  }

  // It reads the fixture's clock by reference, so when a test moves now, both servers see the new
  // time.
  std::unique_ptr<SecondServer> second;
};

// Only the score varies between reports, so the score alone tells which copy was recorded.
FormFields totals(int duel, int score) {
  return {{"id", std::to_string(duel)},
          {"score", std::to_string(score)},
          {"shootcount", "20"},
          {"time", "60"}};
}

TEST_F(Concurrency, DuplicateReportsOfBothPlayersAtOnceDecideEachDuelOnce) {
  constexpr int kDuels = 4;
  constexpr int kCopies = 3;
  std::vector<int> duels;
  for (int d = 0; d < kDuels; ++d) {
    // Each pair is matched before the next one starts. Duels 0 and 3 are both of kind 0, and a3
    // can open a new duel only because b0 has already filled the first.
    std::string a = "a" + std::to_string(d), b = "b" + std::to_string(d);
    ok(a, "wsNewGame", fields({{"gameType", std::to_string(d % 3)}, {"point", "0"}}));
    ok(b, "wsNewGame", fields({{"gameType", std::to_string(d % 3)}, {"point", "0"}}));
    duels.push_back(ok(b, "wsMyGames")["active"][0]["id"]);
  }
  std::vector<EndpointCall> calls;
  // A duel adds seven calls: three of each player in turn, then eve's. In duel 0 the copies of a0
  // have indexes 0, 2 and 4 and go to one server, while those of b0 have 1, 3 and 5 and go to the
  // other, so the two players' reports meet only in the database.
  for (int d = 0; d < kDuels; ++d) {
    // Copies that differ in their totals show which one was kept: every reply must name the same.
    for (int copy = 0; copy < kCopies; ++copy) {
      calls.push_back({"a" + std::to_string(d), "wsGameEnd", totals(duels[d], 10 + copy)});
      calls.push_back({"b" + std::to_string(d), "wsGameEnd", totals(duels[d], 10 + copy)});
    }
    calls.push_back({"eve", "wsGameEnd", totals(duels[d], 99)});
  }
  std::vector<HttpReply> replies = race(calls);

  // The set collapses equal answers, so a size of 1 means that all three copies were answered with
  // the same recorded score.
  std::map<std::string, std::set<int>> keptScore;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].uuid == "eve") {
      EXPECT_EQ(replies[i].errCode(), "5") << "a player outside the duel";
      continue;
    }
    ASSERT_FALSE(replies[i].isError()) << replies[i].body.dump();
    keptScore[calls[i].uuid].insert(replies[i].data()["youScore"].get<int>());
  }
  for (int d = 0; d < kDuels; ++d) {
    std::string a = "a" + std::to_string(d), b = "b" + std::to_string(d);
    ASSERT_EQ(keptScore[a].size(), 1u) << a << " was answered with different recorded scores";
    ASSERT_EQ(keptScore[b].size(), 1u) << b << " was answered with different recorded scores";
    json row = ok(a, "wsMyGames")["end"][0];
    // The row is written from the point of view of the player who asks, own score first: if a's 11
    // and b's 12 were kept, a reads "11 - 12".
    EXPECT_EQ(row["gameScore"], std::to_string(*keptScore[a].begin()) + " - " +
                                    std::to_string(*keptScore[b].begin()));
    EXPECT_NE(row["gameResult"], 3) << "both have played, so the duel is decided";
    // A duel decided again by a duplicate report would count as played more than once.
    EXPECT_EQ(profile(a)["played"], 1);
    EXPECT_EQ(profile(b)["played"], 1);
  }
  EXPECT_EQ(probe().duelsIn(DuelState::finished), kDuels);
  expectConsistent();
}

TEST_F(Concurrency, AnOpenDuelIsJoinedByExactlyOnePlayer) {
  ok("host", "wsNewGame", fields({{"gameType", "0"}, {"point", "0"}}));
  std::vector<EndpointCall> calls;
  for (int j = 0; j < 7; ++j)
    calls.push_back(
        {"joiner" + std::to_string(j), "wsNewGame", {{"gameType", "0"}, {"point", "0"}}});
  EXPECT_EQ(successes(race(calls)), 7);
  // One after the other, eight players make four full duels: join, open, join, open, ...
  DatabaseProbe db = probe();
  // One host and seven joiners are eight players, which fill four duels of two seats and leave
  // none open.
  EXPECT_EQ(db.duelsIn(DuelState::matched), 4);
  EXPECT_EQ(db.duelsIn(DuelState::open), 0);
  // This lists players who hold more than one seat. A player without a seat would not appear in
  // it, so the total of 8 below completes the check.
  EXPECT_EQ(db.rows("SELECT player_id FROM duel_seats GROUP BY player_id HAVING COUNT(*) <> 1"),
            std::vector<std::string>{});
  EXPECT_EQ(db.count("duel_seats"), 8);
  expectConsistent();
}

TEST_F(Concurrency, AnInvitationAnsweredBothWaysAtOnceTakesOneAnswer) {
  constexpr int kInvitations = 4;
  std::vector<int> invites;
  for (int i = 0; i < kInvitations; ++i) {
    std::string guest = "guest" + std::to_string(i);
    // The guest is found by user2Id: the username sent here is not the guest's, and the invitation
    // still shows up in the guest's list.
    ok("host", "wsFriendInvate",
       fields({{"user2Id", std::to_string(userId(guest))}, {"username", "x"}, {"userChar2", "0"}}));
    invites.push_back(ok(guest, "wsMyGames")["invite"][0]["id"]);
  }
  std::vector<EndpointCall> calls;
  for (int i = 0; i < kInvitations; ++i) {
    std::string guest = "guest" + std::to_string(i), id = std::to_string(invites[i]);
    // Each invitation adds three calls, which is what the 3 * i indexes below rely on. The two
    // answers are neighbours, so they always reach different servers.
    calls.push_back({guest, "wsGameInviteAnswer", {{"id", id}, {"answer", "A"}}});
    calls.push_back({guest, "wsGameInviteAnswer", {{"id", id}, {"answer", "R"}}});
    calls.push_back({"host", "wsGameEnd", totals(invites[i], 4)});  // the inviter may play at once
  }
  std::vector<HttpReply> replies = race(calls);
  DatabaseProbe db = probe();
  for (int i = 0; i < kInvitations; ++i) {
    const HttpReply& accept = replies[3 * i];
    const HttpReply& decline = replies[3 * i + 1];
    // One error and one success in either order: no order of the two requests lets both answers
    // through or refuses both.
    EXPECT_NE(accept.isError(), decline.isError())
        << accept.body.dump() << " / " << decline.body.dump();
    EXPECT_EQ((accept.isError() ? decline : accept).errCode(), "");
    EXPECT_EQ((accept.isError() ? accept : decline).errCode(), "4");
    // The inviter's report has to succeed in every order, even when the decline was taken first.
    EXPECT_FALSE(replies[3 * i + 2].isError()) << replies[3 * i + 2].body.dump();
    EXPECT_EQ(db.stateOf(invites[i]), accept.isError() ? DuelState::rejected : DuelState::matched)
        << "the duel's state is the answer that was taken";
    json guestGames = ok("guest" + std::to_string(i), "wsMyGames");
    // A declined duel must not be active for the guest, and whichever answer was taken, the
    // invitation no longer waits.
    EXPECT_EQ(guestGames["active"].size(), accept.isError() ? 0u : 1u);
    EXPECT_TRUE(guestGames["invite"].empty());
  }
  expectConsistent();
}

TEST_F(Concurrency, OneNameClaimedByManyAtOnceGoesToOne) {
  // The spellings differ only in case, so they share the key "samename" and compete for one name.
  const std::vector<std::string> spellings{"SameName", "samename", "SAMENAME",
                                           "sameName", "SameNamE", "sAMEnAME"};
  std::vector<EndpointCall> calls;
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    // Asking for the id creates the player beforehand, so the race is over the name alone and not
    // over new players.
    userId("claimer" + std::to_string(i));
    calls.push_back({"claimer" + std::to_string(i), "wsSettings", {{"nusername", spellings[i]}}});
  }
  std::vector<HttpReply> replies = race(calls);
  EXPECT_EQ(successes(replies), 1);
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    if (replies[i].isError()) {
      EXPECT_EQ(replies[i].errCode(), "4") << "a taken name is a rule's refusal, not a failure";
      EXPECT_FALSE(profile("claimer" + std::to_string(i))["uChanged"].get<bool>());
    } else {
      EXPECT_EQ(profile("claimer" + std::to_string(i))["username"], spellings[i]);
    }
  }
  // The text passed to count may carry its own WHERE clause. Exactly one row may hold the folded
  // key, whichever spelling won.
  EXPECT_EQ(probe().count("players WHERE name_key = 'samename'"), 1);
}

TEST_F(Concurrency, FriendsAddedAtOnceStopAtTen) {
  std::vector<EndpointCall> calls;
  // The friends are created while the list is built, but the owner is not: the owner's player
  // first comes into being within the race. Of the 14 requests, 10 fit and 4 are refused.
  for (int f = 0; f < 14; ++f)
    calls.push_back({"owner",
                     "wsFriendAdd",
                     {{"user2Id", std::to_string(userId("friend" + std::to_string(f)))}}});
  std::vector<HttpReply> replies = race(calls);
  EXPECT_EQ(successes(replies), 10);
  for (const HttpReply& r : replies) {
    if (r.isError()) {
      EXPECT_EQ(r.errCode(), "4");
    }
  }
  EXPECT_EQ(ok("owner", "wsFriendlist").size(), 10u);
  expectConsistent();
}

TEST_F(Concurrency, FirstRequestsOfANewDeviceAtOnceCreateOnePlayer) {
  std::vector<EndpointCall> calls;
  // Even calls are wsMain and odd ones wsMyGames, so each server gets four requests of a single
  // kind.
  for (int i = 0; i < 8; ++i) calls.push_back({"newcomer", i % 2 ? "wsMyGames" : "wsMain", {}});
  std::vector<HttpReply> replies = race(calls);
  EXPECT_EQ(successes(replies), 8);
  EXPECT_EQ(probe().count("players WHERE uuid = 'newcomer'"), 1);
  std::set<int> ids;
  // The step of 2 picks the wsMain replies, the ones that carry the player's id.
  for (std::size_t i = 0; i < replies.size(); i += 2)
    ids.insert(replies[i].data()["id"].get<int>());
  EXPECT_EQ(ids.size(), 1u);
}

TEST_F(Concurrency, EventGamesOpenedAtOnceKeepTheAllowance) {
  std::vector<EndpointCall> calls;
  for (int i = 0; i < 6; ++i)
    calls.push_back({"ann", "wsEventNewGame", {{"gameType", "13"}, {"point", "0"}, {"flag", "0"}}});
  std::vector<HttpReply> replies = race(calls);
  // The first event allows 2 games, so 2 of the 6 requests succeed and the other 4 are refused by
  // the rule.
  EXPECT_EQ(successes(replies), settings.events[0].games);
  for (const HttpReply& r : replies) {
    if (r.isError()) {
      EXPECT_EQ(r.errCode(), "4");
    }
  }
  // Comparing the whole list also proves that there is a single standing: a second row, or a count
  // that lost a game, would both fail.
  EXPECT_EQ(probe().rows("SELECT games FROM event_standings WHERE event_id = 1"),
            std::vector<std::string>{std::to_string(settings.events[0].games)});
}

// A device's very first requests all asking for an event game: the player is created by one of
// them, and the rest must queue behind it rather than read the new player and count past the
// allowance (or count from the same figure, losing games).
TEST_F(Concurrency, ANewDevicesThirtyEventGamesAtOnceKeepTheAllowance) {
  constexpr int kRounds = 3;
  constexpr int kAtOnce = 30;
  const int allowance = settings.events[0].games;
  // A device can be new only once, so each round takes a fresh one to repeat the race between
  // creating the player and counting its games.
  for (int round = 0; round < kRounds; ++round) {
    std::string device = "fresh-device-" + std::to_string(round);
    // Thirty copies of one call put 15 on each server. With an allowance of 2, the remaining 28
    // must be refused.
    std::vector<EndpointCall> calls(
        kAtOnce, {device, "wsEventNewGame", {{"gameType", "13"}, {"point", "0"}, {"flag", "0"}}});
    std::vector<HttpReply> replies = race(calls);
    EXPECT_EQ(successes(replies), allowance) << "round " << round;
    for (const HttpReply& r : replies) {
      if (r.isError()) {
        EXPECT_EQ(r.errCode(), "4") << r.body.dump();
      }
    }
    DatabaseProbe db = probe();
    EXPECT_EQ(db.count("players WHERE uuid = '" + device + "'"), 1);
    // The standings of earlier rounds are still in the database, so the query is narrowed to this
    // round's device.
    EXPECT_EQ(db.rows("SELECT s.games FROM event_standings s JOIN players p ON p.id = s.player_id "
                      "WHERE s.event_id = 1 AND p.uuid = '" +
                      device + "'"),
              std::vector<std::string>{std::to_string(allowance)})
        << "round " << round << ": one standing, counting every game that was opened";
    EXPECT_EQ(ok(device, "wsEvent")[0]["score"]["score2"], allowance);
  }
  expectConsistent();
}

TEST_F(Concurrency, APeriodIsSettledOnceWhenBothServersSeeItClose) {
  for (const auto& [uuid, score] : {std::pair{"ann", "30"}, std::pair{"bob", "20"}}) {
    ok(uuid, "wsEventNewGame", fields({{"gameType", "13"}, {"point", "0"}, {"flag", "0"}}));
    ok(uuid, "wsEventGameEnd",
       fields({{"gameType", "13"},
               {"id", "0"},
               {"score", score},
               {"shootcount", "20"},
               {"time", "60"}}));
  }
  // One second past the 72000 of play, the period has closed but the next has not begun. The games
  // above had to be finished before this step, while play was open.
  now = kMonday + settings.events[0].play + 1;
  std::vector<EndpointCall> calls;
  // ann's requests all go to the second server and bob's to the first, so both servers meet the
  // closed period at the same moment.
  for (int i = 0; i < 8; ++i) calls.push_back({i % 2 ? "ann" : "bob", "wsEvent", {}});
  EXPECT_EQ(successes(race(calls)), 8);
  EXPECT_EQ(profile("ann")["allstarWinCount"], 1) << "the period's winner gets one allstar cup";
  // Settling twice would pay the winner again, which the points and the cup would show even if
  // only one settlement row were stored.
  EXPECT_EQ(profile("ann")["point"], 10);
  EXPECT_EQ(profile("bob")["allstarWinCount"], 0);
  EXPECT_EQ(probe().count("event_settlements WHERE event_id = 1"), 1);
  expectConsistent();
}

}  // namespace
}  // namespace varnok::servertest
