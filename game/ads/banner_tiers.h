#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/admob_events.h"
#include "game/ads/admob_id.h"
#include "game/ads/ads_loading_status.h"
#include "game/ads/pending_load.h"
#include "kits/ads/common/placeholder.h"

namespace engine {
class Engine;
}
namespace kits::ads {
class BannerView;
}

namespace silverback {

class AdmobAdsManager;

// What one step of a banner reports: a diagnostic line, an analytics event, either or none.
struct BannerReport {
  const char* line = nullptr;
  std::optional<AdmobEvents> event;
};

// Where a tier's "shown" line goes among the steps of showing its view.
enum class ShownLineAt { BeforeHide, AfterHide, AfterPosition };

// One price tier of a banner: its unit, its view, its flag and what each step reports.
struct BannerTier {
  std::string ADMobID::*unit;
  std::unique_ptr<kits::ads::BannerView> AdmobAdsManager::*view;
  bool& (*flag)(engine::Engine&);
  BannerReport load;
  BannerReport loaded;
  // The failure's line is followed by " :: " and the error's text when `failedWithError` is set.
  BannerReport failed;
  bool failedWithError = false;
  BannerReport shown;
  ShownLineAt shownAt = ShownLineAt::AfterPosition;
  const char* hideLine;
  bool hideLineFirst = false;  // the line before hiding the view, else after
  BannerReport opened;
  BannerReport closed;
};

// One banner: its class-wide state, how it is shown and its two tiers, medium then low. Small
// banners hide themselves before showing, load when neither tier is set, move their tier flags
// on each load and hear no open or close; the medium rectangle shows where it is asked to.
struct BannerKind {
  bool small;
  const char* errorLine;  // followed by the error's text
  AdsLoadingStatus& (*status)(engine::Engine&);
  AdsLoadingStatus failedStatus;
  bool& (*loaded)(engine::Engine&);
  std::vector<PendingLoad>& (*pending)(engine::Engine&);
  void (AdmobAdsManager::*load)();
  // Where the banner is made and shown; the medium rectangle is made bottom-left.
  AdPosition AdmobAdsManager::*position;
  kits::ads::AdSize (*size)();
  BannerTier medium;
  BannerTier low;
};

extern const BannerKind kFirstSmallBanner;
extern const BannerKind kSecondSmallBanner;
extern const BannerKind kMediumBanner;

}  // namespace silverback
