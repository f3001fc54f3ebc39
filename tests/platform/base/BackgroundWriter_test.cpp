// The writer thread: jobs in their order, a waiting replacement dropped for a newer one of the
// same file, results handed over only when asked, and nothing posted lost when it goes.
#include "platform/base/BackgroundWriter.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

namespace varnok {
namespace {

// Holds the writer inside a job until released, so that jobs can be queued behind it.
class Gate {
 public:
  BackgroundWriter::Work job() {
    return [this] {
      entered_.set_value();
      open_.get_future().wait();
      return std::string();
    };
  }
  void waitUntilEntered() { entered_.get_future().wait(); }
  void open() { open_.set_value(); }

 private:
  std::promise<void> entered_;
  std::promise<void> open_;
};

TEST(BackgroundWriter, RunsJobsInTheirOrderAndDropsAWaitingReplacementOfTheSameFile) {
  BackgroundWriter writer;
  Gate gate;
  std::vector<std::string> ran;  // written by the writer's thread only, read after finish()
  writer.post(gate.job());
  gate.waitUntilEntered();
  auto record = [&](std::string what) {
    return [&ran, what] {
      ran.push_back(what);
      return std::string();
    };
  };
  writer.post(record("prefs 1"), {}, "prefs.json");
  writer.post(record("log line"));
  writer.post(record("scores 1"), {}, "scores.json");
  writer.post(record("prefs 2"), {}, "prefs.json");
  EXPECT_EQ(writer.waiting(), 4u);  // the job in the gate and three
  gate.open();
  writer.finish();
  EXPECT_EQ(ran, (std::vector<std::string>{"log line", "scores 1", "prefs 2"}));
  EXPECT_EQ(writer.waiting(), 0u);
}

TEST(BackgroundWriter, ResultsReachTheirDoneOnlyWhenDeliveredAndInOrder) {
  BackgroundWriter writer;
  std::vector<std::string> told;
  writer.post([] { return std::string(); },
              [&](const std::string& e) { told.push_back("a:" + e); });
  writer.post([] { return std::string("disk full"); },
              [&](const std::string& e) { told.push_back("b:" + e); });
  writer.post([]() -> std::string { throw std::runtime_error("no such directory"); },
              [&](const std::string& e) { told.push_back("c:" + e); });
  writer.finish();
  EXPECT_EQ(told, (std::vector<std::string>{"a:", "b:disk full", "c:no such directory"}));
  writer.deliver();
  EXPECT_EQ(told.size(), 3u) << "a result is delivered once";
}

TEST(BackgroundWriter, GoingAwayFinishesEveryJobPostedWithoutTellingAnyone) {
  std::atomic<int> ran{0};
  bool told = false;
  {
    BackgroundWriter writer;
    for (int i = 0; i < 50; ++i)
      writer.post(
          [&] {
            ++ran;
            return std::string();
          },
          [&](const std::string&) { told = true; });
  }
  EXPECT_EQ(ran.load(), 50);
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace varnok
