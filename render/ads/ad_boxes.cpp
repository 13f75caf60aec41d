/*
 * Turns the ads now showing into labelled boxes for drawing and passes taps on banners back. The
 * ads are gathered from the network services the engine has, then each becomes a box with a
 * rectangle, a placement word and a label. A box keeps its ad's id and network, and a tap uses
 * these to find the ad again.
 */
#include "render/ads/ad_boxes.h"

#include <algorithm>

#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/vantor/advertisement.h"

namespace render {

namespace {

// Layout units per density-independent pixel: a landscape phone is about 400 of them tall.
constexpr float kUnitsPerDp = 1080.0f / 400;

const char* FormatName(kits::ads::AdFormat format) {
  switch (format) {
    case kits::ads::AdFormat::Banner:
      return "BANNER";
    case kits::ads::AdFormat::Interstitial:
      return "INTERSTITIAL";
    case kits::ads::AdFormat::Rewarded:
      return "REWARDED VIDEO";
    case kits::ads::AdFormat::RewardedInterstitial:
      return "REWARDED INTERSTITIAL";
    case kits::ads::AdFormat::Placement:
      return "VIDEO";
  }
  return "AD";
}

// Sizes are scaled by 2.7 and cut to the screen: a 320 by 50 banner becomes 864 by 135, and on a
// screen 1920 wide starting at 0 its centred left edge is 528. y grows upwards, so a banner at the
// bottom starts at screen.y itself.
engine::Rect BannerRect(const kits::ads::PlaceholderAd& ad, const engine::Rect& screen) {
  using kits::ads::AdPosition;
  const float w = std::min(static_cast<float>(ad.size.width) * kUnitsPerDp, screen.width);
  const float h = std::min(static_cast<float>(ad.size.height) * kUnitsPerDp, screen.height);
  const float left = screen.x, right = screen.x + screen.width - w,
              middleX = screen.x + (screen.width - w) / 2;
  const float bottom = screen.y, top = screen.y + screen.height - h,
              middleY = screen.y + (screen.height - h) / 2;
  switch (ad.position) {
    case AdPosition::Top:
      return {middleX, top, w, h};
    case AdPosition::Bottom:
      return {middleX, bottom, w, h};
    case AdPosition::TopLeft:
      return {left, top, w, h};
    case AdPosition::TopRight:
      return {right, top, w, h};
    case AdPosition::BottomLeft:
      return {left, bottom, w, h};
    case AdPosition::BottomRight:
      return {right, bottom, w, h};
    case AdPosition::Center:
      return {middleX, middleY, w, h};
  }
  // A position outside the enum lands at the top, the same answer PlacementName gives, so
  // rectangle and word agree.
  return {middleX, top, w, h};
}

const char* PlacementName(const kits::ads::PlaceholderAd& ad) {
  using kits::ads::AdPosition;
  if (ad.fullScreen) return "full-screen";
  switch (ad.position) {
    case AdPosition::Top:
      return "top";
    case AdPosition::Bottom:
      return "bottom";
    case AdPosition::TopLeft:
      return "top-left";
    case AdPosition::TopRight:
      return "top-right";
    case AdPosition::BottomLeft:
      return "bottom-left";
    case AdPosition::BottomRight:
      return "bottom-right";
    case AdPosition::Center:
      return "centre";
  }
  return "top";
}

}  // namespace

std::vector<AdBox> PlaceAds(const std::vector<kits::ads::PlaceholderAd>& ads,
                            const engine::Rect& screen) {
  std::vector<AdBox> boxes;
  // Two passes put banners first and full-screen ads last while keeping the given order within
  // each group.
  for (bool fullScreen : {false, true})
    for (const kits::ads::PlaceholderAd& ad : ads) {
      if (ad.fullScreen != fullScreen) continue;
      AdBox box;
      box.id = ad.id;
      box.network = ad.network;
      box.fullScreen = ad.fullScreen;
      box.placement = PlacementName(ad);
      // A full-screen ad's own size and position are ignored.
      box.rect = ad.fullScreen ? screen : BannerRect(ad, screen);
      box.label =
          std::string("AD ") + FormatName(ad.format) + " · " + ad.network + " · " + ad.adUnitId;
      if (!ad.fullScreen && !ad.filled) box.label += " (empty)";
      if (ad.testMode) box.label += " · test";
      boxes.push_back(std::move(box));
    }
  return boxes;
}

std::vector<kits::ads::PlaceholderAd> ShownAds(engine::Engine& engine) {
  std::vector<kits::ads::PlaceholderAd> ads;
  // A service that is not there adds nothing; the mobile ads come first in the list.
  if (auto* mobile = engine.FindService<kits::ads::MobileAds>()) {
    for (kits::ads::PlaceholderAd& ad : mobile->Placeholders())
      ads.push_back(std::move(ad));
  }
  if (auto* vantor = engine.FindService<kits::ads::vantor::Advertisement>())
    for (kits::ads::PlaceholderAd& ad : vantor->Placeholders())
      ads.push_back(std::move(ad));
  return ads;
}

// The box dates from a frame already drawn, so the ad is looked up afresh and a banner that has
// gone since is left alone. Id and network must both match.
void ClickAd(engine::Engine& engine, const AdBox& box) {
  if (box.fullScreen) return;
  auto* mobile = engine.FindService<kits::ads::MobileAds>();
  if (!mobile) return;
  for (const kits::ads::PlaceholderAd& ad : mobile->Placeholders())
    if (ad.id == box.id && ad.network == box.network && !ad.fullScreen) mobile->Click(box.id);
}

}  // namespace render
