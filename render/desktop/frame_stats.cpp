/*
 * Turns a list of frame durations in seconds into a frame rate, a percentile and one printable
 * line, working from the whole list at each call.
 */
#include "render/desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace render {

double FrameStats::seconds() const {
  return std::accumulate(times_.begin(), times_.end(), 0.0);
}

double FrameStats::framesPerSecond() const {
  const double total = seconds();
  return total > 0 ? static_cast<double>(times_.size()) / total : 0;
}

double FrameStats::Percentile(double share) const {
  if (times_.empty()) return 0;
  std::vector<double> sorted = times_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: with 10 frames and a share of 0.95, ceil(9.5) is 10, so index 9, the slowest
  // frame, answers; a share of 0 gives index 0.
  const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size()));
  const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::Summary() const {
  char line[160];
  std::snprintf(line, sizeof line,
                "frames per second: %.1f (%d frames in %.2f s, 95%% of frames within %.1f ms)",
                framesPerSecond(), frames(), seconds(), Percentile(0.95) * 1000);
  return line;
}

}  // namespace render
