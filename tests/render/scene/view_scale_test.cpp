// The 3D view's size follows the frame rate: a step down while frames are slow, back up while
// they are quick, never below its floor, judged only on frames drawn at the size in use, and
// never just below full size.
#include "render/scene/view_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ViewScale, StepsDownWhileSlowAndBackUpWhileQuick) {
  render::ViewScale scale;
  for (int i = 0; i < 29; ++i)
    EXPECT_EQ(scale.Next(0.05), 1.0f);  // not judged before it settles
  // The first step is the larger one, the next ones the smaller.
  EXPECT_EQ(scale.Next(0.05), 1.0f - render::ViewScale::kFirstStep);
  for (int i = 0; i < 29; ++i)
    scale.Next(0.05);
  EXPECT_EQ(scale.Next(0.05), 1.0f - render::ViewScale::kFirstStep - render::ViewScale::kStep);
  for (int i = 0; i < 600; ++i)
    scale.Next(0.05);
  EXPECT_EQ(scale.scale(), render::ViewScale::kLowest);
  // Frames that hold the rate leave it where it is; quick ones raise it.
  for (int i = 0; i < 200; ++i)
    scale.Next(1.0 / 60);
  EXPECT_EQ(scale.scale(), render::ViewScale::kLowest);
  for (int i = 0; i < 600; ++i) {
    scale.Next(0.005);
    EXPECT_GT(std::fabs(scale.scale() - (1.0f - render::ViewScale::kStep)), 1e-6f);
  }
  EXPECT_EQ(scale.scale(), 1.0f);
}

}  // namespace
