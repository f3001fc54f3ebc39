// The session's clock and its excursions. Frames run as the headless runner runs them: each one
// starts once every request under way has its reply or has timed out, so a session plays the
// same with a slow server as with a fast one.
#include "MonkeySession.hpp"

#include <algorithm>
#include <random>

#include "MonkeyPlayer.hpp"
#include "online/WSConnection.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok::monkey {

namespace {

constexpr size_t kKeptFaults = 20;

// Counts frames and game time straight into the session's report, so the loop in playScene and the
// player's own frame stepping share one set of limits.
class SessionClock {
 public:
  SessionClock(World& world, const SessionSettings& settings, SessionReport& report)
      : world_(world), settings_(settings), report_(report) {}

  // Stops early once the session is over, even in mid-action: the rest of that action still queues
  // its events, but its remaining calls here run no frame.
  void run(long frames) {
    for (long i = 0; i < frames && !over(); ++i) {
      if (WSConnection* connection = world_.findSystem<WSConnection>())
        connection->waitForReplies();
      double before = world_.time();
      world_.runFrame(1.0 / settings_.fps);
      // A paused or slowed game may advance its clock by little or nothing, and the limits in
      // over() would then never be reached. Each frame therefore counts for at least its normal
      // share: at 50 fps and a normal scale of 1, 0.02 seconds.
      double advanced = std::max(world_.time() - before, settings_.normalTimeScale / settings_.fps);
      ++report_.frames;
      report_.seconds += advanced;
      report_.visited.insert(world_.sceneIndex());
      if (world_.sceneIndex() == settings_.scene) {
        report_.secondsInScene += advanced;
        awaySince_ = -1;
      } else if (awaySince_ < 0) {
        // Set only on the first frame away; moving on to a third scene does not restart the count.
        awaySince_ = report_.seconds;
      }
    }
  }

  // With seconds 60 and longest 3, the session ends after 60 seconds in the scene or 180 in all.
  bool over() const {
    return report_.secondsInScene >= settings_.seconds ||
           report_.seconds >= settings_.seconds * settings_.longest;
  }
  bool excursionOver() const {
    return awaySince_ >= 0 && report_.seconds - awaySince_ >= settings_.excursion;
  }
  void back() { awaySince_ = -1; }

 private:
  World& world_;
  const SessionSettings& settings_;
  SessionReport& report_;
  double awaySince_ = -1;
};

// Lines past the limit are still taken, so they cannot be blamed on a later step.
void keepFaults(SessionReport& report, long step, const std::string& action, int scene) {
  for (std::string& line : takeErrorLines())
    if (report.faults.size() < kKeptFaults)
      report.faults.push_back({step, report.seconds, scene, action, std::move(line)});
}

}  // namespace

uint64_t sceneSeed(uint64_t seed, int scene) {
  // seed_seq keeps 32 bits of each value, so the seed goes in as two halves.
  std::seed_seq mixed{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                      static_cast<uint32_t>(scene)};
  uint32_t words[2];
  mixed.generate(words, words + 2);
  return (static_cast<uint64_t>(words[0]) << 32) | words[1];
}

SessionReport playScene(World& world, const SessionSettings& settings,
                        const StepObserver& observe) {
  SessionReport report;
  SessionClock clock(world, settings, report);
  takeErrorLines();  // what came before the session is not the session's
  if (!world.loadSceneNow(settings.scene)) {
    keepFaults(report, 0, "load scene " + std::to_string(settings.scene), world.sceneIndex());
    return report;
  }
  keepFaults(report, 0, "load scene " + std::to_string(settings.scene), settings.scene);
  MonkeyPlayer player(world, sceneSeed(settings.seed, settings.scene), settings.fps,
                      [&clock](long frames) { clock.run(frames); });
  while (!clock.over() && (settings.lastStep == 0 || report.steps < settings.lastStep)) {
    if (clock.excursionOver()) {
      clock.back();
      ++report.returns;
      world.loadSceneNow(settings.scene);
    }
    Action action = player.next();
    ++report.steps;
    // Told before the action plays, so the observer knows the step even if playing it never
    // returns.
    if (observe) observe(report.steps, world.sceneIndex(), action.description);
    // Read first because the action may change scene; its faults belong to where it began.
    int scene = world.sceneIndex();
    action.play();
    keepFaults(report, report.steps, action.description, scene);
  }
  report.cut = report.secondsInScene < settings.seconds &&
               report.seconds >= settings.seconds * settings.longest;
  return report;
}

}  // namespace varnok::monkey
