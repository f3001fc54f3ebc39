// The preference store: values survive a reload, damaged files are kept aside instead of lost, and
// a writer killed at any instant leaves a whole store behind.
#include "platform/prefs/PreferenceStore.hpp"

#include <chrono>
#include <climits>
#include <cstdio>
#include <random>
#include <set>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::readFile;
using platformtest::TempDir;
using testing::StartsWith;

std::vector<std::string> filesStartingWith(const TempDir& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& name : dir.names())
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  return out;
}

TEST(Prefs, RoundTripOfIntsAndTexts) {
  TempDir dir;
  auto file = dir / "prefs.json";
  {
    PreferenceStore store(file);
    store.setInt("cup", 3);
    store.setInt("min", INT_MIN);
    store.setInt("max", INT_MAX);
    store.setString("name", "Zo\xC3\xAB");
    store.setString("greek", "\xCE\x9D\xCE\xAF\xCE\xBA\xCE\xB7");
    store.setString("empty", "");
    store.setString("quoted", "say \"hi\"\n\\");
    store.setInt("gone", 1);
    store.deleteKey("gone");
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.getInt("cup"), 3);
  EXPECT_EQ(store.getInt("min"), INT_MIN);
  EXPECT_EQ(store.getInt("max"), INT_MAX);
  EXPECT_EQ(store.getString("name"), "Zo\xC3\xAB");
  EXPECT_EQ(store.getString("greek"), "\xCE\x9D\xCE\xAF\xCE\xBA\xCE\xB7");
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_EQ(store.getString("empty", "fallback"), "");
  EXPECT_EQ(store.getString("quoted"), "say \"hi\"\n\\");
  EXPECT_FALSE(store.hasKey("gone"));
  // The file is exactly the flat object, UTF-8 unescaped, keys sorted.
  EXPECT_EQ(readFile(file), store.toJson().dump());
  EXPECT_THAT(readFile(file), StartsWith(R"({"cup":3,"empty":"","greek":")"));
  EXPECT_NE(readFile(file).find("\"Zo\xC3\xAB\""), std::string::npos);
}

TEST(Prefs, FallbacksForAbsentAndWrongKindKeys) {
  TempDir dir;
  PreferenceStore store(dir / "prefs.json");
  store.setInt("level", 7);
  store.setString("name", "Bob");
  EXPECT_EQ(store.getInt("absent"), 0);
  EXPECT_EQ(store.getInt("absent", -5), -5);
  EXPECT_EQ(store.getString("absent"), "");
  EXPECT_EQ(store.getString("absent", "x"), "x");
  EXPECT_EQ(store.getInt("name", 9), 9);
  EXPECT_EQ(store.getString("level", "y"), "y");
  // Setting the other kind replaces the value.
  store.setString("level", "seven");
  EXPECT_EQ(store.getInt("level", -1), -1);
  EXPECT_EQ(store.getString("level"), "seven");
  EXPECT_EQ(store.toJson(), nlohmann::json::parse(R"({"level":"seven","name":"Bob"})"));
}

TEST(Prefs, DeleteAllAndFlushOnlyWhenChanged) {
  TempDir dir;
  auto file = dir / "prefs.json";
  PreferenceStore store(file);
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing to write yet";
  store.setInt("a", 1);
  ASSERT_TRUE(store.flush());

  // An unchanged store, or one set to the values it already holds, does not write again.
  platformtest::writeFile(file, "marker");
  store.setInt("a", 1);
  store.deleteKey("absent");
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(readFile(file), "marker");

  store.deleteAll();
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(readFile(file), "{}");
  EXPECT_TRUE(PreferenceStore(file).toJson().empty());
}

TEST(Prefs, InvalidUtf8IsStoredRepaired) {
  TempDir dir;
  auto file = dir / "prefs.json";
  PreferenceStore store(file);
  store.setString("name", "Zo\xFF");
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.getString("name"), "Zo\xEF\xBF\xBD");
  EXPECT_EQ(PreferenceStore(file).getString("name"), "Zo\xEF\xBF\xBD");
}

TEST(Prefs, FailedFlushReportsKeepsChangesAndRetries) {
  LogCapture log;
  TempDir dir;
  auto file = dir / "later" / "prefs.json";
  PreferenceStore store(file);
  store.setInt("a", 1);
  EXPECT_FALSE(store.flush());
  store.setInt("b", 2);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(log.lines().size(), 1u) << "the same failure is logged once: " << log.text();

  std::filesystem::create_directories(dir / "later");
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(PreferenceStore(file).toJson(), nlohmann::json::parse(R"({"a":1,"b":2})"));
}

TEST(Prefs, DamagedFilesAreSetAsideWholeAndReadAsEmpty) {
  struct Case {
    const char* label;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"garbage bytes", std::string("\x00\xFF\x13garbage\x80", 11)},
      {"JSON array", R"([1,2,3])"},
      {"JSON string", R"("cup")"},
      {"truncated JSON", R"({"cup":3,"name":"Zo)"},
      {"trailing junk", R"({"cup":3} {"cup":4})"},
      {"invalid UTF-8 in text", "{\"name\":\"Zo\xFF\"}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    auto file = dir / "prefs.json";
    platformtest::writeFile(file, c.bytes);
    LogCapture log;
    PreferenceStore store(file);

    EXPECT_TRUE(store.toJson().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    auto aside = filesStartingWith(dir, "prefs.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(dir / aside[0]), c.bytes);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(aside[0]), std::string::npos) << lines[0];

    // The fresh store saves normally and leaves the damaged one alone.
    store.setInt("cup", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(dir / aside[0]), c.bytes);
  }
}

// One unusable value costs that value only: it reads as its default, the rest of the player's
// progress stays, the file as it was is kept aside and the kept values are saved at once.
TEST(Prefs, ABadValueIsResetAloneAndTheRestIsKept) {
  struct Case {
    const char* key;
    const char* stored;
    const char* why;
  };
  const Case cases[] = {
      {"GAMEOPENCOUNT", "1e300", "a fractional number"},
      {"GAMEOPENCOUNT", "1.5", "a fractional number"},
      {"GAMEWIN", "1099511627776", "an integer out of range"},
      {"GAMEWIN", "2147483648", "an integer out of range"},
      {"GAMEWIN", "-2147483649", "an integer out of range"},
      {"Sound", "true", "a boolean"},
      {"Sound", "null", "a null"},
      {"GAMESCORES", "[3]", "a array"},
      {"GAMESCORES", R"({"name":"Bob"})", "a object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    TempDir dir;
    auto file = dir / "prefs.json";
    std::string bytes = std::string(R"({"GAMELANGUAGE":3,"GAMETROPHYSTAR":"3-2-1",")") + c.key +
                        "\":" + c.stored + R"(,"RATEUS":1})";
    platformtest::writeFile(file, bytes);
    LogCapture log;
    PreferenceStore store(file);

    EXPECT_FALSE(store.hasKey(c.key));
    EXPECT_EQ(store.getInt(c.key, 7), 7);
    EXPECT_EQ(store.getInt("GAMELANGUAGE"), 3);
    EXPECT_EQ(store.getString("GAMETROPHYSTAR"), "3-2-1");
    EXPECT_EQ(store.getInt("RATEUS"), 1);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u) << log.text();
    EXPECT_NE(lines[0].find(std::string("\"") + c.key + "\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    auto aside = filesStartingWith(dir, "prefs.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(dir / aside[0]), bytes);
    EXPECT_NE(lines[1].find(aside[0]), std::string::npos) << lines[1];

    // The next start reads the kept values from the file and finds nothing to reset.
    LogCapture again;
    PreferenceStore reread(file);
    EXPECT_EQ(reread.toJson(), store.toJson());
    EXPECT_TRUE(again.lines().empty()) << again.text();
  }
}

TEST(Prefs, SecondDamageDoesNotOverwriteTheFirst) {
  LogCapture log;
  TempDir dir;
  auto file = dir / "prefs.json";
  platformtest::writeFile(file, "first damage");
  PreferenceStore{file};
  platformtest::writeFile(file, "second damage");
  PreferenceStore{file};
  auto aside = filesStartingWith(dir, "prefs.json.damaged-");
  ASSERT_EQ(aside.size(), 2u);
  std::set<std::string> contents;
  for (const auto& name : aside) contents.insert(readFile(dir / name));
  EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage"}));
}

TEST(Prefs, DirectoryInPlaceOfFileIsSetAside) {
  LogCapture log;
  TempDir dir;
  std::filesystem::create_directories(dir / "prefs.json" / "inside");
  PreferenceStore store(dir / "prefs.json");
  EXPECT_TRUE(store.toJson().empty());
  store.setInt("a", 1);
  EXPECT_TRUE(store.flush());
  auto aside = filesStartingWith(dir, "prefs.json.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir / aside[0] / "inside"));
}

// --- A writer killed at a random instant -----------------------------------------------------

constexpr int kOtherKeys = 50;

std::string keyName(int i) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "k%02d", i);
  return buf;
}

// Even keys hold ints, odd keys texts whose length changes with the generation, so the file grows
// and shrinks and a torn write would show.
void fillGeneration(PreferenceStore& store, int gen) {
  for (int i = 0; i < kOtherKeys; ++i) {
    if (i % 2 == 0) store.setInt(keyName(i), gen * 31 + i);
    else
      store.setString(keyName(i), std::string(static_cast<std::size_t>((gen * 7 + i) % 97),
                                              static_cast<char>('a' + i % 26)) +
                                      "Zo\xC3\xAB" + std::to_string(gen));
  }
  store.setInt("gen", gen);
}

// Empty when the store is exactly one generation's contents.
std::string inconsistency(const PreferenceStore& store) {
  if (!store.hasKey("gen")) return "no gen key";
  int gen = store.getInt("gen", -1);
  // Never flushed, so the path is only a name.
  PreferenceStore expected(std::filesystem::path("/nonexistent-varnok-dir/expected.json"));
  fillGeneration(expected, gen);
  if (store.toJson() != expected.toJson())
    return "gen " + std::to_string(gen) + " holds " + store.toJson().dump();
  return "";
}

[[noreturn]] void writeGenerationsForever(const std::filesystem::path& file, int readyFd) {
  PreferenceStore store(file);
  int gen = store.getInt("gen", 0);
  char ready = 'r';
  if (::write(readyFd, &ready, 1) != 1) _exit(3);
  for (;;) {
    fillGeneration(store, ++gen);
    if (!store.flush()) _exit(2);
  }
}

TEST(Prefs, WriterKilledAtAnyMomentLeavesAWholeStore) {
  TempDir dir;
  auto file = dir / "prefs.json";
  {
    PreferenceStore first(file);
    fillGeneration(first, 0);
    ASSERT_TRUE(first.flush());
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 3000);

  LogCapture log;
  int lastGen = 0, killedMidWrite = 0;
  for (int round = 0; round < 300; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      writeGenerationsForever(file, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char ready;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1) << "child died before writing";
    ::close(pipeFds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself (status " << status << ") in round " << round;

    // Counted only to show how often the kill caught a write half done.
    if (!filesStartingWith(dir, "prefs.json.tmp-").empty()) ++killedMidWrite;

    PreferenceStore reopened(file);
    std::string problem = inconsistency(reopened);
    ASSERT_EQ(problem, "") << "round " << round;
    int gen = reopened.getInt("gen");
    ASSERT_GE(gen, lastGen) << "an older store came back in round " << round;
    lastGen = gen;
    ASSERT_TRUE(filesStartingWith(dir, "prefs.json.damaged-").empty()) << "round " << round;
    ASSERT_TRUE(filesStartingWith(dir, "prefs.json.tmp-").empty())
        << "temporary left in round " << round;
  }
  EXPECT_EQ(log.text(), "");
  RecordProperty("generations_written", lastGen);
  RecordProperty("rounds_killed_mid_write", killedMidWrite);
}

// --- A write the disk refuses ----------------------------------------------------------------

// Caps the size of every file this process writes, so a write stops midway as on a full disk;
// unlike taking write permission away it holds for root too. The kernel's signal is ignored so
// the write fails with EFBIG instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved_;
    capped.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

TEST(Prefs, AWriteTheDiskRefusesKeepsTheOldStoreWholeAndLogsOneLine) {
  TempDir dir;
  auto file = dir / "prefs.json";
  PreferenceStore store(file);
  fillGeneration(store, 1);
  ASSERT_TRUE(store.flush());
  const std::string saved = readFile(file);

  LogCapture log;
  {
    FileSizeLimit diskFull(saved.size() / 2);
    fillGeneration(store, 2);
    EXPECT_FALSE(store.flush());
    // The game flushes after every change: a disk that stays full is still one line.
    store.setInt("cup", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("gen"), 2) << "the game goes on with what it has";
    EXPECT_EQ(readFile(file), saved) << "the old store, byte for byte";
    EXPECT_TRUE(filesStartingWith(dir, "prefs.json.tmp-").empty()) << "no half-written temporary";
  }
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u) << log.text();
  EXPECT_THAT(lines[0], testing::HasSubstr(file.string()));
  EXPECT_THAT(lines[0], testing::HasSubstr("File too large"));

  // Once the disk takes writes again the pending changes are saved, with no further line.
  ASSERT_TRUE(store.flush());
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.getInt("gen"), 2);
  EXPECT_EQ(reopened.getInt("cup"), 4);
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
}

}  // namespace
}  // namespace varnok
