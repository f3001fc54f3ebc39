// The process-wide analytics sink.
// Only the main thread sends events, so the current sink needs no lock.
#include "platform/analytics/AnalyticsSink.hpp"

#include <utility>

namespace varnok {

namespace {

std::unique_ptr<AnalyticsSink>& sinkSlot() {
  static std::unique_ptr<AnalyticsSink> sink = std::make_unique<NullAnalyticsSink>();
  return sink;
}

}  // namespace

AnalyticsSink& AnalyticsSink::current() { return *sinkSlot(); }

std::unique_ptr<AnalyticsSink> AnalyticsSink::install(std::unique_ptr<AnalyticsSink> sink) {
  if (!sink) sink = std::make_unique<NullAnalyticsSink>();
  return std::exchange(sinkSlot(), std::move(sink));
}

}  // namespace varnok
