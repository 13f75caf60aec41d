#pragma once

// What interstitials, rewarded videos and rewarded interstitials share; not for game code.

#include <functional>
#include <memory>
#include <string>

#include "kits/ads/common/placeholder.h"
#include "kits/ads/mobile/ad_types.h"
#include "kits/ads/mobile/mobile_ads_core.h"

namespace kits::ads {
class MobileAds;
}

namespace kits::ads::detail {

// The calls run on the network thread, only while the ad object lives; each may be empty.
struct LoadCalls {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failed;
};

struct ShowCalls {
  std::function<void()> opened;
  std::function<void(const AdValue&)> paid;
  std::function<void(const Reward&)> rewarded;
  std::function<void()> closed;
  std::function<void(const AdError&)> failed;
};

class FullScreenAd {
 public:
  FullScreenAd(const MobileAds& network, std::string adUnitId, AdFormat format);
  ~FullScreenAd() { Destroy(); }
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  void Load(LoadCalls calls);
  bool IsLoaded() const { return state_->loaded; }
  // A loaded ad is used up by its show; showing one that is not loaded fails to show.
  void Show(ShowCalls calls);
  void Destroy();

  const std::string& adUnitId() const { return adUnitId_; }
  const std::shared_ptr<AdState>& state() const { return state_; }

 private:
  std::weak_ptr<MobileAdsCore> core_;
  std::shared_ptr<AdState> state_ = std::make_shared<AdState>();
  std::string adUnitId_;
  AdFormat format_;
};

}  // namespace kits::ads::detail
