// Device services: a device id that is made once and survives, locale names read without installed
// locales, and link opening that passes the link untouched and refuses anything but web links.
#include "platform/device/Device.hpp"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::readFile;
using platformtest::TempDir;

// Exercises the device id, the locale lookup and the link openers, using real files and real child
// processes. An id is 32 lower-case hexadecimal digits, which the helper here checks; the id tests
// call loadOrCreateDeviceId on a temporary directory, mostly twice, to see that what the first
// call saved is what the second returns. The link tests put a small shell script in place of the
// system's opener, and wait for the children before reading what it wrote. Locale tests work on
// plain names and arrays, so the machine's own locale has no influence.
bool looksLikeId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(Device, IdIsMadeOnceAndKept) {
  TempDir dir;
  std::string id = loadOrCreateDeviceId(dir.path());
  EXPECT_TRUE(looksLikeId(id)) << id;
  // The second call must find the saved id; a fresh one would differ.
  EXPECT_EQ(loadOrCreateDeviceId(dir.path()), id);
  // The file holds the 32 digits and nothing else, not even a newline.
  EXPECT_EQ(readFile(dir / "device-id"), id);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"device-id"});

  TempDir other;
  // Another directory gets another id, so the id is not worked out from the machine or the user.
  EXPECT_NE(loadOrCreateDeviceId(other.path()), id);
}

TEST(Device, AStoredIdInUpperCaseOrPaddedIsTheSameId) {
  // The last case gives its length, 32 digits and two zero bytes, because a plain C string would
  // end at the first zero byte.
  const std::string cases[] = {"0123456789ABCDEF0123456789abcdef",
                               "  0123456789abcdef0123456789abcdef\r\n",
                               "0123456789abcdef0123456789abcdef\n",
                               std::string("0123456789abcdef0123456789ABCDEF\0\0", 34)};
  for (const auto& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    TempDir dir;
    platformtest::writeFile(dir / "device-id", bytes);
    LogCapture log;
    EXPECT_EQ(loadOrCreateDeviceId(dir.path()), "0123456789abcdef0123456789abcdef");
    // The id is put in lower case and trimmed in memory; the stored bytes are not rewritten.
    EXPECT_EQ(readFile(dir / "device-id"), bytes) << "the file is left as it was";
    EXPECT_EQ(dir.names(), std::vector<std::string>{"device-id"});
    EXPECT_TRUE(log.lines().empty());
  }
}

// Whatever stood in the id's place is kept beside it; the new id is saved and read back later.
TEST(Device, WhatHoldsNoIdIsKeptAsideAndTheNewIdStays) {
  // The near misses are 31 digits, 33 digits, and 32 bytes with a zero byte in the seventeenth
  // place. That literal is written in two pieces because "\0" followed directly by "12" would be
  // read as one octal escape.
  const std::string cases[] = {"",
                               "not an id",
                               "0123456789abcdef0123456789abcde",
                               "0123456789abcdef0123456789abcdef0",
                               std::string("0123456789abcdef\0"
                                           "123456789abcde",
                                           32),
                               std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)};
  for (const auto& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    TempDir dir;
    platformtest::writeFile(dir / "device-id", bytes);
    LogCapture log;
    std::string id = loadOrCreateDeviceId(dir.path());
    EXPECT_TRUE(looksLikeId(id)) << id;
    EXPECT_EQ(loadOrCreateDeviceId(dir.path()), id);
    EXPECT_EQ(readFile(dir / "device-id"), id);
    std::vector<std::string> names = dir.names();
    // A directory listing has no fixed order. Sorted, "device-id" comes before
    // "device-id.damaged-...", since it is the beginning of the longer name.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "device-id");
    EXPECT_EQ(names[1].rfind("device-id.damaged-", 0), 0u) << names[1];
    // The file set aside has to hold the old bytes exactly, zero bytes included.
    EXPECT_EQ(readFile(dir / names[1]), bytes);
    // One line for two calls: the second finds a good id and has nothing to report.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("making a new device id"), std::string::npos) << log.lines()[0];
  }
}

TEST(Device, ADirectoryInTheIdsPlaceIsMovedAsideWithItsContents) {
  TempDir dir;
  std::filesystem::create_directory(dir / "device-id");
  // The directory is given contents so that a mere removal of an empty directory could not pass
  // for moving it.
  platformtest::writeFile(dir / "device-id" / "note", "kept");
  std::string id = loadOrCreateDeviceId(dir.path());
  EXPECT_TRUE(looksLikeId(id)) << id;
  EXPECT_EQ(loadOrCreateDeviceId(dir.path()), id) << "not a new id each start";
  std::vector<std::string> names = dir.names();
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u);
  // After sorting, the second name is the directory that was moved, here still holding its note.
  EXPECT_EQ(readFile(dir / names[1] / "note"), "kept");
}

TEST(Device, AnIdThatCannotBeSetAsideIsNeitherOverwrittenNorSaved) {
  // The test depends on a refused rename, which a read-only directory does not cause for root.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores the directory's permissions";
  TempDir dir;
  platformtest::writeFile(dir / "device-id", "damaged");
  ::chmod(dir.path().c_str(), 0500);
  // The capture writes to a temporary directory of its own, so the log still works while this one
  // is read-only.
  LogCapture log;
  // The directory is read-only for this call alone; write permission returns right after it so
  // that TempDir can remove the contents.
  std::string id = loadOrCreateDeviceId(dir.path());
  ::chmod(dir.path().c_str(), 0700);
  EXPECT_TRUE(looksLikeId(id)) << id;
  // When the old file cannot be moved, keeping it matters more than saving the new id, which then
  // serves for this run.
  EXPECT_EQ(readFile(dir / "device-id"), "damaged");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"device-id"});
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("failed"), std::string::npos) << log.lines()[0];
}

TEST(Device, UnsavableIdIsStillGiven) {
  LogCapture log;
  TempDir dir;
  // With no directory to save into, the caller still gets a usable id, at the price of one
  // warning.
  std::string id = loadOrCreateDeviceId(dir / "missing");
  EXPECT_TRUE(looksLikeId(id));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Device, LocaleNames) {
  struct Case {
    const char* name;
    LocaleInfo expected;
  };
  const Case cases[] = {
      {"tr_TR.UTF-8", {"tr", "Turkish", "TR"}},
      {"el_GR", {"el", "Greek", "GR"}},
      {"ro_RO.UTF-8@euro", {"ro", "Romanian", "RO"}},
      {"es", {"es", "Spanish", "US"}},
      {"de_AT@euro", {"de", "German", "AT"}},
      {"pt-br", {"pt", "Portuguese", "BR"}},
      {"es_419.UTF-8", {"es", "Spanish", "419"}},
      {"zh_CN.GB18030", {"zh", "Chinese", "CN"}},
      {"ja_JP.eucJP", {"ja", "Japanese", "JP"}},
      {"EN_gb", {"en", "English", "GB"}},
      {"xx_YY", {"xx", "Unknown", "YY"}},
      {"fil_PH", {"fil", "Unknown", "PH"}},
      {"fr_Paris", {"fr", "French", "US"}},
      {"C", {"en", "English", "US"}},
      {"C.UTF-8", {"en", "English", "US"}},
      {"POSIX", {"en", "English", "US"}},
      {"", {"en", "English", "US"}},
      {"1234", {"en", "English", "US"}},
      {"/usr/share/locale/tr", {"en", "English", "US"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocaleInfo got = localeFromName(c.name);
    // The code is put in lower case and the region in upper case, so "EN_gb" gives "en" and "GB".
    EXPECT_EQ(got.languageCode, c.expected.languageCode);
    // A language without a known name keeps its code and is called "Unknown"; a name that is no
    // locale at all, such as "1234" or a path, becomes English as a whole.
    EXPECT_EQ(got.languageName, c.expected.languageName);
    // Without a usable region the answer is "US": "fr_Paris" falls back to it, while the three
    // digits of "es_419" are kept.
    EXPECT_EQ(got.region, c.expected.region);
  }
}

TEST(Device, LocaleVariablesInOrder) {
  struct Case {
    std::vector<std::string> vars;
    std::string code;
  };
  const Case cases[] = {
      {{"LANG=de_DE.UTF-8", "LC_MESSAGES=fr_FR", "LC_ALL=tr_TR"}, "tr"},
      {{"LANG=de_DE.UTF-8", "LC_MESSAGES=fr_FR", "LC_ALL="}, "fr"},
      {{"LANG=de_DE.UTF-8", "LC_MESSAGES=", "LC_CTYPE=el_GR"}, "de"},
      {{"LANGUAGE=ro", "LC_ALL_X=it_IT", "XLANG=ru_RU"}, "en"},
      {{}, "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.vars));
    // The array needs pointers to writable characters, which the const table cannot give, so the
    // strings are copied first.
    std::vector<std::string> storage = c.vars;
    std::vector<char*> envp;
    for (auto& v : storage) envp.push_back(v.data());
    envp.push_back(nullptr);
    // LC_ALL goes before LC_MESSAGES and that before LANG, with empty values passed over. LC_CTYPE
    // and LANGUAGE are not consulted, and names must match whole, so LC_ALL_X and XLANG have no
    // effect.
    EXPECT_EQ(localeFromEnvironment(envp.data()).languageCode, c.code);
  }
  EXPECT_EQ(localeFromEnvironment(nullptr).languageCode, "en");
}

TEST(Device, AppVersionIsTheBuildVersion) { EXPECT_EQ(appVersion(), VARNOK_VERSION); }

TEST(Device, RecordingOpenerKeepsLinksInOrder) {
  RecordingLinkOpener opener;
  LinkOpener& asBase = opener;
  asBase.open("https://store.example.com/a");
  // The recorder keeps whatever it is given; refusing links is left to DesktopLinkOpener.
  asBase.open("not even a link");
  EXPECT_EQ(opener.opened,
            (std::vector<std::string>{"https://store.example.com/a", "not even a link"}));
}

// A stand-in for xdg-open that records how many arguments it got and the first one, byte for byte.
class DeviceLinkOpenerTest : public testing::Test {
 protected:
  void SetUp() override {
    script = dir / "fake-open";
    // The script writes with printf '%s', which adds no newline, so the files can be compared byte
    // for byte. argc exists as soon as the script has run at all, which the refusal test relies
    // on.
    platformtest::writeFile(script, "#!/bin/sh\nprintf '%s' \"$#\" > '" + (dir / "argc").string() +
                                        "'\nprintf '%s' \"$1\" > '" + (dir / "argv1").string() +
                                        "'\n");
    // writeFile makes an ordinary file; it needs the execute permission to be started as a
    // program.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  TempDir dir;
  std::filesystem::path script;
};

TEST_F(DeviceLinkOpenerTest, UrlArrivesAsOneUnchangedArgument) {
  // The spaces, quotes, semicolon, star and command substitutions would each be altered or acted
  // upon if the link passed through a shell.
  const std::string url =
      "https://store.example.com/app?name=Zo\xC3\xAB 1&q=\"quoted\" 'single' $(touch x); `id` *";
  DesktopLinkOpener opener(script.string());
  opener.open(url);
  // The script runs as a separate process, so its files are complete only after this wait.
  opener.waitForAll();
  EXPECT_EQ(readFile(dir / "argc"), "1");
  EXPECT_EQ(readFile(dir / "argv1"), url);
  // A shell would have run "touch x" and left this file in the working directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "x"));
  // The result is the number of helpers still running, not the number reaped, hence 0 after
  // waiting for all.
  EXPECT_EQ(opener.reapFinished(), 0u);
}

TEST_F(DeviceLinkOpenerTest, RefusedUrlsSpawnNothing) {
  const char* refused[] = {"file:///etc/passwd",
                           "/etc/passwd",
                           "--help",
                           "-https://x",
                           "",
                           "https://",
                           "javascript:alert(1)",
                           "ftp://example.com",
                           "https://example.com/\nsecond",
                           " https://example.com"};
  LogCapture log;
  DesktopLinkOpener opener(script.string());
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    // The check is asked directly and open is called as well, so that both the rule and its use in
    // open are covered.
    EXPECT_FALSE(DesktopLinkOpener::acceptableUrl(url));
    opener.open(url);
  }
  opener.waitForAll();
  // The script's first act is to write argc, so its absence shows that no helper was started.
  EXPECT_FALSE(std::filesystem::exists(dir / "argc"));
  // Ten links give ten messages, and the one with a newline inside splits in two, which makes 11
  // lines.
  EXPECT_EQ(log.lines().size(), std::size(refused) + 1) << log.text();  // one line holds a newline
  // The scheme is compared without regard to letter case.
  EXPECT_TRUE(DesktopLinkOpener::acceptableUrl("HTTP://Example.com/"));
}

TEST_F(DeviceLinkOpenerTest, MissingProgramIsLoggedOnce) {
  LogCapture log;
  DesktopLinkOpener opener((dir / "no-such-program").string());
  opener.open("https://example.com/");
  opener.waitForAll();
  auto lines = log.lines();
  // The failure to start the program ends in the log, not in an exception from open or waitForAll.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no-such-program"), std::string::npos) << lines[0];
}

// Our child processes, zombies included, from the process table.
std::vector<pid_t> childProcesses() {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string stat = readFile(entry.path() / "stat");
    // "pid (command) state ppid ...": the command may hold spaces, so read after its ')'.
    auto close = stat.rfind(')');
    // Entries of /proc that are not processes have no such file, and a process may end between
    // listing and reading; both give an empty text and are skipped here.
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    pid_t ppid = 0;
    // For "42 (a b) S 7" the text after the ')' yields state S and parent 7. The entry "self"
    // describes this process, whose parent is another one, so it is not counted.
    if (rest >> state >> ppid && ppid == ::getpid())
      children.push_back(std::stoi(entry.path().filename().string()));
  }
  return children;
}

// Helpers still running when the opener goes away are reaped in the background, not left as
// zombies.
TEST_F(DeviceLinkOpenerTest, NoZombiesAfterDestruction) {
  // Rewriting the script empties the existing file, so its execute permission stays. The sleep
  // keeps both helpers alive past the checks inside the block.
  platformtest::writeFile(script, "#!/bin/sh\nsleep 0.3\n");
  {
    DesktopLinkOpener opener(script.string());
    opener.open("https://example.com/1");
    opener.open("https://example.com/2");
    EXPECT_EQ(opener.reapFinished(), 2u);
    // The process table confirms the opener's own count before the opener is destroyed.
    EXPECT_EQ(childProcesses().size(), 2u);
  }
  // Waits for the helpers to end, not for a set time: the loop stops as soon as they are gone.
  std::vector<pid_t> left = childProcesses();
  // At most 1000 waits of 10 ms, about ten seconds, so a helper that is not reaped fails the test
  // and does not hang it.
  for (int i = 0; i < 1000 && !left.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    left = childProcesses();
  }
  // An ended child stays in the process table until it is reaped, so an empty list shows that both
  // were reaped and not merely finished.
  EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
}

}  // namespace
}  // namespace varnok
