// The shared replace-by-rename writer: whole contents, no temporary left on success or failure,
// and tidying of leftovers that respects a writer still at work.
#include "platform/base/AtomicFile.hpp"

#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

using platformtest::readFile;
using platformtest::TempDir;

TEST(AtomicFile, WritesAndReplacesLeavingOnlyTheTarget) {
  TempDir dir;
  auto target = dir / "prefs.json";
  std::string error;
  ASSERT_TRUE(writeFileAtomically(target, "first, and longer than the second", &error)) << error;
  ASSERT_TRUE(writeFileAtomically(target, std::string("se\0cond", 7), &error)) << error;
  EXPECT_EQ(readFile(target), std::string("se\0cond", 7));
  ASSERT_TRUE(writeFileAtomically(target, ""));
  EXPECT_EQ(readFile(target), "");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFile, FailureLeavesTargetAndNoTemporary) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir / "missing" / "prefs.json", "x", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;

  // The rename cannot replace a non-empty directory: the temporary must not stay behind.
  std::filesystem::create_directories(dir / "taken" / "inside");
  EXPECT_FALSE(writeFileAtomically(dir / "taken", "x", &error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"taken"});
}

TEST(AtomicFile, RemovesOnlyTemporariesOfDeadWriters) {
  TempDir dir;
  auto target = dir / "prefs.json";
  platformtest::writeFile(target, "{}");
  // Pid 1 always runs; no pid is this large.
  const std::vector<std::string> stale = {"prefs.json.tmp-999999999-0", "prefs.json.tmp-junk"};
  const std::vector<std::string> kept = {"prefs.json.tmp-1-0",
                                         "prefs.json.damaged-20240101T000000Z",
                                         "other.json.tmp-999999999-0", "prefs.json.tmp-"};
  for (const auto& name : stale) platformtest::writeFile(dir / name, "partial");
  for (const auto& name : kept) platformtest::writeFile(dir / name, "keep");
  removeStaleTemporaries(target);
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_EQ(readFile(target), "{}");
}

}  // namespace
}  // namespace varnok
