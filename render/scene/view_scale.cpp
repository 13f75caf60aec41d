#include "render/scene/view_scale.h"

#include <algorithm>

namespace render {

namespace {

constexpr double kBudget = 1.0 / 60;
// Frames between two changes, so that a change is judged on frames drawn at its size.
constexpr int kSettle = 30;

}  // namespace

float ViewScale::Next() {
  const auto now = std::chrono::steady_clock::now();
  const bool first = last_ == std::chrono::steady_clock::time_point{};
  const double seconds = first ? kBudget : std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return Next(seconds);
}

float ViewScale::Next(double frameSeconds) {
  average_ = frames_ == 0 ? frameSeconds : average_ * 0.9 + frameSeconds * 0.1;
  if (++frames_ < kSettle) return scale_;
  if (average_ > kBudget * 1.1 && scale_ > kLowest) {
    scale_ = std::max(kLowest, scale_ - (scale_ >= 1 ? kFirstStep : kStep));
    frames_ = 0;
  } else if (average_ < kBudget * 0.8 && scale_ < 1) {
    scale_ = scale_ + kStep > 1 - kFirstStep ? 1.0f : scale_ + kStep;
    frames_ = 0;
  }
  return scale_;
}

}  // namespace render
