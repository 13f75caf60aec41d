#include "kits/analytics/json_lines_file_sink.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace kits::analytics {

JsonLinesFileSink::JsonLinesFileSink(std::filesystem::path file)
    : path_(std::move(file)), out_(path_, std::ios::out | std::ios::trunc | std::ios::binary) {
  if (!out_)
    throw std::runtime_error(path_.string() + ": cannot be opened for the analytics events");
}

void JsonLinesFileSink::Record(const AnalyticsEvent& event) {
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
