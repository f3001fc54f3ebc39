// Event names and texts are read by the analytics dashboards, so they never change spelling.
// A sink that fails, or throws, changes nothing in the game: one debug line at most.
#include "services/eventManager.hpp"

#include "platform/analytics/AnalyticsSink.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok {

namespace {

const char* truth(bool value) { return value ? "True" : "False"; }

void send(const std::string& name, const AnalyticsParams& params = {}) {
  try {
    AnalyticsSink::current().sendEvent(name, params);
  } catch (const std::exception& e) {
    debugLog("analytics: " + name + " not sent: " + e.what());
  } catch (...) {
    debugLog("analytics: " + name + " not sent");
  }
}

}  // namespace

void eventManager::eventOpenGame(std::string version) {
  send("eventOpenGame", {{"data", "version: " + version}});
}

void eventManager::eventGameFinish(int rank, int scene, bool enjoyMode, bool isWin) {
  send("eventGameFinish",
       {{"data", "rank: " + std::to_string(rank) + "scene: " + std::to_string(scene) +
                     ", isWin: " + truth(isWin) + ", enjoyMode: " + truth(enjoyMode)}});
}

void eventManager::eventWinGame(int win) { send("eventWinGame" + std::to_string(win)); }

void eventManager::eventRateShow() { send("eventRateShow"); }

void eventManager::eventRateYes() { send("eventRateYes"); }

void eventManager::eventRateNo() { send("eventRateNo"); }

void eventManager::describe(TypeBuilder<eventManager>& t) {
  t.action("eventOpenGame", &eventManager::eventOpenGame)
      .action("eventGameFinish", &eventManager::eventGameFinish)
      .action("eventWinGame", &eventManager::eventWinGame)
      .action("eventRateShow", &eventManager::eventRateShow)
      .action("eventRateYes", &eventManager::eventRateYes)
      .action("eventRateNo", &eventManager::eventRateNo);
}

}  // namespace varnok
