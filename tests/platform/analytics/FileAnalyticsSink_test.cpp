// The analytics stand-in's file: one whole JSON line per event, earlier lines kept, a full file
// set aside once, and a file that cannot be written dropping events with a single debug line.
#include "platform/analytics/FileAnalyticsSink.hpp"

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::readFile;
using platformtest::splitLines;
using platformtest::TempDir;
using platformtest::writeFile;
using testing::HasSubstr;

// The same in place and on the sink's writer thread (read once the sink has gone).
TEST(FileAnalytics, SetsAFullFileAsideOnceAndKeepsTheNewestEvents) {
  for (bool inBackground : {false, true}) {
    SCOPED_TRACE(inBackground ? "appended in the background" : "appended in place");
    TempDir dir;
    auto file = dir / FileAnalyticsSink::kFileName;
    // An older file is already there, so the first setting aside has to replace it rather than add
    // another.
    writeFile(file.string() + ".1", "{\"name\":\"oldest\"}\n");
    {
      FileAnalyticsSink sink(file, 40);
      if (inBackground) sink.appendInBackground();
      // Each line takes 18 bytes with its newline: two make 36, still under the limit of 40, and
      // the third makes 54. Files thus fill in threes, so events 6 to 8 end up in the older file
      // and event9 alone in the new one.
      for (int i = 0; i < 10; ++i) sink.sendEvent("event" + std::to_string(i), {});
    }
    auto older = splitLines(readFile(file.string() + ".1"));
    auto newest = splitLines(readFile(file));
    // The line that crosses the limit is still written whole, so the file may pass 40 by up to one
    // line; 20 leaves room for its 18 bytes.
    EXPECT_LT(readFile(file).size(), 40u + 20u);
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back(), "{\"name\":\"event9\"}");
    ASSERT_FALSE(older.empty());
    EXPECT_NE(older.front(), "{\"name\":\"oldest\"}") << "only one older file is kept";
    EXPECT_LT(older.size() + newest.size(), 10u)
        << "the oldest events went with the file before them";
    EXPECT_EQ(older.back(), "{\"name\":\"event8\"}");
  }
}

TEST(FileAnalytics, AppendsOneParseableLinePerEvent) {
  TempDir dir;
  auto file = dir / FileAnalyticsSink::kFileName;
  writeFile(file, "{\"name\":\"fromAnEarlierRun\"}\n");
  {
    FileAnalyticsSink sink(file);
    sink.sendEvent("quote\"and\\slash", {{"data", "Zo\xC3\xAB \xFF"}});
    sink.sendEvent("plain", {});
  }
  // A second sink on the same file appends to it. A parameter called name must not replace the
  // event's own, while an empty value is kept.
  FileAnalyticsSink(file).sendEvent("again", {{"name", "impostor"}, {"data", ""}});

  auto lines = splitLines(readFile(file));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "{\"name\":\"fromAnEarlierRun\"}");
  // Parsed rather than compared as text, so the check does not depend on how the quote and
  // backslash are escaped.
  auto first = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(first["name"], "quote\"and\\slash");
  EXPECT_EQ(first["data"], "Zo\xC3\xAB \xEF\xBF\xBD") << "a byte that is not UTF-8 is replaced";
  EXPECT_EQ(lines[2], R"({"name":"plain"})");
  EXPECT_EQ(lines[3], R"({"name":"again","data":""})");
}

TEST(FileAnalytics, AFileThatCannotBeWrittenLogsOnceAndKeepsGoing) {
  struct Case {
    const char* what;
    // Puts the obstacle in place and returns the path for the sink; repair removes the obstacle so
    // that the same path can be written.
    std::function<std::filesystem::path(const TempDir&)> prepare;
    std::function<void(const TempDir&)> repair;
  };
  const std::vector<Case> cases = {
      {"the file's path is a directory",
       [](const TempDir& d) {
         std::filesystem::create_directory(d / "analytics.jsonl");
         return d / "analytics.jsonl";
       },
       [](const TempDir& d) { std::filesystem::remove(d / "analytics.jsonl"); }},
      {"the data directory is a regular file",
       [](const TempDir& d) {
         writeFile(d / "data", "");
         return d / "data" / "analytics.jsonl";
       },
       [](const TempDir& d) {
         std::filesystem::remove(d / "data");
         std::filesystem::create_directory(d / "data");
       }},
      {"the data directory is not writable",
       [](const TempDir& d) {
         // Mode 0500, set next, lets the directory be read and entered but no file be created in
         // it.
         std::filesystem::create_directory(d / "data");
         ::chmod((d / "data").c_str(), 0500);
         return d / "data" / "analytics.jsonl";
       },
       [](const TempDir& d) { ::chmod((d / "data").c_str(), 0700); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    auto file = c.prepare(dir);
    // True only when the obstacle has no effect. The first case fails the last condition, the
    // second fails the first, and the third gets through only if permissions are ignored.
    if (std::filesystem::is_directory(file.parent_path()) &&
        ::access(file.parent_path().c_str(), W_OK) == 0 && !std::filesystem::is_directory(file)) {
      c.repair(dir);
      continue;  // running as root: permissions do not stop us, so there is nothing to see
    }
    FileAnalyticsSink sink(file);
    LogCapture log;
    EXPECT_NO_THROW(sink.sendEvent("eventRateShow", {}));
    EXPECT_NO_THROW(sink.sendEvent("eventRateYes", {}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("analytics: event eventRateShow dropped"));

    c.repair(dir);
    sink.sendEvent("eventRateNo", {});
    // The same sink writes again once the path is usable, and the two dropped events were not kept
    // for later.
    EXPECT_EQ(readFile(file), "{\"name\":\"eventRateNo\"}\n");
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

}  // namespace
}  // namespace varnok
