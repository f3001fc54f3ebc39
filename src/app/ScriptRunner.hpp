// The headless runner's script interpreter: one line at a time, frames at a fixed rate of
// simulated time, JSON lines on stdout, and exit status 2 with "error: ..." on a bad line.
#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnok {

class World;
class PreferenceStore;
struct UiItem;

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits arguments at spaces; a double-quoted argument may hold spaces and "" is empty. `quoted`,
// when given, says for each argument whether it was written in quotes.
std::vector<std::string> splitScriptArguments(const std::string& text,
                                              std::vector<bool>* quoted = nullptr);

// Whether two frames' interfaces look the same (what `settle` waits for).
bool sameLook(const std::vector<UiItem>& a, const std::vector<UiItem>& b);
// Seconds the interface must look the same for `settle`.
constexpr double kSettledSeconds = 0.25;

class ScriptRunner {
 public:
  ScriptRunner(World& world, PreferenceStore& prefs, std::ostream& out, double fps);

  // Runs the script to its end or to `quit`; returns the exit status (0, or 2 after an
  // error line has been written to `err`).
  int run(std::istream& script, std::ostream& err);
  // One line; throws ScriptError for a bad one. Returns false on quit.
  bool execute(const std::string& line);
  // Ends the run early, between frames, once `done` says so (a windowed run that took its
  // screenshot, or whose window was closed).
  void stopWhen(std::function<bool()> done) { stopWhen_ = std::move(done); }
  // What `screenshot FILE` does: only a window can take one. The taker returns false with the
  // reason when the file cannot be written.
  using ScreenshotTaker = std::function<bool(const std::string& file, std::string& why)>;
  void takeScreenshotsWith(ScreenshotTaker taker) { screenshot_ = std::move(taker); }

 private:
  void runFrames(long count);
  void waitSeconds(double seconds);
  void settle(double longest);
  void pointer(const std::string& kind, const std::vector<std::string>& args);
  void drag(const std::vector<std::string>& args);
  void click(const std::string& target);
  void type(const std::string& target, const std::string& text);
  void call(const std::vector<std::string>& args);
  void setPreference(const std::string& key, const std::string& value, bool quoted);

  World& world_;
  PreferenceStore& prefs_;
  std::ostream& out_;
  double fps_;
  std::function<bool()> stopWhen_;
  ScreenshotTaker screenshot_;
};

}  // namespace varnok
