// Every program keeps to one command-line convention: --help on stdout with exit 0, --version as
// "NAME VERSION (commit HASH)" with exit 0, and an unknown flag or a value out of range named on
// stderr with exit 2 before the program starts its work (nothing on stdout).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace varnok::commandlinetest {
namespace {

struct Program {
  const char* name;
  bool benchmark;  // built only with the benchmarks
};

// Every executable the project builds.
constexpr Program kPrograms[] = {
    {"varnok", false},
    {"varnok-solve", false},
    {"varnok-server", false},
    {"varnok-monkey", false},
    {"varnok-avatars", false},
    {"varnok-practice-pictures", false},
    {"varnok-icons", false},
    {"varnok-gallery", false},
    {"varnok_bench", true},
    {"varnok_physics_count", true},
    {"varnok-server-load", true},
    {"varnok-scaleout-load", true},
    {"varnok-server-compare", true},
    {"varnok-allowance-race", true},
    {"varnok-dispatch-cost", true},
    {"varnok_frame_bench", true},
    {"varnok_window_floor", true},
};

// The programs this tree builds, by name (from CMake: "name=path|name=path|...").
std::map<std::string, std::string> builtPrograms() {
  std::map<std::string, std::string> paths;
  std::istringstream in(VARNOK_PROGRAM_PATHS);
  for (std::string entry; std::getline(in, entry, '|');) {
    std::size_t equals = entry.find('=');
    if (equals != std::string::npos) paths[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return paths;
}

struct Outcome {
  int status = -1;  // the exit status; -1 when the program was killed or did not exit
  std::string out, err;
};

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program with its output in files of the test's own. A program that has not exited
// after a minute has started its work: it is killed and reported as not exiting.
Outcome runProgram(const std::string& path, const std::vector<std::string>& args) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("varnok-cli-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&files, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, path.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  Outcome outcome;
  if (spawned != 0) {
    outcome.err = "cannot start " + path;
    return outcome;
  }
  int wait = 0;
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (::waitpid(pid, &wait, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wait, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (WIFEXITED(wait)) outcome.status = WEXITSTATUS(wait);
  outcome.out = readWhole(dir / "out");
  outcome.err = readWhole(dir / "err");
  std::filesystem::remove_all(dir);
  return outcome;
}

std::string describe(const std::string& program, const std::vector<std::string>& args,
                     const Outcome& o) {
  std::string line = program;
  for (const std::string& a : args) line += " " + a;
  return line + " exited " + std::to_string(o.status) + "\n--- stdout:\n" + o.out.substr(0, 2000) +
         "\n--- stderr:\n" + o.err.substr(0, 2000);
}

// The path of a program of the table, or a failure when this tree should have built it.
std::optional<std::string> pathOf(const Program& program) {
  static const std::map<std::string, std::string> built = builtPrograms();
  auto found = built.find(program.name);
  if (found != built.end()) return found->second;
  if (!program.benchmark || VARNOK_WITH_BENCHMARKS)
    ADD_FAILURE() << program.name << " is not among the programs built";
  return std::nullopt;
}

TEST(CommandLines, EveryProgramAnswersHelpAndVersionAndRefusesAnUnknownFlag) {
  const std::string versionStart = std::string(" ") + VARNOK_VERSION + " (commit ";
  for (const Program& program : kPrograms) {
    std::optional<std::string> path = pathOf(program);
    if (!path) continue;
    SCOPED_TRACE(program.name);

    Outcome help = runProgram(*path, {"--help"});
    EXPECT_EQ(help.status, 0) << describe(program.name, {"--help"}, help);
    EXPECT_NE(help.out, "") << describe(program.name, {"--help"}, help);

    Outcome version = runProgram(*path, {"--version"});
    EXPECT_EQ(version.status, 0) << describe(program.name, {"--version"}, version);
    EXPECT_EQ(version.out.rfind(program.name + versionStart, 0), 0u)
        << describe(program.name, {"--version"}, version);

    Outcome unknown = runProgram(*path, {"--no-such-flag"});
    EXPECT_EQ(unknown.status, 2) << describe(program.name, {"--no-such-flag"}, unknown);
    EXPECT_NE(unknown.err.find("--no-such-flag"), std::string::npos)
        << describe(program.name, {"--no-such-flag"}, unknown);
    EXPECT_EQ(unknown.out, "") << "started its work: "
                               << describe(program.name, {"--no-such-flag"}, unknown);
  }
}

// The rows for programs this tree does not build are left out.
TEST(CommandLines, ValuesOutOfRangeAreRefusedBeforeTheWorkStarts) {
  struct Case {
    Program program;
    std::vector<std::string> args;
    std::string named;  // what the refusal must name
  } cases[] = {
      {{"varnok-server", false}, {"--port", "70000"}, "--port"},
      {{"varnok-server", false}, {"--port", "eighty"}, "--port"},
      {{"varnok-server", false}, {"--port"}, "--port"},
      {{"varnok-server-load", true}, {"--seconds", "13"}, "--seconds"},
      {{"varnok-server-load", true}, {"--players", "10k"}, "--players"},
      {{"varnok-scaleout-load", true}, {"--servers", "1,9"}, "--servers"},
      {{"varnok-scaleout-load", true}, {"--server-cpus", "0/x"}, "--server-cpus"},
      {{"varnok-scaleout-load", true}, {"--servers", "1,2", "--db", "one.db"}, "--db"},
      {{"varnok-server-compare", true}, {"--connections", "8,0"}, "--connections"},
      {{"varnok-server-compare", true}, {"--pg", "compare.db"}, "--pg"},
      {{"varnok-server-compare", true}, {"--no-wrk", "yes"}, "yes"},
      {{"varnok-allowance-race", true}, {"--at-once", "1"}, "--at-once"},
      {{"varnok-dispatch-cost", true}, {"--requests", "ten"}, "--requests"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> path = pathOf(c.program);
    if (!path) continue;
    Outcome refused = runProgram(*path, c.args);
    std::string what = describe(c.program.name, c.args, refused);
    EXPECT_EQ(refused.status, 2) << what;
    EXPECT_NE(refused.err.find(c.named), std::string::npos) << what;
    EXPECT_EQ(refused.out, "") << what;
  }
}

// The lists together name every program once, so none is forgotten when a list changes.
TEST(CommandLines, TheTablesNameEveryProgramBuilt) {
  std::map<std::string, int> named;
  for (const Program& p : kPrograms) ++named[p.name];
  for (const auto& [name, path] : builtPrograms()) EXPECT_EQ(named[name], 1) << name;
}

}  // namespace
}  // namespace varnok::commandlinetest
