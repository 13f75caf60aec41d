// The frame rate a run reports.
#include "render/desktop/frame_stats.h"

#include <gtest/gtest.h>

namespace {

// Feeds known frame times to a FrameStats and checks the totals, rate, percentiles and summary it
// derives, starting with the zeros it gives before any frame.
TEST(RenderFrameStats, RateAndSpreadOfTheFrameTimes) {
  render::FrameStats stats;
  EXPECT_EQ(stats.framesPerSecond(), 0);
  EXPECT_EQ(stats.Percentile(0.95), 0);
  for (int i = 0; i < 19; ++i)
    stats.Add(0.01);
  stats.Add(0.31);  // one slow frame
  EXPECT_EQ(stats.frames(), 20);
  EXPECT_NEAR(stats.seconds(), 0.5, 1e-9);
  // 20 frames over 19 x 0.01 + 0.31 = 0.5 s.
  EXPECT_NEAR(stats.framesPerSecond(), 40, 1e-9);
  // 19 of the 20 frames, exactly 95%, took 0.01 s.
  EXPECT_NEAR(stats.Percentile(0.95), 0.01, 1e-12);
  EXPECT_NEAR(stats.Percentile(1), 0.31, 1e-12);
  EXPECT_NEAR(stats.Percentile(0), 0.01, 1e-12);
  EXPECT_NE(stats.Summary().find("frames per second: 40.0 (20 frames in 0.50 s"), std::string::npos)
      << stats.Summary();
}

}  // namespace
