// Settings parsing and layering: the file format's tolerances, the environment and flag overrides,
// numeric lookups that fall back instead of failing, and secrets kept out of the log.
#include "platform/base/Config.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::TempDir;

// Builds Config objects from literal text, files, an environment array and direct set calls, then
// reads the result back through has, get, getInt and getDouble. Later sources replace earlier ones
// key by key, and the tests follow a value from its source to the lookup that returns it. Warnings
// go through the debug log, so a test that checks them creates a LogCapture before the Config is
// built; created later, it would miss what parsing reports.
TEST(Config, ParsesKeyValueLines) {
  LogCapture log;
  Config c = Config::parse("\xEF\xBB\xBF"
                           "# comment\n"
                           "\n"
                           "   service_uri   =  http://h/x.asmx/  \r\n"
                           "  # indented comment = not a key\n"
                           "request_salt=a=b#c\n"
                           "store_link_more =\n"
                           "time_scale = 1\n"
                           "time_scale = 2.5\n"
                           "store_link_app = no newline",
                           "test.conf");
  EXPECT_EQ(c.get("service_uri"), "http://h/x.asmx/");
  // The line is split at its first '=', so "request_salt=a=b#c" gives the value "a=b#c"; a '#'
  // inside a value does not start a comment.
  EXPECT_EQ(c.get("request_salt"), "a=b#c");
  EXPECT_TRUE(c.has("store_link_more"));
  // A key with nothing after its '=' is present and empty, so the fallback is not used.
  EXPECT_EQ(c.get("store_link_more", "fallback"), "");
  // Of two lines with the same key the later one counts: 1 is replaced by 2.5.
  EXPECT_EQ(c.getDouble("time_scale", 0), 2.5);
  EXPECT_EQ(c.get("store_link_app"), "no newline");
  EXPECT_FALSE(c.has("# indented comment"));
  EXPECT_FALSE(c.has("missing"));
  EXPECT_EQ(c.get("missing", "fb"), "fb");
  // Repeated keys, empty values, a byte order mark and a missing last newline are all accepted
  // without a warning.
  EXPECT_TRUE(log.lines().empty());
}

TEST(Config, MalformedLinesAreSkippedAndReportedWithoutTheirText) {
  LogCapture log;
  Config c = Config::parse(
      "time_scale = 1\nrequest_salt hunter2\n= nokey\nsp ace = 3\nrequest_timeout = 2\n",
      "my.conf");
  EXPECT_EQ(c.getInt("time_scale", 0), 1);
  EXPECT_EQ(c.getInt("request_timeout", 0), 2);
  EXPECT_FALSE(c.has("request_salt"));
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("my.conf:2"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("my.conf:3"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("my.conf:4"), std::string::npos) << lines[2];
  // The rejected line may hold a secret typed without its '=', so the warning gives the place and
  // not the text.
  EXPECT_EQ(log.text().find("hunter2"), std::string::npos);
}

TEST(Config, AnUnknownKeyIsReportedWithItsLine) {
  LogCapture log;
  Config c = Config::parse(
      "service_uri = http://h/\nserver_prot = 9000\nevent.1.kind = 13\nevent.1.colour = red\n",
      "my.conf");
  EXPECT_EQ(c.get("service_uri"), "http://h/");
  auto lines = log.lines();
  // Four lines give two warnings: event.1.kind passes as a known key, while event.1.colour is
  // refused although it has the same prefix.
  ASSERT_EQ(lines.size(), 2u) << log.text();
  EXPECT_NE(lines[0].find("my.conf:2: unknown setting server_prot"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("my.conf:4: unknown setting event.1.colour"), std::string::npos)
      << lines[1];
}

TEST(Config, ABadValueIsDroppedWithAWarningNamingWhereItCameFrom) {
  LogCapture log;
  Config c = Config::parse("time_scale = 3\nrequest_salt = \nrequest_timeout = 10\n", "my.conf");
  // The pointers in envp refer into these strings, so vars has to outlive the applyEnvironment
  // call.
  std::vector<std::string> vars = {"VARNOK_TIME_SCALE=abc"};
  std::vector<char*> envp{vars[0].data(), nullptr};
  c.applyEnvironment(envp.data());
  // A value given through set is later reported as coming from the command line.
  c.set("service_uri", "notaurl");
  // Just strict enough for this test: "abc" fails on its first letter and "10" passes.
  auto positive = [](std::string_view v) {
    return !v.empty() && v.front() != '-' && v.front() != 'a';
  };
  std::vector<Config::SettingCheck> checks = {
      {"time_scale", "a number", positive},
      {"request_salt", "a text", [](std::string_view v) { return !v.empty(); }},
      {"request_timeout", "a number", positive},
      {"service_uri", "an address", [](std::string_view v) { return v != "notaurl"; }}};
  std::vector<std::string> dropped = c.dropBadValues(checks);
  // The messages follow the order of the checks, not that of the file; request_timeout passes and
  // adds none.
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_NE(dropped[0].find("time_scale (VARNOK_TIME_SCALE): expected a number; using the default"),
            std::string::npos)
      << dropped[0];
  EXPECT_NE(dropped[1].find("request_salt (my.conf:2)"), std::string::npos) << dropped[1];
  EXPECT_NE(dropped[2].find("service_uri (the command line)"), std::string::npos) << dropped[2];
  // Dropping the environment's "abc" does not bring back the file's 3: the key is gone, and the
  // caller's default of 2.0 is returned.
  EXPECT_EQ(c.getDouble("time_scale", 2.0), 2.0);
  EXPECT_EQ(c.getInt("request_timeout", 0), 10);
  EXPECT_EQ(log.text().find("abc"), std::string::npos)
      << "values are never quoted: some are secrets";
  EXPECT_EQ(log.text().find("notaurl"), std::string::npos);
}

TEST(Config, UnreadableFileIsEmptyWithOneLine) {
  TempDir dir;
  // A directory exists under its name but cannot be read as text, a different failure from a
  // missing file with the same outcome.
  std::filesystem::create_directories(dir / "a-directory.conf");
  for (const char* name : {"nope.conf", "a-directory.conf"}) {
    SCOPED_TRACE(name);
    // A new capture for each name keeps the count below to one file's warnings.
    LogCapture log;
    Config c = Config::fromFile(dir / name);
    EXPECT_FALSE(c.has("service_uri"));
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(name), std::string::npos);
  }
}

TEST(Config, FileThenPlayersFileThenEnvironmentThenFlags) {
  TempDir dir;
  platformtest::writeFile(dir / "v.conf",
                          "service_uri = http://file/\nrequest_timeout = 10\ntime_scale = 2.0\n");
  platformtest::writeFile(dir / "own.conf", "request_timeout = 20\nstore_link_app = http://own/\n");
  Config c = Config::fromFile(dir / "v.conf");
  c.overlay(Config::fromFile(dir / "own.conf"));
  EXPECT_EQ(c.get("store_link_app"), "http://own/");
  EXPECT_EQ(c.getDouble("time_scale", 0), 2.0) << "keys the player's file lacks stay";

  std::vector<std::string> vars = {"VARNOK_SERVICE_URI=http://env/",
                                   "VARNOK_TIME_SCALE=3",
                                   "VARNOK_REQUEST_TIMEOUT=",
                                   "PATH=/bin",
                                   "XVARNOK_OTHER=1",
                                   "VARNOK_=ignored",
                                   "VARNOK_NEW_KEY=x=y"};
  std::vector<char*> envp;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  c.applyEnvironment(envp.data());
  // A null environment is accepted and leaves the values applied just before as they are.
  c.applyEnvironment(nullptr);

  EXPECT_EQ(c.get("service_uri"), "http://env/");
  EXPECT_EQ(c.getDouble("time_scale", 0), 3.0);
  EXPECT_EQ(c.getInt("request_timeout", 0), 20) << "an empty variable counts as unset";
  // The prefix is cut off, the rest put in lower case and the text split at the first '=':
  // VARNOK_NEW_KEY=x=y becomes new_key with "x=y".
  EXPECT_EQ(c.get("new_key"), "x=y");
  EXPECT_FALSE(c.has("path"));
  // The prefix has to start the variable's name, so XVARNOK_OTHER is passed over.
  EXPECT_FALSE(c.has("other"));
  // "VARNOK_=ignored" leaves no name after the prefix and must not create an empty key.
  EXPECT_FALSE(c.has(""));

  c.set("service_uri", "http://flag/");
  EXPECT_EQ(c.get("service_uri"), "http://flag/");
}

TEST(Config, NumbersFallBackWhenUnusable) {
  struct Case {
    const char* value;
    int asInt;
    double asDouble;
  };
  // Fallbacks are -1 and -1.5.
  const Case cases[] = {
      {"10", 10, 10.0},    {"-7", -7, -7.0},
      {"+4", 4, 4.0},      {"2.5", -1, 2.5},
      {"1e3", -1, 1000.0}, {"", -1, -1.5},
      {"ten", -1, -1.5},   {"10s", -1, -1.5},
      {"0x10", -1, -1.5},  {"99999999999", -1, 99999999999.0},
      {"inf", -1, -1.5},   {"nan", -1, -1.5},
      {"+-3", -1, -1.5},   {"- 3", -1, -1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Config config;
    config.set("n", c.value);
    // The whole text must be an integer that fits: "2.5" and "1e3" are not rounded or converted,
    // and "99999999999" is too large for a 32-bit int, so all three give -1.
    EXPECT_EQ(config.getInt("n", -1), c.asInt);
    // The same three texts are valid doubles, but infinities, NaN, hexadecimal and trailing
    // letters as in "10s" give the fallback.
    EXPECT_EQ(config.getDouble("n", -1.5), c.asDouble);
  }
  Config empty;
  EXPECT_EQ(empty.getInt("absent", 42), 42);
  EXPECT_EQ(empty.getDouble("absent", 0.25), 0.25);
}

TEST(Config, SummaryHidesSecrets) {
  LogCapture log;
  Config c;
  c.set("service_uri", "http://visible/");
  c.set("request_salt", "s3cr3t-salt");
  // The mixed case shows that a secret's key is recognised whatever its letter case.
  c.set("api_KEY", "k3y");
  c.set("admin_password", "pw0rd");
  c.set("client_secret", "shh");
  c.logSummary();
  std::string text = log.text();
  EXPECT_NE(text.find("http://visible/"), std::string::npos);
  EXPECT_NE(text.find("request_salt"), std::string::npos) << "the key itself may be named";
  for (const char* secret : {"s3cr3t-salt", "k3y", "pw0rd", "shh"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

// The file the game ships must load cleanly and hold every key the game reads at start.
TEST(Config, ShippedFileLoadsCleanly) {
  LogCapture log;
  Config c = Config::fromFile(std::filesystem::path(VARNOK_SOURCE_DIR) / "config" / "varnok.conf");
  // Unknown keys and malformed lines are logged while loading, so an empty log shows that the file
  // has neither.
  EXPECT_TRUE(log.lines().empty()) << log.text();
  EXPECT_EQ(c.get("service_uri"), "http://127.0.0.1:8080/webservice52.asmx/");
  EXPECT_EQ(c.getInt("request_timeout", 0), 60);
  EXPECT_EQ(c.getDouble("time_scale", 0), 2.0);
  EXPECT_EQ(c.get("min_version"), "0.1.0");
  EXPECT_FALSE(c.get("request_salt").empty());
  // rfind with position 0 can match at the start alone, which makes this a prefix test.
  for (const char* link : {"store_link_app", "store_link_more"})
    EXPECT_EQ(c.get(link).rfind("https://", 0), 0u) << link;
}

}  // namespace
}  // namespace varnok
