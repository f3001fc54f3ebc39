// When the store saver writes: after changes rest, at most once a frame, at once on a pause and
// when asked, and whatever is left when it goes.
#include "platform/engine/StoreSaver.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/AtomicFile.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/prefs/PreferenceStore.hpp"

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

// The preference store hands its writes to the saver's writer thread: the frame does not wait,
// the file still ends with the newest bytes, and a failed write is tried again.
class SavingInTheBackground : public ::testing::Test {
 protected:
  SavingInTheBackground() : file(dir / "prefs.json"), store(file) {
    saver.watch(store);
    world.addSystem(&saver);
  }
  ~SavingInTheBackground() override { world.removeSystem(&saver); }
  nlohmann::json onDisk() const { return nlohmann::json::parse(platformtest::readFile(file)); }
  platformtest::TempDir dir;
  std::filesystem::path file;
  World world;
  PreferenceStore store;
  StoreSaver saver;
};

TEST_F(SavingInTheBackground, RestedChangesAreWrittenOnceWithTheirNewestValues) {
  const unsigned long before = atomicWritesBegun();
  for (int i = 1; i <= 5; ++i) {
    store.setInt("level", i);
    store.saveSoon();
    world.runFrame(kFrame);
  }
  runFrames(world, StoreSaver::kRestSeconds + 0.1);
  EXPECT_FALSE(store.hasUnsavedChanges());
  saver.saveAll();  // nothing left to write: waits for the write under way
  EXPECT_EQ(atomicWritesBegun() - before, 1u);
  EXPECT_EQ(onDisk(), nlohmann::json::parse(R"({"level":5})"));
}

TEST_F(SavingInTheBackground, AWriteOfItsOwnComesAfterTheOnePostedBeforeIt) {
  for (int round = 0; round < 20; ++round) {
    store.setInt("round", round);
    store.saveSoon();
    runFrames(world, StoreSaver::kRestSeconds + 1.5 * kFrame);  // posted in the last frame
    store.setInt("round", round + 1000);
    ASSERT_TRUE(store.flush());  // the script runner's own write, straight after
    ASSERT_EQ(onDisk()["round"], round + 1000) << "an older write landed after the newer one";
  }
}

TEST_F(SavingInTheBackground, AFailedWriteLeavesTheChangesUnsavedAndIsTriedAgain) {
  platformtest::LogCapture log;
  std::filesystem::path later = dir / "later";
  PreferenceStore elsewhere(later / "prefs.json");
  saver.watch(elsewhere);
  elsewhere.setInt("coins", 7);
  elsewhere.saveSoon();
  runFrames(world, StoreSaver::kRestSeconds + 0.1);
  saver.saveAll();
  world.runFrame(kFrame);
  EXPECT_TRUE(elsewhere.hasUnsavedChanges()) << "the failure came back as unsaved changes";
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
  std::filesystem::create_directories(later);
  runFrames(world, StoreSaver::kRestSeconds + 0.2);
  saver.forget(elsewhere);
  EXPECT_EQ(PreferenceStore(later / "prefs.json").getInt("coins"), 7);
}

}  // namespace
}  // namespace varnok
