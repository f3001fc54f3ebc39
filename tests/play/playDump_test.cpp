// The dump's board and flags sections read the scoreboard counters and the play flags by
// their names, in a fixed order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DumpSections.hpp"
#include "app/StateDump.hpp"
#include "platform/engine/World.hpp"
#include "play/PlayFixture.hpp"

namespace varnok::playtest {
namespace {

// Sets each scoreboard counter and one play flag by hand, captures a dump and checks it both key
// by key and as exact text.
TEST(PlayDump, BoardAndFlagsShowTheCountersAndFlagsByName) {
  resetPlayCore();
  registerDumpSections();
  scoreBoardEngine::score = 3;
  scoreBoardEngine::shootedCount = 5;
  scoreBoardEngine::maxShootCount = 5;
  scoreBoardEngine::target = 2;
  scoreBoardEngine::rank = 9;
  scoreBoardEngine::gameSceneNumber = 9;
  scoreBoardEngine::allThrow = true;
  gameEndEngine::paused = true;
  World world;
  DumpJson dump = StateDump::capture(world);
  // Resetting before the checks keeps the static counters from leaking into later tests, and it
  // means the dump must hold its own copies of the values.
  resetPlayCore();
  std::vector<std::string> keys;
  for (const auto& [key, value] : dump["board"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"score", "shootedCount", "maxShootCount", "target",
                                            "rank", "gameSceneNumber", "allThrow"}));
  // The exact text pins the order and the number format. Only paused was set, so both other flags
  // must read false.
  EXPECT_EQ(dump["board"].dump(),
            R"({"score":3,"shootedCount":5,"maxShootCount":5,"target":2,"rank":9,)"
            R"("gameSceneNumber":9,"allThrow":true})");
  EXPECT_EQ(dump["flags"].dump(), R"({"isGameOver":false,"isTimeOver":false,"paused":true})");
}

}  // namespace
}  // namespace varnok::playtest
