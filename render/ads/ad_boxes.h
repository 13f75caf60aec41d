#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "kits/ads/common/placeholder.h"

namespace render {

// A placeholder for an ad on the screen, where the network shows it, in layout units.
struct AdBox {
  uint64_t id = 0;
  std::string network;
  engine::Rect rect;
  bool fullScreen = false;
  // Where it is: "top", "bottom", "top-left", ..., "centre", or "full-screen".
  std::string placement;
  // What the box says: the format, the network, the unit, whether it is empty.
  std::string label;
};

// Where each ad goes: a banner at its position, its size in density-independent pixels taken at
// a phone's density; a full-screen ad over everything. Full-screen ads come after the banners.
std::vector<AdBox> PlaceAds(const std::vector<kits::ads::PlaceholderAd>& ads,
                            const engine::Rect& screen);

// The ads both networks show now; none when the engine has no networks.
std::vector<kits::ads::PlaceholderAd> ShownAds(engine::Engine& engine);

// A tap on a banner placeholder goes to its network, which reports the ad opened and closed.
void ClickAd(engine::Engine& engine, const AdBox& box);

}  // namespace render
