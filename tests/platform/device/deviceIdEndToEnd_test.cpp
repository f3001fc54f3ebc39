// The device id as the only key to a player's online account, through the real headless game and
// a real varnok-server: an id stored in capitals or padded keeps the account, and a damaged one is
// kept beside the new id, which then stays the same from start to start.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"
#include "server/ChildServer.hpp"
#include "social/HeadlessGame.hpp"

namespace varnok {
namespace {

using platformtest::TempDir;

constexpr const char* kDeviceSalt = "device-id-end-to-end-salt";
// The first start opens the main menu, whose intro takes 3 s; the online home makes the profile,
// and later starts open the online home by themselves.
constexpr const char* kFirstStart = "wait 3.2\nclick BtnMultiplayer\nwait 0.5\ndump\n";
constexpr const char* kLaterStart = "wait 3.7\ndump\n";

class DeviceIdEndToEnd : public ::testing::Test {
 protected:
  DeviceIdEndToEnd() {
    std::ofstream(config) << "request_salt = " << kDeviceSalt
                          << "\nserver_port = 0\nmin_version = 0.1.0\n";
    platformtest::writeFile(data / "prefs.json", R"({"RATEUS":1})");
    server = std::make_unique<servertest::ChildServer>(std::vector<std::string>{
        "--config", config.string(), "--db", (serverDir / "server.db").string()});
    uri = "http://127.0.0.1:" + std::to_string(server->port()) + "/webservice52.asmx/";
  }

  // The name the server knows this data directory's player by, after one start of the game.
  std::string accountAfter(const std::string& script) {
    headless::GameRun run = headless::play(data, uri, kDeviceSalt, script);
    EXPECT_EQ(run.status, 0) << run.errors;
    if (run.dumps.empty()) return "<no dump>";
    return run.dumps.back()["profile"]["username"].get<std::string>();
  }

  std::filesystem::path idFile() const { return data / "device-id"; }

  std::vector<std::filesystem::path> keptBeside() const {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
      if (entry.path().filename().string().rfind("device-id.damaged-", 0) == 0)
        kept.push_back(entry.path());
    return kept;
  }

  TempDir serverDir, data;
  std::filesystem::path config = serverDir / "server.conf";
  std::unique_ptr<servertest::ChildServer> server;
  std::string uri;
};

TEST_F(DeviceIdEndToEnd, AnIdInCapitalsOrPaddedIsTheSameAccount) {
  const std::string first = accountAfter(kFirstStart);
  ASSERT_FALSE(first.empty());
  std::string id = platformtest::readFile(idFile());
  ASSERT_EQ(id.size(), 32u) << id;

  std::string capitals = id;
  std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  for (const std::string& stored : {capitals, "  " + id + "\n", capitals + "\r\n"}) {
    SCOPED_TRACE(stored);
    platformtest::writeFile(idFile(), stored);
    EXPECT_EQ(accountAfter(kLaterStart), first);
    EXPECT_TRUE(keptBeside().empty()) << "the same id is not damaged";
  }
}

TEST_F(DeviceIdEndToEnd, ADamagedIdIsKeptBesideTheNewOneWhichThenStays) {
  const std::string first = accountAfter(kFirstStart);
  std::filesystem::remove(idFile());
  std::filesystem::create_directory(idFile());
  platformtest::writeFile(idFile() / "note.txt", "kept");

  const std::string second = accountAfter(kLaterStart);
  EXPECT_NE(second, first) << "a new id is a new account";
  auto kept = keptBeside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(platformtest::readFile(kept[0] / "note.txt"), "kept");
  EXPECT_EQ(platformtest::readFile(idFile()).size(), 32u);

  EXPECT_EQ(accountAfter(kLaterStart), second) << "the new id stays";
  EXPECT_EQ(keptBeside().size(), 1u);
}

}  // namespace
}  // namespace varnok
