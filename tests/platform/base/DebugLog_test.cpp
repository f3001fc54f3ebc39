// The debug log sink: lines reach the file whole and in order, from many threads at once, and a
// log file that cannot be opened costs one complaint and nothing else.
#include "platform/base/DebugLog.hpp"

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

// Drives the log through its free functions and compares the bytes that reach a file or stderr.
// The open file, the stderr switch and the kept error lines belong to the process and outlast a
// test, so the fixture silences stderr beforehand and closes the file and restores stderr
// afterwards. Tests close the log before reading the file back.
class DebugLogTest : public testing::Test {
protected:
    void SetUp() override { setDebugLogToStderr(false); }
    void TearDown() override {
        closeDebugLogFile();
        setDebugLogToStderr(true);
    }
    TempDir dir;
};

TEST_F(DebugLogTest, AppendsLinesAndStopsAfterClose) {
    auto file = dir / "debug.log";
    // Text already in the file must survive, which shows that opening appends and does not
    // truncate.
    platformtest::writeFile(file, "from an earlier run\n");
    openDebugLogFile(file);
    debugLog("first");
    debugLog("Zo\xC3\xAB joined");
    closeDebugLogFile();
    // With the file closed and stderr silenced, this line has nowhere to go and must not turn up
    // in the file.
    debugLog("after close");
    EXPECT_EQ(readFile(file), "from an earlier run\nfirst\nZo\xC3\xAB joined\n");
}

TEST_F(DebugLogTest, WritesToStderrUnlessSilenced) {
    platformtest::StderrCapture capture;
    setDebugLogToStderr(true);
    debugLog("shown");
    setDebugLogToStderr(false);
    debugLog("hidden");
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
                debugLog("thread " + std::to_string(t) + " line " + std::to_string(i) + std::string(50, 'x'));
        });
    // All writers must be done before the log is closed, or their late lines would miss the file.
    for (auto& thread : threads) thread.join();
    closeDebugLogFile();

    auto lines = splitLines(readFile(file));
    // The sets below merge duplicates, so the count of 8 * 200 = 1600 is what catches a line
    // written twice.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // Compared as sets because the order between threads is not fixed. Two lines mixed together
    // would appear as an entry that is not expected.
    std::set<std::string> expected, seen(lines.begin(), lines.end());
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLines; ++i)
            expected.insert("thread " + std::to_string(t) + " line " + std::to_string(i) + std::string(50, 'x'));
    EXPECT_EQ(seen, expected);
}

TEST_F(DebugLogTest, UnopenableFileIsReportedOnceAndIgnored) {
    platformtest::StderrCapture capture;
    setDebugLogToStderr(true);
    openDebugLogFile(dir / "missing" / "debug.log");
    debugLog("still logging");
    debugLog("and again");
    auto lines = splitLines(capture.finish());
    // One complaint from opening plus the two logged lines; a retry on each write would add more.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("missing/debug.log"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "still logging");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// An error line reads like any other in the log, and is also handed once to whoever checks a
// run; a run that never looks keeps only the latest hundred.
TEST_F(DebugLogTest, ErrorLinesAreLoggedAndTakenOnce) {
    // Discards errors left by earlier tests in the same process, which would spoil the exact
    // comparison below.
    takeErrorLines();
    auto file = dir / "debug.log";
    openDebugLogFile(file);
    debugLog("an ordinary line");
    errorLog("a sequence of Ball failed: boom");
    closeDebugLogFile();
    EXPECT_EQ(readFile(file), "an ordinary line\na sequence of Ball failed: boom\n");
    EXPECT_EQ(takeErrorLines(), std::vector<std::string>{"a sequence of Ball failed: boom"});
    EXPECT_TRUE(takeErrorLines().empty());

    // Of 150 lines the oldest 50, numbers 0 to 49, are dropped, so the kept hundred runs from 50
    // to 149.
    for (int i = 0; i < 150; ++i) errorLog("failure " + std::to_string(i));
    auto kept = takeErrorLines();
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.front(), "failure 50");
    EXPECT_EQ(kept.back(), "failure 149");
}

TEST_F(DebugLogTest, OpeningAnotherFileMovesTheLog) {
    openDebugLogFile(dir / "a.log");
    debugLog("one");
    // The first file is not closed by hand; opening the second must end it, so "two" may reach
    // only b.log.
    openDebugLogFile(dir / "b.log");
    debugLog("two");
    closeDebugLogFile();
    EXPECT_EQ(readFile(dir / "a.log"), "one\n");
    EXPECT_EQ(readFile(dir / "b.log"), "two\n");
}

}  // namespace
}  // namespace varnok
