// Clips made one at a time: in the background in turn, or at once for a sound that comes first,
// and each handed out exactly once.
#include "platform/audio/ClipMaker.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/audio/ClipRecipes.hpp"
#include "platform/audio/WavFile.hpp"

namespace varnok {
namespace {

// A clip is made either by makeNext, in the background's order, or by take, which asks for it by
// name. It then leaves the maker by one way only: take returns it directly, while takeMade
// collects what makeNext has finished. The tests follow both ways on one thread and then let them
// race on two, where the clips must still add up and left() must reach zero.
TEST(ClipMaker, AClipAskedForBeforeItsTurnIsMadeThenAndTheBackgroundSkipsIt) {
  ClipMaker maker;
  const size_t all = synthesizedClipNames().size();
  EXPECT_EQ(maker.left(), all);
  std::optional<ClipMaker::Wav> whistle = maker.take("whistle");
  ASSERT_TRUE(whistle.has_value());
  EXPECT_EQ(*whistle, wavFile(synthesizeClip("whistle"))) << "the same bytes as made at start";
  EXPECT_FALSE(maker.take("whistle").has_value()) << "handed out twice";
  EXPECT_FALSE(maker.take("no such clip").has_value());

  std::set<std::string> made;
  while (maker.makeNext()) {
    for (auto& [name, wav] : maker.takeMade()) {
      EXPECT_FALSE(wav.empty()) << name;
      EXPECT_TRUE(made.insert(name).second) << name << " made twice";
    }
  }
  EXPECT_EQ(made.size(), all - 1);
  EXPECT_EQ(made.count("whistle"), 0u);
  EXPECT_EQ(maker.left(), 0u);
}

TEST(ClipMaker, TheMenusClickAndTheTuneComeFirst) {
  ClipMaker maker;
  ASSERT_TRUE(maker.makeNext());
  ASSERT_TRUE(maker.makeNext());
  std::set<std::string> first;
  for (auto& [name, wav] : maker.takeMade()) first.insert(name);
  EXPECT_EQ(first, (std::set<std::string>{"menu", "music"}));
}

TEST(ClipMaker, AClipTakenWhileTheBackgroundMakesItIsWaitedForNotMadeTwice) {
  ClipMaker maker;
  std::thread background([&] {
    while (maker.makeNext()) {
    }
  });
  int got = 0;
  for (const std::string& name : synthesizedClipNames())
    got += maker.take(name).has_value() ? 1 : 0;
  // Joined first, so that takeMade sees the thread's last clip. A clip counts once on whichever
  // side it came out; one handed out twice would push the sum over the number of names, a lost one
  // below it.
  background.join();
  for (auto& made : maker.takeMade()) got += made.second.empty() ? 0 : 1;
  EXPECT_EQ(got, static_cast<int>(synthesizedClipNames().size()));
  EXPECT_EQ(maker.left(), 0u);
}

}  // namespace
}  // namespace varnok
