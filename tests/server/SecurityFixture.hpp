// What the security tests share: a small world of players with a duel, an invitation, a friend
// and two events; a valid request of every endpoint in that world; signed bodies that threads
// can send at once; a second server on the same database, as a second process would be; and the
// database probe.
#pragma once

#include <functional>
#include <latch>
#include <thread>

#include "DatabaseProbe.hpp"
#include "ServerFixture.hpp"

namespace varnok::servertest {

// The endpoint's signed value: its signed fields' texts run together.
inline std::string signedValue(const std::string& endpoint, const FormFields& own) {
  std::string value;
  for (const std::string& name : signedFields().at(endpoint))
    for (const auto& [n, v] : own)
      if (n == name) value += v;
  return value;
}

// The fields the game would send, signed as it signs them.
inline FormFields signedForm(const std::string& uuid, const std::string& endpoint,
                             const FormFields& own) {
  std::string value = signedValue(endpoint, own);
  FormFields f{{"uuid", uuid},       {"mobile", "AND"},
               {"lang", "English"},  {"country", "GB"},
               {"version", "1.2.0"}, {"key", requestKey(uuid, kSalt, value, endpoint)}};
  f.insert(f.end(), own.begin(), own.end());
  return f;
}

// The same fields with one of them set to another value, signature untouched.
inline FormFields withField(FormFields f, const std::string& name, const std::string& value) {
  for (auto& [n, v] : f)
    if (n == name) v = value;
  return f;
}

// The body the game would send; key replaces the signature when given.
inline std::string signedBody(const std::string& uuid, const std::string& endpoint,
                              const FormFields& own,
                              std::optional<std::string> key = std::nullopt) {
  FormFields f = signedForm(uuid, endpoint, own);
  return encodeForm(key ? withField(f, "key", *key) : f);
}

// Posts from any thread (each call has its own connection); status 0 when no reply came.
inline HttpReply sendTo(int port, const std::string& endpoint, const std::string& body) {
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(30);
  auto res = http.Post(("/webservice52.asmx/" + endpoint).c_str(), body,
                       "application/x-www-form-urlencoded");
  if (!res) return {};
  return {res->status, json::parse(res->body, nullptr, false)};
}

// Runs every task on its own thread, all released at the same moment, and waits for them.
inline void atOnce(const std::vector<std::function<void()>>& tasks) {
  std::latch start(static_cast<std::ptrdiff_t>(tasks.size()));
  std::vector<std::thread> threads;
  for (const auto& task : tasks)
    threads.emplace_back([&start, &task] {
      start.arrive_and_wait();
      task();
    });
  for (std::thread& t : threads) t.join();
}

// Another server on the same database with its own connections, as a second process is.
struct SecondServer {
  SecondServer(const ServerSettings& settings, const std::atomic<std::int64_t>& now)
      : storage(openStorage(settings)),
        dispatcher(
            settings, *storage, [&now] { return now.load(); }, 4242),
        http(dispatcher, settings.threads) {
    port = http.bind("127.0.0.1", 0);
    http.start();
  }
  std::unique_ptr<Storage> storage;
  Dispatcher dispatcher;
  GameServer http;
  int port = 0;
};

inline EventDefinition dailyEvent(int id, int kind, const char* scenes, int games = 0) {
  EventDefinition e;
  e.id = id;
  e.kind = kind;
  e.name = "event" + std::to_string(id);
  e.title = "EVENT " + std::to_string(id);
  e.scenes = scenes;
  e.start = kMonday;
  e.period = 86400;
  e.play = 72000;
  e.games = games;
  e.winners = 3;
  return e;
}

class SecurityTest : public ServerTest {
 protected:
  void SetUp() override {
    settings.events = {dailyEvent(1, 13, "3-14-25", 2), dailyEvent(2, 14, "5-6"),
                       dailyEvent(3, 16, "40-41")};
    now = kMonday + 1000;
    ServerTest::SetUp();
  }

  // ann and bob in a bronze duel, cat's invitation waiting for bob, bob in ann's friend list.
  void buildWorld() {
    annId = userId("ann");
    bobId = userId("bob");
    bobName = profile("bob")["username"];
    ok("ann", "wsNewGame", fields({{"gameType", "0"}, {"point", "0"}}));
    ok("bob", "wsNewGame", fields({{"gameType", "0"}, {"point", "0"}}));
    duelId = ok("ann", "wsMyGames")["active"][0]["id"];
    ok("cat", "wsFriendInvate",
       fields({{"user2Id", std::to_string(bobId)}, {"username", bobName}, {"userChar2", "0"}}));
    inviteId = ok("bob", "wsMyGames")["invite"][0]["id"];
    ok("ann", "wsFriendAdd", fields({{"user2Id", std::to_string(bobId)}}));
  }

  // A request of every endpoint that ann may send in the world (bob's for the invitation answer).
  struct EndpointCall {
    std::string uuid;
    std::string endpoint;
    FormFields own;
  };
  std::vector<EndpointCall> everyEndpoint() const {
    std::string duel = std::to_string(duelId);
    std::string bob = std::to_string(bobId);
    return {
        {"ann", "wsMain", {}},
        {"ann", "wsNewGame", {{"gameType", "1"}, {"point", "0"}}},
        {"ann", "wsGameInvite", {{"username", bobName}}},
        {"ann", "wsMyGames", {}},
        {"ann", "wsGameStart", {{"id", duel}}},
        {"bob", "wsGameInviteAnswer", {{"id", std::to_string(inviteId)}, {"answer", "A"}}},
        {"ann", "wsGameEnd", {{"id", duel}, {"score", "5"}, {"shootcount", "20"}, {"time", "60"}}},
        {"ann", "wsFriendlist", {}},
        {"ann", "wsFriendSearch", {{"username", "Player"}}},
        {"bob", "wsFriendAdd", {{"user2Id", std::to_string(annId)}}},
        {"ann", "wsFriendRemove", {{"id", bob}}},
        {"ann", "wsFriendInvate", {{"user2Id", bob}, {"username", bobName}, {"userChar2", "0"}}},
        {"ann", "wsLeaderboard", {{"leaderboardType", "0"}}},
        {"ann", "wsNewChar", {{"id", "3"}}},
        {"ann", "wsSettings", {{"nusername", "AnnRenamed"}}},
        {"ann", "wsEvent", {}},
        {"ann", "wsEventGame", {{"gameType", "2"}, {"point", "0"}}},
        {"ann", "wsEventNewGame", {{"gameType", "13"}, {"point", "0"}, {"flag", "0"}}},
        {"ann",
         "wsEventGameEnd",
         {{"gameType", "13"}, {"id", "0"}, {"score", "5"}, {"shootcount", "20"}, {"time", "60"}}},
        {"ann", "wsEventLeaderboard", {{"eventGameType", "13"}, {"win", "0"}}},
        {"ann", "wsEventSetUserFlag", {{"flag", "1"}}},
        {"ann", "wsNotification", {{"userId", std::to_string(annId)}, {"id", "0"}}},
    };
  }

  HttpReply send(const EndpointCall& call, std::optional<std::string> key = std::nullopt) {
    return postBody(call.endpoint, signedBody(call.uuid, call.endpoint, call.own, std::move(key)));
  }

  DatabaseProbe probe() { return DatabaseProbe(database.location()); }

  void expectConsistent() {
    for (const std::string& fault : probe().inconsistencies()) ADD_FAILURE() << fault;
  }

  int annId = 0;
  int bobId = 0;
  std::string bobName;
  int duelId = 0;
  int inviteId = 0;
};

}  // namespace varnok::servertest
