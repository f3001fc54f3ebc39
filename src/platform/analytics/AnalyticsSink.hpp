// The narrow door to wherever usage events go: a named event with named text parameters.
// Sending is fire and forget; the app picks the sink at start and the game never sees which.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varnok {

using AnalyticsParams = std::map<std::string, std::string>;

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;

  // An event without parameters when `params` is empty. Never fails loudly: a sink that cannot
  // deliver says so in the debug log at most.
  virtual void sendEvent(const std::string& name, const AnalyticsParams& params) = 0;

  // The sink in use; a recording null one until the app installs another.
  static AnalyticsSink& current();
  // Makes `sink` current (nullptr: a fresh null sink) and hands back the one replaced.
  static std::unique_ptr<AnalyticsSink> install(std::unique_ptr<AnalyticsSink> sink);
};

// Keeps the events in memory, for tests and for runs without a sink.
class NullAnalyticsSink : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    AnalyticsParams params;
    friend bool operator==(const Event&, const Event&) = default;
  };

  void sendEvent(const std::string& name, const AnalyticsParams& params) override {
    events_.push_back({name, params});
  }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
};

}  // namespace varnok
