#include "kits/analytics/json_lines_file_sink.h"

#include <cerrno>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace kits::analytics {

JsonLinesFileSink::JsonLinesFileSink(std::filesystem::path file) : path_(std::move(file)) {
  errno = 0;
  out_.open(path_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out_) {
    const int error = errno;
    problem_ = path_.string() + ": cannot be opened for the analytics events";
    if (error != 0) problem_ += " (" + std::generic_category().message(error) + ")";
  }
}

void JsonLinesFileSink::Record(const AnalyticsEvent& event) {
  if (!problem_.empty()) return;
  nlohmann::ordered_json line;
  line["time"] = std::round(event.time * 1000) / 1000;  // milliseconds are plenty to read
  line["event"] = event.name;
  // Names that are not valid UTF-8 are written with replacement characters, not refused.
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::lock_guard lock(mutex_);
  out_ << text << '\n';
  out_.flush();
}

}  // namespace kits::analytics
