#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "kits/ads/ad_network_settings.h"
#include "kits/ads/common/event_thread.h"
#include "kits/ads/common/main_thread_dispatcher.h"
#include "kits/ads/common/placeholder.h"
#include "kits/ads/vantor/listeners.h"

namespace kits::ads::vantor {

// The second ad network, simulated in-process as its settings describe. Delays run on the
// network's own thread; the listener calls themselves are made on the main thread, in the
// network's frame update (never inside the call that caused them), so listeners may touch game
// state directly. Call it from the main thread only.
//
// Added to the engine as a system; destroying it stops its thread and drops every call still
// due. A placement is loaded by a successful load and used up by its show.
//
// Delays are real seconds, or, given the engine's clock, seconds of its real (unscaled) time,
// as for the first network (MobileAds).
class Advertisement final : public engine::EngineSystem {
 public:
  // `clock`, when given, is the engine's, which owns this system and so outlives it.
  Advertisement(VantorSettings settings, engine::Log& log, const engine::Clock* clock = nullptr);
  ~Advertisement() override;
  Advertisement(const Advertisement&) = delete;
  Advertisement& operator=(const Advertisement&) = delete;

  // An empty game id fails with InvalidArgument.
  void Initialize(const std::string& gameId, bool testMode, InitializationListener& listener);
  bool isInitialized() const { return state_ == State::Initialized; }
  bool testMode() const { return testMode_; }

  // Without a listener the result is not reported; a success still loads the placement.
  void Load(const std::string& placementId);
  void Load(const std::string& placementId, LoadListener& listener);
  void Show(const std::string& placementId, ShowListener& listener);
  // Loaded and not yet shown.
  bool isLoaded(const std::string& placementId) const { return loaded_.contains(placementId); }

  // The placements being shown now, for a desktop build to draw placeholders.
  std::vector<PlaceholderAd> Placeholders() const;

  // New settings for the requests made from now on; every placement's scripts start again from
  // their first entry. What is already under way keeps its outcome.
  void Configure(VantorSettings settings);

  // With the engine's clock: moves the network's delays on to this frame's time.
  void EarlyUpdate() override;
  // Makes the listener calls that are due.
  void Update(double dt) override;

 private:
  enum class State { NotInitialized, Initializing, Initialized, Failed };
  struct Plan {
    Fill fill = Fill::Loaded;
    double delay = 0;
    ErrorSetting error;
  };

  // Runs `work` on the main thread, in the first frame update after `delaySeconds`.
  void Later(double delaySeconds, std::function<void()> work);
  void StartLoad(const std::string& placementId, ListenerRef<LoadListener> listener);
  void Present(const std::string& placementId, const ListenerRef<ShowListener>& listener);
  Plan NextLoad(const std::string& placementId);
  const AdUnitSettings* Find(const std::string& placementId) const;

  VantorSettings settings_;
  const engine::Clock* clock_;
  State state_ = State::NotInitialized;
  bool testMode_ = false;
  std::map<std::string, size_t> loads_;
  std::map<std::string, size_t> shows_;
  std::set<std::string> loaded_;
  mutable std::mutex shownMutex_;
  std::map<uint64_t, PlaceholderAd> shown_;
  uint64_t nextPlaceholder_ = 1;
  MainThreadDispatcher mainThread_;
  EventThread thread_;  // last: stopped before the rest goes
};

}  // namespace kits::ads::vantor
