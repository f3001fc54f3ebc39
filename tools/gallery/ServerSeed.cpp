// Each step is one signed request; its reply's error model, when it has one, is the refusal.
// The duels are made one after the other, each reported before the next is opened, so that each
// new game joins the duel it is meant to (the server joins the oldest open one of its cup).
#include "ServerSeed.hpp"

#include <httplib.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "platform/net/FormEncoding.hpp"
#include "platform/net/RequestSignature.hpp"

namespace varnok::gallery {

namespace {

// Fills a game server by playing the part of five players, one blocking request at a time.
// Seeder::run() is the script: it makes the players, whose ids and names the later steps use, then
// friends, duels, invitations and event scores. Each piece runs inside step(), which sorts
// failures: a Refused is logged and the script goes on, while another exception sets failedHard_
// and turns the remaining steps into no-ops. SeedClient builds, signs and sends the forms, and
// throws the exceptions step() tells apart.
constexpr const char* kServicePath = "/webservice52.asmx/";

// The server answered but didn't do what was asked; costs only the step it happens in.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// No use in going on: step() has no handler of its own for it, so it falls to the general one and
// ends the seeding.
struct Unreachable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SeedClient {
 public:
  explicit SeedClient(const SeedTarget& target) : target_(target), http_(target.host, target.port) {
    // In seconds; a server that hangs ends as a missing reply, so as Unreachable.
    http_.set_connection_timeout(5);
    http_.set_read_timeout(20);
  }

  // Sends the common fields followed by the endpoint's own and returns the reply's "data", or null
  // when there is none. `signedValue` goes into the key together with the uuid, the salt and the
  // endpoint, so it has to agree with the fields sent.
  nlohmann::json post(const std::string& uuid, const std::string& endpoint,
                      const std::string& signedValue, const FormFields& own) {
    FormFields fields{
        {"uuid", uuid},       {"mobile", "AND"},
        {"lang", "English"},  {"country", "GB"},
        {"version", "9.9.9"}, {"key", requestKey(uuid, target_.salt, signedValue, endpoint)}};
    fields.insert(fields.end(), own.begin(), own.end());
    auto reply = http_.Post(std::string(kServicePath) + endpoint, encodeForm(fields),
                            "application/x-www-form-urlencoded");
    if (!reply)
      throw Unreachable(endpoint + ": no reply from " + target_.host + ":" +
                        std::to_string(target_.port));
    if (reply->status != 200) throw Refused(endpoint + ": HTTP " + std::to_string(reply->status));
    // With exceptions off, bad JSON comes back as a discarded value, which becomes a Refused
    // instead of a parse error that would stop the seeding.
    nlohmann::json body = nlohmann::json::parse(reply->body, nullptr, false);
    if (body.is_discarded()) throw Refused(endpoint + ": a reply that is not JSON");
    const auto& error = body.value("error", nlohmann::json::object());
    // Only an error object with a message is a refusal; an error that is null or has no message
    // lets the reply through.
    if (error.is_object() && error.contains("message"))
      throw Refused(endpoint + ": " + error.value("message", std::string()));
    return body.value("data", nlohmann::json());
  }

 private:
  SeedTarget target_;
  httplib::Client http_;
};

struct Player {
  std::string uuid, name;
  int id = 0;
};

class Seeder {
 public:
  Seeder(const SeedTarget& target, std::ostream& log) : client_(target), log_(log) {
    // run() picks the players by position, so the order here must match its references. The first
    // is the device that takes the screenshots.
    players_ = {{target.myUuid, "Mira", 0},
                {"gallery-bob", "Bob_42", 0},
                {"gallery-zoe", "Zoë.K", 0},
                {"gallery-eleni", "Ελένη", 0},
                {"gallery-ana", "Ana.M", 0}};
  }

  void run() {
    for (Player& p : players_) makePlayer(p);
    Player &me = players_[0], &bob = players_[1], &zoe = players_[2], &eleni = players_[3],
           &ana = players_[4];
    for (Player* friendOf : {&bob, &zoe, &eleni})
      step("friend " + friendOf->name, [&] {
        post(me, "wsFriendAdd", std::to_string(friendOf->id),
             {{"user2Id", std::to_string(friendOf->id)}});
      });
    // The opener's result comes first: Bob scores 9, Mira 12.
    step("a bronze duel Mira won", [&] { playedDuel(bob, me, 0, {9, 15, 120}, {12, 15, 95}); });
    step("a gold duel Eleni won", [&] { playedDuel(eleni, me, 2, {14, 16, 80}, {8, 16, 130}); });
    step("a bronze duel between Zoë and Eleni", [&] {
      playedDuel(zoe, eleni, 0, {7, 15, 100}, {11, 15, 90});
    });
    step("a silver duel only Mira played", [&] { halfPlayedDuel(zoe, me, 1, {10, 15, 110}); });
    step("a silver duel Zoë played, waiting for Mira", [&] {
      halfPlayedDuel(me, zoe, 1, {6, 15, 140});
    });
    // Left open on purpose, so it stands after the other bronze duels: a bronze game started later
    // would join it.
    step("a bronze duel waiting for a rival", [&] { newGame(me, 0); });
    step("an invitation Mira declined", [&] {
      post(bob, "wsGameInvite", me.name, {{"username", me.name}});
      // The invitation's id is known only from Mira's own list, where the row bears the name of
      // the one who invited her.
      int id = rowWith(me, "invite", bob.name);
      post(me, "wsGameInviteAnswer", std::to_string(id),
           {{"id", std::to_string(id)}, {"answer", "R"}});
    });
    step("an invitation from Ana", [&] {
      post(ana, "wsGameInvite", me.name, {{"username", me.name}});
    });
    int score = 30;
    for (Player* p : {&bob, &me, &zoe, &eleni}) {
      step(p->name + " in the daily event", [&] { eventGame(*p, 13, 0, score); });
      // The id's parity picks team 1 or 2: id 7 gives 2, id 8 gives 1. It can't be 0, which
      // eventGame() takes as no team.
      step(p->name + " in the team event", [&] { eventGame(*p, 14, p->id % 2 + 1, score - 4); });
      // Spreads the scores: 30, 24, 18 and 12 in the daily event, 4 less each in the team event.
      score -= 6;
    }
    step("an event game waiting in MY GAMES", [&] {
      post(me, "wsEventNewGame", "160", {{"gameType", "16"}, {"flag", "0"}, {"point", "0"}});
    });
  }

  bool failedHard() const { return failedHard_; }

 private:
  nlohmann::json post(const Player& p, const std::string& endpoint, const std::string& signedValue,
                      const FormFields& own) {
    return client_.post(p.uuid, endpoint, signedValue, own);
  }

  template <typename Step>
  void step(const std::string& what, Step&& body) {
    if (failedHard_) return;
    try {
      body();
    } catch (const Refused& e) {
      log_ << "seed: " << what << " was refused (" << e.what() << "); going on\n";
    } catch (const std::exception& e) {
      log_ << "seed: " << what << ": " << e.what() << '\n';
      failedHard_ = true;
    }
  }

  void makePlayer(Player& p) {
    step("the player " + p.name, [&] {
      nlohmann::json main = post(p, "wsMain", "", {});
      p.id = main.value("id", 0);
      // Thrown as Unreachable, not Refused, because friends and teams are worked out from the ids.
      if (p.id == 0) throw Unreachable("wsMain gave no player id");
    });
    // A step of its own, so a refused name doesn't undo the player. rowWith() finds duels by these
    // names.
    step("the name " + p.name, [&] { post(p, "wsSettings", p.name, {{"nusername", p.name}}); });
  }

  void newGame(const Player& p, int cup) {
    post(p, "wsNewGame", std::to_string(cup), {{"gameType", std::to_string(cup)}, {"point", "0"}});
  }

  struct Totals {
    int score, throws, seconds;
  };

  void report(const Player& p, int duel, Totals t) {
    post(p, "wsGameEnd", std::to_string(duel),
         {{"id", std::to_string(duel)},
          {"score", std::to_string(t.score)},
          {"shootcount", std::to_string(t.throws)},
          {"time", std::to_string(t.seconds)},
          {"point", "0"}});
  }

  // The id of the newest row of `list` ("active", "end", "invite") of p's games titled `title`:
  // the duel just opened or joined, when an older one with the same rival still waits.
  int rowWith(const Player& p, const std::string& list, const std::string& title) {
    nlohmann::json games = post(p, "wsMyGames", "", {});
    int newest = 0;
    // Takes the highest id as the newest: with rows 41 and 57 of the same title it returns 57. No
    // match is a Refused, so only the current step is lost.
    for (const auto& row : games.value(list, nlohmann::json::array()))
      if (row.value("gameTitle", "") == title) newest = std::max(newest, row.value("id", 0));
    if (newest == 0) throw Refused("no " + list + " game titled " + title + " for " + p.name);
    return newest;
  }

  // `opener` opens a duel of the cup, `joiner` joins it, both report.
  void playedDuel(const Player& opener, const Player& joiner, int cup, Totals first,
                  Totals second) {
    newGame(opener, cup);
    newGame(joiner, cup);
    // Both games must have been started by now: the duel is looked up in the joiner's list under
    // the opener's name, and both report to that one id.
    int duel = rowWith(joiner, "active", opener.name);
    report(opener, duel, first);
    report(joiner, duel, second);
  }

  // Both in the duel, only the joiner reports.
  void halfPlayedDuel(const Player& opener, const Player& joiner, int cup, Totals t) {
    newGame(opener, cup);
    newGame(joiner, cup);
    report(joiner, rowWith(joiner, "active", opener.name), t);
  }

  void eventGame(const Player& p, int kind, int team, int score) {
    std::string k = std::to_string(kind), flag = std::to_string(team);
    if (team > 0) post(p, "wsEventSetUserFlag", flag, {{"flag", flag}});
    // Signs kind and flag run together: kind 14 with team 2 gives "142", kind 13 without a team
    // "130".
    post(p, "wsEventNewGame", k + flag, {{"gameType", k}, {"flag", flag}, {"point", "0"}});
    // Here the signed value is the id 0 followed by the score, so a score of 30 signs "030".
    post(p, "wsEventGameEnd", "0" + std::to_string(score),
         {{"gameType", k},
          {"id", "0"},
          {"score", std::to_string(score)},
          {"shootcount", "20"},
          {"time", "100"}});
  }

  SeedClient client_;
  std::ostream& log_;
  std::vector<Player> players_;
  bool failedHard_ = false;
};

}  // namespace

bool seedServer(const SeedTarget& target, std::ostream& log) {
  Seeder seeder(target, log);
  seeder.run();
  // Refused steps don't count against the result; they show up in `log` alone.
  return !seeder.failedHard();
}

}  // namespace varnok::gallery
