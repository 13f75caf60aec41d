#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "kits/analytics/analytics_sink.h"

namespace kits::analytics {

// Writes one JSON object per line, {"time": <seconds since start>, "event": "<name>"}, so a
// person can follow which events fired. The file is started afresh when the sink opens it, and
// each line is flushed as it is written.
class JsonLinesFileSink final : public AnalyticsSink {
 public:
  // The file's name in the data directory.
  static constexpr const char* kFileName = "analytics.jsonl";

  // A file that cannot be opened for writing (a read-only data directory) makes a sink that drops
  // every event, and problem() names the file and the reason.
  explicit JsonLinesFileSink(std::filesystem::path file);

  void Record(const AnalyticsEvent& event) override;
  std::string problem() const override { return problem_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  const std::filesystem::path path_;
  std::string problem_;
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace kits::analytics
