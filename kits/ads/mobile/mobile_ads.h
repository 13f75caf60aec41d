#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "kits/ads/ad_network_settings.h"
#include "kits/ads/common/main_thread_dispatcher.h"
#include "kits/ads/common/placeholder.h"
#include "kits/ads/mobile/ad_types.h"

namespace kits::ads {

namespace detail {
class MobileAdsCore;
}

// The first ad network, simulated in-process as its settings describe. Every event of it and of
// its ad objects (InterstitialAd, RewardedAd, BannerView, RewardedInterstitialAd) is delivered on
// the network's own thread, never inside the call that caused it. Handlers that touch game state
// hand their work to dispatcher(), which runs it on the main thread in the next frame update.
//
// Added to the engine as a system; destroying it stops its thread: events still due are dropped
// and no handler runs afterwards (so a handler may keep a reference to the network or its
// dispatcher). Ad objects may outlive it; they then do nothing. Destroy it on the main thread.
//
// Delays are real seconds, or, given the engine's clock, seconds of its real (unscaled) time:
// each frame then first delivers, on the network thread, every event due by the frame's time,
// so a run of fixed-time frames gives the same events in the same frames every time.
class MobileAds final : public engine::EngineSystem {
 public:
  using InitializationCallback = std::function<void(const InitializationStatus&)>;

  // `clock`, when given, is the engine's, which owns this system and so outlives it.
  MobileAds(MobileAdsSettings settings, engine::Log& log, const engine::Clock* clock = nullptr);
  ~MobileAds() override;
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // Reports every adapter of the settings (class name, state, description) on the network
  // thread, once the initialisation delay has passed.
  void Initialize(InitializationCallback onComplete);

  MainThreadDispatcher& dispatcher() { return dispatcher_; }

  // The ads on screen now, for a desktop build to draw placeholders. Safe on any thread.
  std::vector<PlaceholderAd> Placeholders() const;
  // The user taps a banner placeholder: its view reports opened, then closed.
  void Click(uint64_t placeholderId);

  // New settings for the requests made from now on (main thread); every unit's scripts start
  // again from their first entry. What is already under way keeps its outcome.
  void Configure(MobileAdsSettings settings);

  // With the engine's clock: delivers the events due by this frame's time.
  void EarlyUpdate() override;
  // Runs the dispatcher's work: the next frame update after it was handed over.
  void Update(double dt) override;

  // For the ad objects.
  std::weak_ptr<detail::MobileAdsCore> core() const { return core_; }

 private:
  const engine::Clock* clock_;
  MainThreadDispatcher dispatcher_;
  std::shared_ptr<detail::MobileAdsCore> core_;
};

}  // namespace kits::ads
