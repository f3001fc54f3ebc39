// When the store saver writes: after changes rest, at most once a frame, at once on a pause and
// when asked, and whatever is left when it goes.
#include "platform/engine/StoreSaver.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnok {
namespace {

// A store that counts its writes and can be told to fail them.
class CountingStore : public SavedStore {
 public:
  void change() {
    ++changes_;
    unsaved_ = true;
  }
  void changeSoon() {
    change();
    if (!savedBySaver()) saveChanges();
  }
  uint64_t changeCount() const override { return changes_; }
  bool hasUnsavedChanges() const override { return unsaved_; }
  bool saveChanges() override {
    if (!unsaved_) return true;
    ++writes;
    if (failWrites) return false;
    unsaved_ = false;
    return true;
  }
  int writes = 0;
  bool failWrites = false;

 private:
  uint64_t changes_ = 0;
  bool unsaved_ = false;
};

constexpr double kFrame = 1.0 / 60;

void runFrames(World& world, double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += kFrame) world.runFrame(kFrame);
}

class Saving : public ::testing::Test {
 protected:
  Saving() {
    saver.watch(store);
    world.addSystem(&saver);
  }
  ~Saving() override { world.removeSystem(&saver); }
  World world;
  CountingStore store;
  StoreSaver saver;
};

TEST_F(Saving, ABurstOfChangesIsOneWriteOnceItRests) {
  for (int i = 0; i < 30; ++i) {
    store.changeSoon();  // a change on each of 30 frames, as the end of a game makes them
    world.runFrame(kFrame);
  }
  EXPECT_EQ(store.writes, 0);
  runFrames(world, StoreSaver::kRestSeconds - 0.1);
  EXPECT_EQ(store.writes, 0) << "written before the changes rested";
  runFrames(world, 0.2);
  EXPECT_EQ(store.writes, 1);
  runFrames(world, 5);
  EXPECT_EQ(store.writes, 1) << "written again without a change";
}

TEST_F(Saving, AStoreThatNeverRestsIsWrittenAfterTheLongestWait) {
  double elapsed = 0;
  while (store.writes == 0 && elapsed < 2 * StoreSaver::kLongestWaitSeconds) {
    store.changeSoon();
    world.runFrame(kFrame);
    elapsed += kFrame;
  }
  EXPECT_EQ(store.writes, 1);
  EXPECT_NEAR(elapsed, StoreSaver::kLongestWaitSeconds, 2 * kFrame);
}

TEST_F(Saving, APauseOrAnAskWritesAtOnceAndOnlyWhatChanged) {
  store.changeSoon();
  world.runFrame(kFrame);
  world.setTimeScale(0);  // the game's pause
  world.runFrame(kFrame);
  EXPECT_EQ(store.writes, 1);
  runFrames(world, 1);
  EXPECT_EQ(store.writes, 1) << "a pause that goes on is not a new moment";
  saver.saveAll();
  EXPECT_EQ(store.writes, 1);
  store.changeSoon();
  saver.saveAll();
  EXPECT_EQ(store.writes, 2);
}

TEST_F(Saving, AFailedWriteIsTriedAgainAfterARestNotEveryFrame) {
  store.failWrites = true;
  store.changeSoon();
  runFrames(world, StoreSaver::kRestSeconds + 0.5);
  EXPECT_EQ(store.writes, 1);
  store.failWrites = false;
  runFrames(world, StoreSaver::kRestSeconds + 0.1);
  EXPECT_EQ(store.writes, 2);
  EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST(StoreSaverLifetime, WhatIsLeftIsWrittenWhenTheSaverGoesAndTheStoreSavesItselfAfter) {
  CountingStore store;
  {
    StoreSaver saver;
    saver.watch(store);
    store.changeSoon();
    EXPECT_EQ(store.writes, 0);
  }
  EXPECT_EQ(store.writes, 1);
  store.changeSoon();
  EXPECT_EQ(store.writes, 2) << "without a saver a change is written at once";
}

}  // namespace
}  // namespace varnok
