// Placeholders for the ads the networks show: where each goes and what it says.
#include "render/ads/ad_boxes.h"

#include <gtest/gtest.h>

namespace {

using kits::ads::AdPosition;
using kits::ads::PlaceholderAd;

// Builds banners, filled or empty, and one full-screen ad, hands them to render::PlaceAds with a
// 1920 x 1080 screen, and checks the returned boxes for position, shape, order and label. The
// layout has y pointing up, so a box touches the top edge when y + height is 1080 and the bottom
// edge when y is 0. One test takes a single banner through a table of positions; the other passes
// both kinds of ad in one call.
PlaceholderAd Banner(uint64_t id, AdPosition position, bool filled = true) {
  PlaceholderAd ad;
  ad.id = id;
  ad.network = "MobileAds";
  ad.adUnitId = "banner-unit";
  ad.size = kits::ads::AdSize::Banner();
  ad.position = position;
  ad.filled = filled;
  return ad;
}

TEST(RenderAds, BannersSitWhereTheirNetworkPutsThem) {
  const engine::Rect screen{0, 0, 1920, 1080};
  struct Case {
    AdPosition position;
    bool left, right, top, bottom;  // touching that edge of the screen
  };
  const Case cases[] = {
      {AdPosition::Top, false, false, true, false},
      {AdPosition::Bottom, false, false, false, true},
      {AdPosition::TopLeft, true, false, true, false},
      {AdPosition::TopRight, false, true, true, false},
      {AdPosition::BottomLeft, true, false, false, true},
      {AdPosition::BottomRight, false, true, false, true},
      {AdPosition::Center, false, false, false, false},
  };
  for (const Case& c : cases) {
    const auto boxes = render::PlaceAds({Banner(1, c.position)}, screen);
    ASSERT_EQ(boxes.size(), 1u);
    const engine::Rect r = boxes[0].rect;
    const int position = static_cast<int>(c.position);
    // Each flag is compared with the edge test itself, so a false also demands that the box keeps
    // off that edge: Center must touch none of the four.
    EXPECT_EQ(r.x == 0, c.left) << position;
    EXPECT_EQ(r.x + r.width == 1920, c.right) << position;
    EXPECT_EQ(r.y + r.height == 1080, c.top) << position;
    EXPECT_EQ(r.y == 0, c.bottom) << position;
    // A banner keeps its shape: 320 x 50.
    EXPECT_NEAR(r.width / r.height, 320.0f / 50, 1e-3f) << position;
    if (!c.left && !c.right) {
      EXPECT_NEAR(r.center().x, 960, 1e-3f) << position;
    }
  }
}

TEST(RenderAds, FullScreenAdsCoverEverythingAndEveryBoxSaysWhatItIs) {
  const engine::Rect screen{0, 0, 1920, 1080};
  PlaceholderAd video;
  video.id = 2;
  video.network = "Vantor";
  video.adUnitId = "rewardedVideo";
  video.format = kits::ads::AdFormat::Placement;
  video.fullScreen = true;
  // The video goes in first and is expected second, so the order checked below has to come from
  // PlaceAds and not from the input.
  const auto boxes = render::PlaceAds({video, Banner(1, AdPosition::Top, false)}, screen);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FALSE(boxes[0].fullScreen);  // banners first, full-screen ads over them
  EXPECT_NE(boxes[0].label.find("banner-unit"), std::string::npos);
  EXPECT_NE(boxes[0].label.find("(empty)"), std::string::npos);
  EXPECT_TRUE(boxes[1].fullScreen);
  EXPECT_EQ(boxes[1].rect, screen);
  EXPECT_NE(boxes[1].label.find("Vantor"), std::string::npos);
}

}  // namespace
