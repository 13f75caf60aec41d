#pragma once

#include <chrono>

namespace render {

// How large to draw the 3D view, as a share of the window: lowered a step while frames take
// longer than a sixtieth of a second, raised a step while they are well within it. Widgets are
// always drawn at the window's full size. The first step below full size is a larger one:
// stretching the smaller picture over the window is a pass of its own, which a view only
// slightly smaller does not win back.
class ViewScale {
 public:
  static constexpr float kLowest = 0.5f;
  static constexpr float kStep = 0.125f;
  static constexpr float kFirstStep = 0.25f;

  // Called once a frame, before the view is drawn.
  float Next();
  // The same from a frame time given (seconds), for tests.
  float Next(double frameSeconds);
  float scale() const { return scale_; }

 private:
  std::chrono::steady_clock::time_point last_{};
  double average_ = 0;
  int frames_ = 0;
  float scale_ = 1;
};

}  // namespace render
