// A game server for one test: a fresh database (SQLite or PostgreSQL, see TestDatabase.hpp), a
// clock the test moves by hand, the server on a free loopback port, and devices that post signed
// forms to it over HTTP.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerLog.hpp"
#include "frame/Dispatcher.hpp"
#include "http/GameServer.hpp"
#include "platform/net/FormEncoding.hpp"
#include "platform/net/RequestSignature.hpp"
#include "storage/OpenStorage.hpp"
#include "TestDatabase.hpp"

namespace varnok::servertest {

using nlohmann::json;
using namespace varnok::server;

// Monday 2025-01-06 00:00:00 UTC: the tests' "now" until they move it.
constexpr std::int64_t kMonday = 1736121600;
constexpr const char* kSalt = "t3st-sa1";

// The fields each endpoint signs, written out here from the protocol rather than taken from the
// server's own table, so that a wrong entry there shows up as a refused request.
inline const std::map<std::string, std::vector<std::string>>& signedFields() {
  static const std::map<std::string, std::vector<std::string>> fields = {
      {"wsMain", {}},
      {"wsNewGame", {"gameType"}},
      {"wsGameInvite", {"username"}},
      {"wsMyGames", {}},
      {"wsGameStart", {"id"}},
      {"wsGameInviteAnswer", {"id"}},
      {"wsGameEnd", {"id"}},
      {"wsFriendlist", {}},
      {"wsFriendSearch", {"username"}},
      {"wsFriendAdd", {"user2Id"}},
      {"wsFriendRemove", {"id"}},
      {"wsFriendInvate", {"user2Id"}},
      {"wsLeaderboard", {}},
      {"wsNewChar", {"id"}},
      {"wsSettings", {"nusername"}},
      {"wsEvent", {}},
      {"wsEventGame", {"gameType"}},
      {"wsEventNewGame", {"gameType", "flag"}},
      {"wsEventGameEnd", {"id", "score"}},
      {"wsEventLeaderboard", {"eventGameType"}},
      {"wsEventSetUserFlag", {"flag"}},
      {"wsNotification", {"userId", "id"}},
  };
  return fields;
}

struct HttpReply {
  int status = 0;
  json body;
  bool isError() const { return body.contains("error") && body["error"].contains("message"); }
  std::string errCode() const {
    return isError() ? body["error"]["errCode"].get<std::string>() : "";
  }
  const json& data() const { return body["data"]; }
};

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() {
    setServerLogSink([this](std::string_view line) {
      std::lock_guard lock(logMutex);
      logLines.emplace_back(line);
    });
  }
  ~ServerTest() override {
    stopServer();
    setServerLogSink(nullptr);
  }

  void SetUp() override { startServer(); }

  // Settings a test may change before startServer() (tests that need events restart with them).
  ServerSettings settings = [] {
    ServerSettings s;
    s.requestSalt = kSalt;
    s.minVersion = "1.2.0";
    s.notificationRepeatTime = 30;
    s.threads = 4;
    s.syncEveryCommit = false;
    return s;
  }();

  void startServer() {
    stopServer();
    settings.database = database.location();
    storage = openStorage(settings);
    dispatcher = std::make_unique<Dispatcher>(
        settings, *storage, [this] { return now.load(); }, 42);
    server = std::make_unique<GameServer>(*dispatcher, settings.threads);
    port = server->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    server->start();
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
  }

  void stopServer() {
    client.reset();
    if (server) server->stop();
    server.reset();
    dispatcher.reset();
    storage.reset();
  }

  // Posts a raw body to an endpoint.
  HttpReply postBody(const std::string& endpoint, const std::string& body) {
    auto res = client->Post(("/webservice52.asmx/" + endpoint).c_str(), body,
                            "application/x-www-form-urlencoded");
    if (!res) {
      ADD_FAILURE() << "no reply from " << endpoint;
      return {};
    }
    HttpReply reply{res->status, json::parse(res->body, nullptr, false)};
    return reply;
  }

  // Posts a request of the device as the game does: common fields, the signature over the
  // endpoint's signed fields, then the endpoint's own fields.
  HttpReply post(const std::string& uuid, const std::string& endpoint, const FormFields& own = {},
                 const std::string& version = "1.2.0") {
    std::string value;
    for (const std::string& name : signedFields().at(endpoint))
      for (const auto& [n, v] : own)
        if (n == name) value += v;
    FormFields fields{{"uuid", uuid},       {"mobile", "AND"},
                      {"lang", "English"},  {"country", "GB"},
                      {"version", version}, {"key", requestKey(uuid, kSalt, value, endpoint)}};
    fields.insert(fields.end(), own.begin(), own.end());
    return postBody(endpoint, encodeForm(fields));
  }

  // The data of a successful reply; a test fails when the reply is an error, or when a write
  // endpoint's data is not exactly the success model {result, message}.
  json ok(const std::string& uuid, const std::string& endpoint, const FormFields& own = {}) {
    HttpReply reply = post(uuid, endpoint, own);
    EXPECT_EQ(reply.status, 200) << endpoint;
    EXPECT_FALSE(reply.isError()) << endpoint << ": " << reply.body.dump();
    if (successModelEndpoints().count(endpoint)) {
      const json& d = reply.data();
      EXPECT_TRUE(d.size() == 2 && d["result"].is_number_integer() && d["message"].is_string())
          << endpoint << ": " << d.dump();
    }
    return reply.data();
  }

  static const std::set<std::string>& successModelEndpoints() {
    static const std::set<std::string> names = {
        "wsNewGame",         "wsGameInvite",   "wsGameStart",    "wsGameInviteAnswer",
        "wsFriendAdd",       "wsFriendRemove", "wsFriendInvate", "wsNewChar",
        "wsSettings",        "wsEventGame",    "wsEventNewGame", "wsEventGameEnd",
        "wsEventSetUserFlag"};
    return names;
  }

  // The error model of a reply that must be an error.
  json refusedWith(const std::string& uuid, const std::string& endpoint,
                   const FormFields& own = {}) {
    HttpReply reply = post(uuid, endpoint, own);
    EXPECT_EQ(reply.status, 200) << endpoint;
    EXPECT_TRUE(reply.isError()) << endpoint << ": " << reply.body.dump();
    return reply.body["error"];
  }

  json profile(const std::string& uuid) { return ok(uuid, "wsMain"); }
  int userId(const std::string& uuid) { return profile(uuid)["id"].get<int>(); }

  TempDir dir;
  TestDatabase database;
  std::atomic<std::int64_t> now{kMonday};
  std::unique_ptr<Storage> storage;
  std::unique_ptr<Dispatcher> dispatcher;
  std::unique_ptr<GameServer> server;
  std::unique_ptr<httplib::Client> client;
  int port = 0;

  std::string logText() {
    std::lock_guard lock(logMutex);
    std::string text;
    for (const std::string& line : logLines) text += line + "\n";
    return text;
  }

 private:
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

inline FormFields fields(std::initializer_list<std::pair<std::string, std::string>> list) {
  return FormFields(list.begin(), list.end());
}

}  // namespace varnok::servertest
