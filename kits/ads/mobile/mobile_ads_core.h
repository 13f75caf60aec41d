#pragma once

// Internals of the first network shared by MobileAds and its ad objects; not for game code.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "kits/ads/ad_network_settings.h"
#include "kits/ads/common/event_thread.h"
#include "kits/ads/common/placeholder.h"
#include "kits/ads/mobile/ad_types.h"

namespace kits::ads::detail {

// One ad object as the network thread sees it. Handlers run inside Deliver, which does nothing
// once the object is cut off; cutting off waits for a handler that is running (on another
// thread), so after Cut returns no handler of the object runs any more.
class AdState {
 public:
  template <class F>
  void Deliver(F&& deliver) {
    std::lock_guard lock(mutex_);
    if (alive_) deliver();
  }
  void Cut() {
    std::lock_guard lock(mutex_);
    alive_ = false;
  }
  bool alive() {
    std::lock_guard lock(mutex_);
    return alive_;
  }

  std::atomic<bool> loaded{false};
  // The placeholder of the full-screen ad being shown; only touched inside Deliver or after Cut.
  uint64_t showing = 0;

 private:
  std::recursive_mutex mutex_;  // a handler may destroy its own ad object
  bool alive_ = true;
};

struct LoadPlan {
  Fill fill = Fill::Loaded;
  double delay = 0;
  AdError error;
};

struct ShowPlan {
  ShowOutcome outcome = ShowOutcome::Completed;
  double seconds = 0;
  AdError error;
  Reward reward;
  std::optional<AdValue> paid;
};

class MobileAdsCore {
 public:
  MobileAdsCore(MobileAdsSettings settings, engine::Log& log, DelayTiming timing);

  // A copy: the settings may be replaced while the network runs.
  MobileAdsSettings settings() const;
  // New settings for the requests made from now on; the unit scripts start again.
  void Configure(MobileAdsSettings settings);
  EventThread& thread() { return thread_; }

  // The outcome of the next load (show) of a unit, following its script.
  LoadPlan NextLoad(const std::string& adUnitId);
  ShowPlan NextShow(const std::string& adUnitId);
  double ShowSeconds(const std::string& adUnitId) const;

  // The ads on screen. `onClick` runs on the thread that calls Click.
  uint64_t AddPlaceholder(PlaceholderAd ad, bool visible, std::function<void()> onClick = {});
  void ChangePlaceholder(uint64_t id,
                         const std::function<void(PlaceholderAd&, bool& visible)>& change);
  void RemovePlaceholder(uint64_t id);
  std::vector<PlaceholderAd> Placeholders() const;
  void Click(uint64_t id);

 private:
  // Under the lock.
  const AdUnitSettings* Find(const std::string& adUnitId) const;

  MobileAdsSettings settings_;
  mutable std::mutex mutex_;
  std::map<std::string, size_t> loads_;
  std::map<std::string, size_t> shows_;
  struct Shown {
    PlaceholderAd ad;
    bool visible;
    std::function<void()> onClick;
  };
  std::map<uint64_t, Shown> placeholders_;
  uint64_t nextPlaceholder_ = 1;
  EventThread thread_;  // last: stopped before the rest goes
};

}  // namespace kits::ads::detail
