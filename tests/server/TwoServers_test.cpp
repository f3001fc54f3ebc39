// Two server processes on one database, as behind a load balancer: players alternate between
// them while they open, join and report duels at the same time. No duel is joined twice or by
// its own opener, no answered report is lost, and every duel that both played is decided once;
// and what one of them commits shows at once in the profile the other answers.
#include <map>
#include <mutex>
#include <thread>

#include "ChildServer.hpp"
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace {

constexpr const char* kTwoSalt = "tw0-s4lt";
constexpr int kPlayers = 12;
constexpr int kRounds = 8;

class TwoServers : public ::testing::Test {
 protected:
  TwoServers() {
    std::ofstream(config) << "request_salt = " << kTwoSalt
                          << "\nserver_port = 0\nserver_threads = 4\n";
  }
  std::vector<std::string> flags() {
    return {"--config", config.string(), "--db", database.location()};
  }

  TempDir dir;
  TestDatabase database;
  std::filesystem::path config = dir / "server.conf";
};

// A device that sends each request to the server its turn names; every request must succeed.
class Device {
 public:
  Device(const std::string& uuid, int portA, int portB)
      : uuid_(uuid), a_("127.0.0.1", portA), b_("127.0.0.1", portB) {
    for (httplib::Client* c : {&a_, &b_}) c->set_read_timeout(20);
  }

  // The reply's body; a missing reply or a status other than 200 fails the test.
  json post(int turn, const std::string& endpoint, const std::string& value,
            const FormFields& own) {
    FormFields f{{"uuid", uuid_},     {"mobile", "AND"},
                 {"lang", "English"}, {"country", "GB"},
                 {"version", "1.0"},  {"key", requestKey(uuid_, kTwoSalt, value, endpoint)}};
    f.insert(f.end(), own.begin(), own.end());
    httplib::Client& http = turn % 2 == 0 ? a_ : b_;
    auto res = http.Post(("/webservice52.asmx/" + endpoint).c_str(), encodeForm(f),
                         "application/x-www-form-urlencoded");
    if (!res) {
      ADD_FAILURE() << uuid_ << ": no reply to " << endpoint;
      return {};
    }
    EXPECT_EQ(res->status, 200) << uuid_ << " " << endpoint << ": " << res->body;
    return json::parse(res->body, nullptr, false);
  }

  // The data of a reply that must be a success.
  json send(int turn, const std::string& endpoint, const std::string& value,
            const FormFields& own) {
    json body = post(turn, endpoint, value, own);
    EXPECT_FALSE(body["error"].contains("message"))
        << uuid_ << " " << endpoint << ": " << body.dump();
    return body["data"];
  }

  const std::string& uuid() const { return uuid_; }

 private:
  std::string uuid_;
  httplib::Client a_, b_;
};

int scoreOf(int player, int duel) { return (player * 7 + duel * 3) % 13; }

struct Played {
  int newGames = 0;
  std::map<int, int> reported;  // duel id -> score, for every report that got its reply
};

// One player's rounds: open or join a duel on one server, then on the other list the games that
// wait and report each of them on the first again.
Played playRounds(int player, int portA, int portB) {
  Device device("two-" + std::to_string(player), portA, portB);
  Played played;
  for (int round = 0; round < kRounds; ++round) {
    int turn = player + round;
    device.send(turn, "wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}});
    ++played.newGames;
    json games = device.send(turn + 1, "wsMyGames", "", {});
    for (const json& row : games["active"]) {
      int id = row["id"];
      std::string idText = std::to_string(id);
      device.send(turn, "wsGameEnd", idText,
                  {{"id", idText},
                   {"score", std::to_string(scoreOf(player, id))},
                   {"shootcount", "20"},
                   {"time", std::to_string(100 + player)}});
      played.reported[id] = scoreOf(player, id);
    }
  }
  return played;
}

struct Row {
  std::string uuid;
  int result;
  std::string score;
};

TEST_F(TwoServers, PlayersAlternatingBetweenThemLoseNoReportAndJoinNoDuelTwice) {
  ChildServer first(flags());
  ChildServer second(flags());
  std::vector<Played> played(kPlayers);
  {
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p)
      players.emplace_back([&, p] {
        played[static_cast<std::size_t>(p)] = playRounds(p, first.port(), second.port());
      });
    for (std::thread& t : players) t.join();
  }

  std::map<int, std::vector<Row>> seatsByDuel;
  for (int p = 0; p < kPlayers; ++p) {
    Device device("two-" + std::to_string(p), first.port(), second.port());
    json games = device.send(p, "wsMyGames", "", {});
    const Played& mine = played[static_cast<std::size_t>(p)];
    EXPECT_TRUE(games["active"].empty()) << device.uuid() << " has games it did not report";
    EXPECT_EQ(games["end"].size(), mine.reported.size()) << device.uuid();
    EXPECT_EQ(mine.reported.size(), static_cast<std::size_t>(mine.newGames))
        << device.uuid() << ": one seat per new game, no more and no less";
    int decided = 0;
    for (const json& row : games["end"]) {
      int id = row["id"];
      std::string score = row["gameScore"];
      auto sent = mine.reported.find(id);
      ASSERT_NE(sent, mine.reported.end())
          << device.uuid() << " sits in duel " << id << " it never reported";
      EXPECT_TRUE(score.starts_with(std::to_string(sent->second) + " - "))
          << device.uuid() << " duel " << id << ": " << score;
      seatsByDuel[id].push_back({device.uuid(), row["gameResult"].get<int>(), score});
      decided += row["gameResult"] != 3;
    }
    EXPECT_EQ(device.send(p, "wsMain", "", {})["played"], decided)
        << device.uuid() << ": each decided duel counted once";
  }

  int matched = 0;
  for (const auto& [id, seats] : seatsByDuel) {
    ASSERT_LE(seats.size(), 2u) << "duel " << id;
    if (seats.size() == 1) {
      EXPECT_EQ(seats[0].result, 3) << "duel " << id << " has no rival yet: " << seats[0].score;
      continue;
    }
    ++matched;
    EXPECT_NE(seats[0].uuid, seats[1].uuid) << "duel " << id << " joined by its own opener";
    const Row& a = seats[0];
    const Row& b = seats[1];
    bool decidedOnce =
        (a.result == 2 && b.result == 2) || (a.result + b.result == 1 && a.result != b.result);
    EXPECT_TRUE(decidedOnce) << "duel " << id << ": results " << a.result << " and " << b.result;
    std::string aFirst = a.score.substr(0, a.score.find(' '));
    EXPECT_EQ(b.score, b.score.substr(0, b.score.find(' ')) + " - " + aFirst) << "duel " << id;
  }
  EXPECT_GT(matched, kPlayers) << "the players hardly met: the load did not overlap";
  EXPECT_EQ(first.stop(), 0);
  EXPECT_EQ(second.stop(), 0);
}

// Each server keeps the profile rows it has read until the next commit; a commit on the other one
// must show in the very next profile, be it a new avatar, a rename or a game that now waits.
TEST_F(TwoServers, AProfileOnOneShowsWhatTheOtherJustCommitted) {
  ChildServer first(flags());
  ChildServer second(flags());
  Device device("two-profile", first.port(), second.port());
  auto profileOnFirst = [&] {
    json profile;
    for (int look = 0; look < 4; ++look) profile = device.send(0, "wsMain", "", {});
    return profile;
  };
  profileOnFirst();

  for (int avatar : {7, 12, 7}) {
    std::string value = std::to_string(avatar);
    device.send(1, "wsNewChar", value, {{"id", value}});
    EXPECT_EQ(profileOnFirst()["userChar"], avatar);
  }
  device.send(1, "wsSettings", "Shown_Name", {{"nusername", "Shown_Name"}});
  json renamed = profileOnFirst();
  EXPECT_EQ(renamed["username"], "Shown_Name");
  EXPECT_EQ(renamed["uChanged"], true);
  for (int opened = 1; opened <= 2; ++opened) {
    device.send(1, "wsNewGame", "1", {{"gameType", "1"}, {"point", "0"}});
    EXPECT_EQ(profileOnFirst()["myGamesCount"], opened);
  }
  EXPECT_EQ(first.stop(), 0);
  EXPECT_EQ(second.stop(), 0);
}

}  // namespace
}  // namespace varnok::servertest
