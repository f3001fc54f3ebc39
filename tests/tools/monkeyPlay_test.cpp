// Monkey play on every scene: two minutes of game time each of random taps, drags, throws and
// typing through varnok-monkey, with no crash, no sanitizer report and no engine error line.
// The online scenes play once against a real varnok-server (which must come through it without
// a failure of its own) and once with no server at all.
// A failure names the scene, the seed and the step, and the command that replays it.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/MonkeyProcesses.hpp"

namespace varnok {
namespace {

using monkeytest::LoggedServer;
using monkeytest::MonkeyRun;
using monkeytest::runMonkey;

constexpr const char* kMonkeySalt = "monkey-salt";
constexpr const char* kSeed = "1";
// Nothing listens on port 1: every request is refused at once.
constexpr const char* kNoServer = "http://127.0.0.1:1/webservice52.asmx/";

struct SceneGroup {
  const char* name;
  std::vector<int> scenes;
  bool withServer;
};

std::vector<int> range(int first, int last) {
  std::vector<int> out;
  for (int s = first; s <= last; ++s) out.push_back(s);
  return out;
}

void PrintTo(const SceneGroup& group, std::ostream* os) { *os << group.name; }

class MonkeyPlay : public ::testing::TestWithParam<SceneGroup> {};

TEST_P(MonkeyPlay, EveryScenePlaysTwoMinutesCleanly) {
  const SceneGroup& group = GetParam();
  std::optional<LoggedServer> server;
  if (group.withServer) server.emplace(kMonkeySalt);
  for (int scene : group.scenes) {
    MonkeyRun run =
        runMonkey({"--scene", std::to_string(scene), "--seed", kSeed, "--service-uri",
                   server ? server->uri() : kNoServer},
                  {"LC_ALL=en_US.UTF-8", std::string("VARNOK_REQUEST_SALT=") + kMonkeySalt});
    EXPECT_EQ(run.status, 0) << "scene " << scene << ":\n" << run.output << run.errors;
    EXPECT_NE(run.output.find("monkey: scene " + std::to_string(scene) + " seed " + kSeed + ": "),
              std::string::npos)
        << run.output << run.errors;
    EXPECT_EQ(run.errors.find("runtime error:"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
  }
  if (server) {
    std::string log = platformtest::readFile(server->log());
    EXPECT_TRUE(server->running()) << log;
    // Refusals are the server's answer to bad input; a failure inside an endpoint is a fault.
    EXPECT_EQ(log.find(" failed in "), std::string::npos) << log;
    EXPECT_EQ(log.find("runtime error:"), std::string::npos) << log;
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
  }
}

// Groups of about ten scenes, so that ctest spreads them over the cores.
INSTANTIATE_TEST_SUITE_P(
    Scenes, MonkeyPlay,
    ::testing::Values(SceneGroup{"Scenes0To9", range(0, 9), false},
                      SceneGroup{"Scenes10To19", range(10, 19), false},
                      SceneGroup{"Scenes20To29", range(20, 29), false},
                      SceneGroup{"Scenes30To39", range(30, 39), false},
                      SceneGroup{"Scenes40To49", range(40, 49), false},
                      SceneGroup{"Scenes50To59", range(50, 59), false},
                      SceneGroup{"Scenes60To69", range(60, 69), false},
                      SceneGroup{"Scenes70To79", range(70, 79), false},
                      SceneGroup{"Scenes80To89", range(80, 89), false},
                      SceneGroup{"Scenes90To98", range(90, 98), false},
                      SceneGroup{"OnlineScenesWithServer", {1, 33, 34, 35, 36, 97, 98}, true}),
    [](const ::testing::TestParamInfo<SceneGroup>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnok
