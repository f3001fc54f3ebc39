// varnok-monkey: two minutes of random play on one scene of the headless game, for the monkey
// tests and for replaying what they found. Exits 1 when the engine wrote an error line.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

#include "MonkeySession.hpp"
#include "app/GameRuntime.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/cli/CommandLine.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace varnok;
using namespace varnok::monkey;

namespace {

// Plays one scene at random from the command line and turns what the engine logged into an exit
// status. main has parse fill Options, arms the crash reporting, starts the GameRuntime and hands
// its world to playScene. Before each step playScene calls back, and noteStep renders a ready-made
// message into g_stepNote, the one piece of state shared with the crash handlers. printReport then
// writes the summary and the faults to stdout. The exit status is 0 without faults, 1 with them
// and 2 when a StartupError is caught.
struct Options {
  SessionSettings session;
  LaunchOptions launch;
  bool trace = false;
};

// The command line; the status to exit with when the program should not go on.
std::optional<int> parse(int argc, char** argv, Options& o) {
  // No option sets this, so a run from this tool is headless whatever the command line says.
  o.launch.headless = true;
  // The 4 in this help text is the default of SessionSettings::longest, which has no option here:
  // with the default 120 seconds a session ends at 480 at the latest. Change both together.
  cli::CommandLine line("varnok-monkey", "Plays one scene of the headless game at random until it "
                                         "has had --seconds of game time (a session "
                                         "ends anyway at 4 times that): taps, drags, throws, "
                                         "typing and presses of every button. Buttons that "
                                         "lead elsewhere are followed; after --excursion game "
                                         "seconds away the scene is loaded again. Prints "
                                         "one summary line, and every error line of the engine "
                                         "with the step that caused it; exits 1 when "
                                         "there was one. --steps and --trace replay a finding. "
                                         "Without --data-dir a fresh one is used.");
  CLI::App& app = line.app();
  SessionSettings& s = o.session;
  // Scene indices start at 0, so the last one accepted is kSceneCount - 1.
  app.add_option("--scene", s.scene, "The scene to play")
      ->required()
      ->check(CLI::Range(0, World::kSceneCount - 1));
  app.add_option("--seed", s.seed, "Seed of the random play")->capture_default_str();
  app.add_option("--seconds", s.seconds, "Game seconds to play")
      ->check(CLI::Range(0.0, 86400.0))
      ->capture_default_str();
  app.add_option("--fps", s.fps, "Frames per game second")
      ->check(CLI::Range(1.0, 1000.0))
      ->capture_default_str();
  app.add_option("--excursion", s.excursion,
                 "Game seconds away from the scene before it is loaded again")
      ->check(CLI::Range(0.001, 86400.0))
      ->capture_default_str();
  app.add_option("--steps", s.lastStep, "Stop after this step (0: play the whole time)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--trace", o.trace, "Print each step and the game's debug lines");
  app.add_option("--data-dir", o.launch.dataDir, "The game's data directory");
  app.add_option("--service-uri", o.launch.serviceUri, "The game server's address");
  app.add_option("--assets", o.launch.assetsDir, "The game's assets")
      ->check(CLI::ExistingDirectory);
  return line.parse(argc, argv);
}

// The step under way, ready to be written from a crash handler, where nothing may allocate.
char g_stepNote[512] = "monkey: died before the first step\n";

// Does all the formatting while the program is still healthy, so that the crash path only has to
// write bytes. snprintf cuts a long action to fit the buffer and still ends it with a null, which
// writeStepNote's strlen relies on.
void noteStep(long step, int scene, const Options& o, const std::string& action) {
  std::snprintf(g_stepNote, sizeof g_stepNote,
                "monkey: died in step %ld (in scene %d) of scene %d seed %llu: %s\n"
                "replay: varnok-monkey --scene %d --seed %llu --steps %ld --trace\n",
                step, scene, o.session.scene, static_cast<unsigned long long>(o.session.seed),
                action.c_str(), o.session.scene, static_cast<unsigned long long>(o.session.seed),
                step);
}

// Uses only write and strlen because it runs inside signal handlers, where printf or an allocation
// could deadlock or fail on a damaged heap.
void writeStepNote() {
  // The result is taken only to satisfy compilers that warn about an unused one; a dying process
  // can do nothing about a failed write.
  ssize_t ignored = ::write(STDERR_FILENO, g_stepNote, std::strlen(g_stepNote));
  (void)ignored;
}

// Under the address sanitizer nothing refers to this function, hence the attribute.
[[maybe_unused]] void onFatalSignal(int signal) {
  writeStepNote();
  // With the default action restored, raising the signal again ends the process by that same
  // signal, so the caller sees a real crash and not a normal exit.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Under the sanitizers their own report comes first (they catch the faults themselves); without
// them, the signal of the crash.
void reportCrashesWithTheStep() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(writeStepNote);
#else
  // SIGABRT also covers failed assertions and uncaught exceptions, since std::terminate calls
  // abort by default.
  for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, onFatalSignal);
#endif
}

// A data directory of the run's own, removed at the end.
class ScratchDir {
 public:
  // The process id together with a random number keeps runs that go on side by side out of each
  // other's directory.
  ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("varnok-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The overload with an error code does not report a failed removal by throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same directory a second time, possibly while the other object still
  // uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void printReport(const Options& o, const SessionReport& r) {
  std::ostringstream visited;
  for (int s : r.visited) visited << ' ' << s;
  // The string built for the error count is a temporary, but it lives until the whole printf call
  // is done, so its c_str() stays valid here.
  std::printf(
      "monkey: scene %d seed %llu: %ld steps, %ld frames, %.1f s of game time (%.1f s in the "
      "scene, "
      "%d returns%s), visited%s: %s\n",
      o.session.scene, static_cast<unsigned long long>(o.session.seed), r.steps, r.frames,
      r.seconds, r.secondsInScene, r.returns, r.cut ? ", cut at the longest session" : "",
      visited.str().c_str(),
      r.faults.empty() ? "clean" : (std::to_string(r.faults.size()) + " error line(s)").c_str());
  for (const Fault& f : r.faults)
    std::printf("monkey: error in step %ld at %.2f s (in scene %d) after \"%s\": %s\n", f.step,
                f.time, f.scene, f.action.c_str(), f.line.c_str());
  // Replaying up to the first fault kept is enough to see it again, so the command stops at that
  // step.
  if (!r.faults.empty())
    std::printf("replay: varnok-monkey --scene %d --seed %llu --steps %ld --trace\n",
                o.session.scene, static_cast<unsigned long long>(o.session.seed),
                r.faults.front().step);
  // The runtime is still alive at this point; flushing now keeps the report even if tearing it
  // down crashes.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (std::optional<int> status = parse(argc, argv, o)) return *status;
  reportCrashesWithTheStep();
  setDebugLogToStderr(o.trace);
  // Declared outside the try block so that the runtime is destroyed before the directory it works
  // in is removed.
  std::optional<ScratchDir> scratch;
  // The scratch directory is made only when no --data-dir was given, so a directory named by the
  // user is not removed.
  if (!o.launch.dataDir) o.launch.dataDir = scratch.emplace().path().string();
  try {
    GameRuntime runtime(o.launch);
    runtime.start();
    SessionReport report =
        playScene(runtime.world(), o.session, [&](long step, int scene, const std::string& action) {
          // The note is set before the trace line is printed and before the step is played, so a
          // crash from here on names this step.
          noteStep(step, scene, o, action);
          if (o.trace)
            std::fprintf(stderr, "monkey: step %ld (in scene %d): %s\n", step, scene,
                         action.c_str());
        });
    printReport(o, report);
    return report.faults.empty() ? 0 : 1;
  } catch (const StartupError& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 2;
  }
}
