// The process-wide analytics sink.
// Only the main thread sends events, so the current sink needs no lock.
#include "platform/analytics/AnalyticsSink.hpp"

#include <utility>

namespace varnok {

namespace {

std::unique_ptr<AnalyticsSink>& slot() {
  static std::unique_ptr<AnalyticsSink> sink = std::make_unique<NullAnalyticsSink>();
  return sink;
}

}  // namespace

AnalyticsSink& AnalyticsSink::current() { return *slot(); }

std::unique_ptr<AnalyticsSink> AnalyticsSink::install(std::unique_ptr<AnalyticsSink> sink) {
  if (!sink) sink = std::make_unique<NullAnalyticsSink>();
  return std::exchange(slot(), std::move(sink));
}

}  // namespace varnok
