// Sequences of requests from a few devices to the server's request pipeline, on a fresh SQLite
// database each run. The input picks the endpoints, the devices, the fields (well-formed numbers
// and names or arbitrary text), the version, whether the signature is right, and how far the
// clock moves between requests, so that the handlers are reached and not only the frame checks.
// Beyond not crashing: no request fails inside the server (500 or 503), every reply is the
// envelope the game's own record for that endpoint reads, a wrong signature is always refused,
// and the database passes SQLite's integrity and foreign key checks at the end.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.hpp"
#include "ScratchFolder.hpp"
#include "ServerLog.hpp"
#include "duels/GameEndModel.hpp"
#include "duels/MainModel.hpp"
#include "duels/MyGamesModel.hpp"
#include "events/EventLeaderboardModel.hpp"
#include "events/EventModel.hpp"
#include "frame/Dispatcher.hpp"
#include "notifications/NotificationModel.hpp"
#include "online/WSModels.hpp"
#include "platform/net/FormEncoding.hpp"
#include "platform/net/RequestSignature.hpp"
#include "settings/ServerSettings.hpp"
#include "settings/SettingsFile.hpp"
#include "social/FriendsModel.hpp"
#include "social/LeaderboardModel.hpp"
#include "storage/SqliteStorage.hpp"

namespace {

using namespace varnok;
using namespace varnok::server;

constexpr std::int64_t kMonday = 1736121600;  // 2025-01-06, the day the shipped events start
constexpr int kMaxRequests = 12;

// Every field name an endpoint reads beside the common ones.
constexpr const char* kOwnFields[] = {"id",         "gameType", "username",      "user2Id",
                                      "nusername",  "flag",     "score",         "point",
                                      "shootcount", "time",     "win",           "userChar2",
                                      "userId",     "answer",   "eventGameType", "leaderboardType"};
constexpr const char* kDevices[] = {"device-a", "device-b", "device-c"};
constexpr const char* kVersions[] = {"1.2.0", "9.9.9", "0.1", ""};

// The server's settings as shipped (salt, events, minimum version), with the database elsewhere.
const ServerSettings& shippedSettings() {
  static const ServerSettings settings = [] {
    ServerSettings s =
        readServerSettings(SettingsFile::read(VARNOK_SOURCE_DIR "/config/varnok.conf"));
    s.threads = 1;
    s.syncEveryCommit = false;
    return s;
  }();
  return settings;
}

// Whether the game's record for this endpoint reads the reply, as the screen that posted it would.
bool clientReads(std::string_view endpoint, std::string_view body) {
  if (endpoint == "wsMain") return BaseMainModel::CreateFromJSON(body).has_value();
  if (endpoint == "wsMyGames") return BaseMyGamesModel::CreateFromJSON(body).has_value();
  if (endpoint == "wsGameEnd") return BaseGameEndModel::CreateFromJSON(body).has_value();
  if (endpoint == "wsFriendlist" || endpoint == "wsFriendSearch")
    return BaseFriendsModel::CreateFromJSON(body).has_value();
  if (endpoint == "wsLeaderboard") return BaseLeaderboardModel::CreateFromJSON(body).has_value();
  if (endpoint == "wsEvent") return BaseEventModel::CreateFromJSON(body).has_value();
  if (endpoint == "wsEventLeaderboard")
    return BaseEventLeaderboardModel::CreateFromJSON(body).has_value();
  if (endpoint == "wsNotification") return BaseNotificationModel::CreateFromJSON(body).has_value();
  return BaseSuccessModel::CreateFromJSON(body).has_value();
}

std::string fieldValue(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return std::to_string(in.ConsumeIntegralInRange(-2, 40));
    case 1: return std::to_string(in.ConsumeIntegral<std::int32_t>());
    case 2: return std::string("player") + static_cast<char>('a' + in.ConsumeIntegralInRange(0, 3));
    default: return in.ConsumeRandomLengthString(300);
  }
}

struct Posted {
  std::string endpoint;
  std::string body;
  std::optional<bool> signedRight = true;  // unknown for a raw body
};

Posted nextRequest(FuzzedDataProvider& in, const ServerSettings& settings) {
  const std::vector<Endpoint>& table = endpointTable();
  Posted p;
  std::size_t pick = in.ConsumeIntegralInRange<std::size_t>(0, table.size());
  p.endpoint =
      pick < table.size() ? std::string(table[pick].name) : in.ConsumeRandomLengthString(40);
  if (in.ConsumeIntegralInRange(0, 15) == 0) {  // now and then a raw body, past the form builder
    p.body = in.ConsumeRandomLengthString(600);
    p.signedRight.reset();
    return p;
  }
  std::string uuid = in.ConsumeBool() ? kDevices[in.ConsumeIntegralInRange(0, 2)]
                                      : in.ConsumeRandomLengthString(140);
  FormFields own;
  for (const char* name : kOwnFields)
    if (in.ConsumeIntegralInRange(0, 3) == 0) own.emplace_back(name, fieldValue(in));
  std::string signedValue;
  if (pick < table.size())
    for (std::string_view name : table[pick].signedFields)
      for (const auto& [n, v] : own)
        if (n == name) signedValue += v;
  std::string key = requestKey(uuid, settings.requestSalt, signedValue, p.endpoint);
  if (in.ConsumeIntegralInRange(0, 7) == 0) {
    std::string forged = in.ConsumeRandomLengthString(40);
    p.signedRight = forged == key;
    key = forged;
  }
  FormFields fields{{"uuid", uuid},
                    {"mobile", "AND"},
                    {"lang", "English"},
                    {"country", "GB"},
                    {"version", kVersions[in.ConsumeIntegralInRange(0, 3)]},
                    {"key", key}};
  fields.insert(fields.end(), own.begin(), own.end());
  p.body = encodeForm(fields);
  return p;
}

void checkReply(const Posted& p, const Reply& reply) {
  bool known = findEndpoint(p.endpoint) != nullptr;
  FUZZ_CHECK(reply.status == (known ? 200 : 404), "a request failed inside the server");
  nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
  FUZZ_CHECK(
      body.is_object() && body.size() == 2 && body.contains("data") && body.contains("error"),
      "a reply is not the {data, error} envelope");
  if (!known) return;
  FUZZ_CHECK(clientReads(p.endpoint, reply.body), "the game cannot read the server's reply");
  bool refused = body["error"].contains("message");
  if (p.signedRight == false) FUZZ_CHECK(refused, "a request with a wrong signature was served");
}

std::string scalar(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  std::string out = "(failed)";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
    int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    } else if (step == SQLITE_DONE) {
      out = "";
    }
  }
  sqlite3_finalize(statement);
  return out;
}

void checkDatabase(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  FUZZ_CHECK(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK,
             "the database cannot be opened");
  FUZZ_CHECK(scalar(db, "PRAGMA integrity_check") == "ok",
             "the database fails its integrity check");
  FUZZ_CHECK(scalar(db, "PRAGMA foreign_key_check").empty(),
             "the database holds a dangling reference");
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setServerLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // In memory where there is /dev/shm: the database is made afresh for every input.
  static const std::filesystem::path dir =
      fuzz::scratchFolder("requests", std::filesystem::exists("/dev/shm") ? "/dev/shm" : "");
  const ServerSettings& settings = shippedSettings();
  std::filesystem::path file = dir / "server.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);

  FuzzedDataProvider in(data, size);
  std::int64_t now = kMonday + in.ConsumeIntegralInRange<std::int64_t>(0, 40 * 86400);
  {
    SqliteStorage storage(SqliteOptions{file, 1, false});
    Dispatcher dispatcher(
        settings, storage, [&now] { return now; }, 7);
    for (int i = 0; i < kMaxRequests && in.remaining_bytes() > 0; ++i) {
      Posted p = nextRequest(in, settings);
      checkReply(p, dispatcher.handle(p.endpoint, p.body));
      now += in.ConsumeIntegralInRange<std::int64_t>(0, 3) == 0
                 ? in.ConsumeIntegralInRange<std::int64_t>(0, 3 * 86400)
                 : 1;
    }
  }
  checkDatabase(file);
  return 0;
}
