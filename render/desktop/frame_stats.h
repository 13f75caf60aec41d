#pragma once

#include <string>
#include <vector>

namespace render {

// The frame times of a run, for the frame rate it reports.
class FrameStats {
 public:
  void Add(double seconds) { times_.push_back(seconds); }
  int frames() const { return static_cast<int>(times_.size()); }
  double seconds() const;
  // Frames over the time they took; 0 before any frame.
  double framesPerSecond() const;
  // The frame time that `share` (0 to 1) of the frames stay within.
  double Percentile(double share) const;
  // "frames per second: 143.2 (1432 frames in 10.00 s, 95% of frames within 8.1 ms)".
  std::string Summary() const;

 private:
  std::vector<double> times_;
};

}  // namespace render
