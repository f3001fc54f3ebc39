// The debug log sink: lines reach the file whole and in order with their time, from many threads
// at once; the file is set aside once past its cap; and a log file that cannot be opened costs
// one complaint and nothing else.
#include "platform/base/DebugLog.hpp"

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

using platformtest::readFile;
using platformtest::splitLines;
using platformtest::TempDir;
using platformtest::withoutTimeStamps;

// Drives the debug log through its free functions, then reads back the files or the captured
// stderr and compares the lines with their time stamps removed. The open file and the stderr
// switch are shared by the whole process, so the fixture silences stderr before each test and
// afterwards closes the file and turns stderr on again. A test that wants stderr output redirects
// the descriptor first and then switches the output on.
class DebugLogTest : public testing::Test {
 protected:
  void SetUp() override { setDebugLogToStderr(false); }
  void TearDown() override {
    // The directory goes away with the fixture after this, so the log must have let go of its file
    // by then.
    closeDebugLogFile();
    setDebugLogToStderr(true);
  }
  TempDir dir;
};

TEST_F(DebugLogTest, AppendsLinesAndStopsAfterClose) {
  auto file = dir / "debug.log";
  // The earlier text shows that opening appends to an existing file and does not empty it.
  platformtest::writeFile(file, "from an earlier run\n");
  openDebugLogFile(file);
  debugLog("first");
  debugLog("Zo\xC3\xAB joined");
  closeDebugLogFile();
  debugLog("after close");
  std::string text = readFile(file);
  ASSERT_EQ(text.rfind("from an earlier run\n", 0), 0u);
  // The earlier line carries no stamp, so it is cut off first; stripping a stamp from it would eat
  // its own text.
  std::string added = text.substr(std::string("from an earlier run\n").size());
  EXPECT_EQ(withoutTimeStamps(added), "first\nZo\xC3\xAB joined\n");
  for (const std::string& line : splitLines(added)) {
    // 2027-01-02T03:04:05.678Z first
    ASSERT_GT(line.size(), kDebugLogStampLength) << line;
    // The positions follow the form shown above: the year fills 0 to 3, the date ends before the
    // 'T' at 10, and the milliseconds stand between the '.' at 19 and the 'Z' at 23.
    EXPECT_EQ(line[4], '-');
    EXPECT_EQ(line[10], 'T');
    EXPECT_EQ(line.substr(19, 1), ".");
    EXPECT_EQ(line.substr(23, 2), "Z ");
  }
}

TEST_F(DebugLogTest, SetsTheFileAsideOncePastItsCap) {
  auto file = dir / "debug.log";
  platformtest::writeFile(file.string() + ".1", "an older log\n");
  openDebugLogFile(file);
  setDebugLogCapForTests(200);
  std::vector<std::string> written;
  for (int i = 0; i < 12; ++i) {
    written.push_back("line " + std::to_string(i) + std::string(20, 'x'));
    debugLog(written.back());
  }
  closeDebugLogFile();
  std::vector<std::string> older = splitLines(withoutTimeStamps(readFile(file.string() + ".1")));
  std::vector<std::string> newest = splitLines(withoutTimeStamps(readFile(file)));
  // The 60 bytes allow for one line, 53 bytes at the longest here, that crosses the cap.
  EXPECT_LE(readFile(file).size(), 200u + 60u) << "a file never runs far past its cap";
  ASSERT_FALSE(older.empty());
  EXPECT_NE(older.front(), "an older log") << "only one older file is kept";
  // Nothing is lost in the last two files: the newest lines, in order, end the record.
  older.insert(older.end(), newest.begin(), newest.end());
  // Must stop the test if it fails: the iterator arithmetic below would otherwise step back past
  // the start of written.
  ASSERT_LE(older.size(), written.size());
  EXPECT_LT(older.size(), written.size()) << "the oldest lines went with the file set aside first";
  EXPECT_TRUE(
      std::equal(older.begin(), older.end(), written.end() - static_cast<long>(older.size())));
  EXPECT_EQ(older.back(), written.back());
}

TEST_F(DebugLogTest, WritesToStderrUnlessSilenced) {
  platformtest::StderrCapture capture;
  setDebugLogToStderr(true);
  debugLog("shown");
  setDebugLogToStderr(false);
  debugLog("hidden");
  // On stderr a line carries no time stamp, unlike in the file.
  EXPECT_EQ(capture.finish(), "shown\n");
}

TEST_F(DebugLogTest, LinesFromManyThreadsStayWhole) {
  auto file = dir / "debug.log";
  openDebugLogFile(file);
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        debugLog("thread " + std::to_string(t) + " line " + std::to_string(i) +
                 std::string(50, 'x'));
    });
  // Every thread has to finish before the file is closed, or its remaining lines would not reach
  // it.
  for (auto& thread : threads) thread.join();
  closeDebugLogFile();

  auto lines = splitLines(withoutTimeStamps(readFile(file)));
  // The set below cannot show duplicates, so the count is checked too: 8 threads of 200 lines give
  // 1600, and together the two checks prove that each line arrived once and unbroken.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  std::set<std::string> expected, seen(lines.begin(), lines.end());
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kLines; ++i)
      expected.insert("thread " + std::to_string(t) + " line " + std::to_string(i) +
                      std::string(50, 'x'));
  EXPECT_EQ(seen, expected);
}

TEST_F(DebugLogTest, UnopenableFileIsReportedOnceAndIgnored) {
  platformtest::StderrCapture capture;
  setDebugLogToStderr(true);
  openDebugLogFile(dir / "missing" / "debug.log");
  debugLog("still logging");
  debugLog("and again");
  auto lines = splitLines(capture.finish());
  // One complaint from the failed opening and the two messages; neither debugLog call repeats the
  // complaint.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("missing/debug.log"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "still logging");
  // Opening the log does not create the missing parent directory.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// An error line reads like any other in the log, and is also handed once to whoever checks a
// run; a run that never looks keeps only the latest hundred.
TEST_F(DebugLogTest, ErrorLinesAreLoggedAndTakenOnce) {
  // The list of errors outlives a test, so lines left by earlier ones are taken out first.
  takeErrorLines();
  auto file = dir / "debug.log";
  openDebugLogFile(file);
  debugLog("an ordinary line");
  errorLog("a sequence of Ball failed: boom");
  closeDebugLogFile();
  EXPECT_EQ(withoutTimeStamps(readFile(file)),
            "an ordinary line\na sequence of Ball failed: boom\n");
  EXPECT_EQ(takeErrorLines(), std::vector<std::string>{"a sequence of Ball failed: boom"});
  // Taking the lines also empties the list.
  EXPECT_TRUE(takeErrorLines().empty());

  for (int i = 0; i < 150; ++i) errorLog("failure " + std::to_string(i));
  auto kept = takeErrorLines();
  // Of the failures 0 to 149 the first 50 are pushed out, leaving 50 to 149 in order. The log file
  // is closed and stderr silent by now, so the list is kept independently of both.
  ASSERT_EQ(kept.size(), 100u);
  EXPECT_EQ(kept.front(), "failure 50");
  EXPECT_EQ(kept.back(), "failure 149");
}

TEST_F(DebugLogTest, OpeningAnotherFileMovesTheLog) {
  openDebugLogFile(dir / "a.log");
  debugLog("one");
  // No close comes between: opening the second file must itself end writing to the first.
  openDebugLogFile(dir / "b.log");
  debugLog("two");
  closeDebugLogFile();
  EXPECT_EQ(withoutTimeStamps(readFile(dir / "a.log")), "one\n");
  EXPECT_EQ(withoutTimeStamps(readFile(dir / "b.log")), "two\n");
}

}  // namespace
}  // namespace varnok
