#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>

#include "kits/analytics/analytics_sink.h"

namespace kits::analytics {

// Writes one JSON object per line, {"time": <seconds since start>, "event": "<name>"}, so a
// person can follow which events fired. The file is started afresh when the sink opens it, and
// each line is flushed as it is written.
class JsonLinesFileSink final : public AnalyticsSink {
 public:
  // The file's name in the data directory.
  static constexpr const char* kFileName = "analytics.jsonl";

  // Throws std::runtime_error when the file cannot be opened for writing.
  explicit JsonLinesFileSink(std::filesystem::path file);

  void Record(const AnalyticsEvent& event) override;
  const std::filesystem::path& path() const { return path_; }

 private:
  const std::filesystem::path path_;
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace kits::analytics
