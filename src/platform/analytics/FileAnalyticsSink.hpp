// The local stand-in for a phone's analytics service: every event becomes one JSON line,
// {"name": ..., "data": ...}, appended to a file of the game's state directory (analytics.jsonl).
// Past its cap the file is set aside once as analytics.jsonl.1 (replacing the one before), so the
// record of a long-played game stays within twice the cap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsSink.hpp"
#include "platform/base/BackgroundWriter.hpp"

namespace varnok {

class FileAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::uint64_t kCapBytes = 4 * 1024 * 1024;

  explicit FileAnalyticsSink(std::filesystem::path file, std::uint64_t capBytes = kCapBytes);
  ~FileAnalyticsSink() override;  // the lines still waiting are written first

  // From now on the lines are appended on a writer thread of the sink's own, so an event never
  // makes a frame wait for the disk; in their order all the same.
  void appendInBackground();

  // Appends the line with one write, so a crash never leaves half an event behind. A failing
  // write drops the event with one debug line; the same failure again is not logged again.
  void sendEvent(const std::string& name, const AnalyticsParams& params) override;

  // The line for an event, without its newline. Parameters follow the name, keys in order; a
  // parameter called "name" cannot replace the event's name and is left out.
  static std::string line(const std::string& name, const AnalyticsParams& params);

  const std::filesystem::path& file() const { return record_->file; }

 private:
  // The file and what became of its last append: used by one thread at a time, the writer's
  // once there is one.
  struct Record {
    std::filesystem::path file;
    std::uint64_t capBytes;
    std::string lastError;
    void setAsideWhenFull();
    void append(const std::string& name, const std::string& bytes);
  };

  std::shared_ptr<Record> record_;
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace varnok
