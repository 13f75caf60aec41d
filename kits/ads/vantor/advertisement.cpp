/*
 * Simulates the second network with timed tasks: a request waits on the network thread, which then
 * only queues the real work for the main thread, where Update runs it. Since everything but the
 * waiting happens on the main thread, the state, script counters and loaded set need no lock; only
 * the placeholder list has one. A successful load puts a placement in the loaded set, and a show
 * takes it out, lists a placeholder for the length of the show and then reports completion.
 */
#include "kits/ads/vantor/advertisement.h"

#include <algorithm>
#include <utility>

namespace kits::ads::vantor {
namespace {

// An index past the end gives the last entry: with two entries, indexes 0, 1 and 2 give entries 0,
// 1 and 1. An empty script gives the fallback.
template <class T>
T ScriptEntry(const std::vector<T>& script, size_t index, T fallback) {
  return script.empty() ? fallback : script[std::min(index, script.size() - 1)];
}

constexpr const char* kNotInitialized = "Vantor is not initialized";

}  // namespace

// The thread takes its delay scale from settings_, which is declared, and so initialised, before
// it.
Advertisement::Advertisement(VantorSettings settings, engine::Log& log, const engine::Clock* clock)
    : settings_(std::move(settings)),
      clock_(clock),
      mainThread_([&log](const char* message) {
        log.Error(std::string("Vantor: a listener call failed: ") + message);
      }),
      thread_(
          settings_.delayScale,
          [&log](const char* message) {
            log.Error(std::string("Vantor: a network task failed: ") + message);
          },
          clock ? DelayTiming::Driven : DelayTiming::RealTime) {}

Advertisement::~Advertisement() {
  // Stopped while the dispatcher still exists, because the thread's tasks enqueue on it.
  thread_.Stop();
}

// Two steps: the delay passes on the network thread, then the work waits for the dispatcher's
// update. Even a zero delay therefore does not run the work inside the caller.
void Advertisement::Later(double delaySeconds, std::function<void()> work) {
  // The thread is stopped before the dispatcher goes, so `this` outlives every task.
  thread_.Post(delaySeconds, [this, work = std::move(work)] { mainThread_.Enqueue(work); });
}

void Advertisement::Configure(VantorSettings settings) {
  // Uses the new settings before the next line moves them away.
  thread_.SetDelayScale(settings.delayScale);
  settings_ = std::move(settings);
  // Only the script positions start again; placements already loaded stay loaded.
  loads_.clear();
  shows_.clear();
}

void Advertisement::EarlyUpdate() {
  if (clock_) thread_.AdvanceTo(clock_->unscaledTimeAsDouble());
}

void Advertisement::Update(double) {
  mainThread_.Update();
}

void Advertisement::Initialize(const std::string& gameId, bool testMode,
                               InitializationListener& listener) {
  testMode_ = testMode;
  // Initialising again does not take the network out of service: once Initialized, the state stays
  // so here and in both failure branches below.
  if (state_ != State::Initialized) state_ = State::Initializing;
  Later(settings_.initializationDelay, [this, gameId, listener = ListenerRef(listener)] {
    if (gameId.empty()) {
      if (state_ != State::Initialized) state_ = State::Failed;
      listener.Call([](InitializationListener& l) {
        l.OnInitializationFailed(InitializationError::InvalidArgument, "The game id is empty");
      });
    } else if (settings_.initializationFails) {
      if (state_ != State::Initialized) state_ = State::Failed;
      const ErrorSetting& error = settings_.initializationError;
      listener.Call([&](InitializationListener& l) {
        l.OnInitializationFailed(static_cast<InitializationError>(error.code), error.message);
      });
    } else {
      state_ = State::Initialized;
      listener.Call([](InitializationListener& l) { l.OnInitializationComplete(); });
    }
  });
}

const AdUnitSettings* Advertisement::Find(const std::string& placementId) const {
  const auto found = settings_.placements.find(placementId);
  if (found != settings_.placements.end()) return &found->second;
  return settings_.defaultPlacement ? &*settings_.defaultPlacement : nullptr;
}

// Picks the outcome by the placement's load count. A placement with neither settings nor a default
// fails with no delay and does not advance the count.
Advertisement::Plan Advertisement::NextLoad(const std::string& placementId) {
  const AdUnitSettings* unit = Find(placementId);
  if (!unit)
    return {Fill::Error,
            0,
            {static_cast<int32_t>(LoadError::InvalidArgument),
             "Placement '" + placementId + "' is not in the network settings"}};
  Plan plan{ScriptEntry(unit->fill, loads_[placementId]++, Fill::Loaded), unit->loadDelay,
            unit->error};
  // Replaces the unit's configured error, which is meant for Fill::Error, with the no-fill one.
  if (plan.fill == Fill::NoInventory)
    plan.error = {static_cast<int32_t>(LoadError::NoFill), "No fill for placement " + placementId};
  return plan;
}

void Advertisement::Load(const std::string& placementId) {
  StartLoad(placementId, {});
}

void Advertisement::Load(const std::string& placementId, LoadListener& listener) {
  StartLoad(placementId, ListenerRef(listener));
}

void Advertisement::StartLoad(const std::string& placementId, ListenerRef<LoadListener> listener) {
  // Chosen at the call, so a later Configure does not change it. The script entry is used up even
  // if the load then fails for want of initialisation.
  const Plan plan = NextLoad(placementId);
  Later(plan.delay, [this, placementId, plan, listener = std::move(listener)] {
    // Checked when the load falls due, not when it was asked for: with an initialisation delay of
    // 1 second and a load delay of 2, a load requested right after a successful Initialize still
    // completes.
    if (state_ != State::Initialized) {
      listener.Call([&](LoadListener& l) {
        l.OnLoadFailed(placementId, LoadError::InitializeFailed, kNotInitialized);
      });
    } else if (plan.fill == Fill::Loaded) {
      // A set, so loading a placement twice before a show still allows only one show.
      loaded_.insert(placementId);
      listener.Call([&](LoadListener& l) { l.OnLoadComplete(placementId); });
    } else {
      listener.Call([&](LoadListener& l) {
        l.OnLoadFailed(placementId, static_cast<LoadError>(plan.error.code), plan.error.message);
      });
    }
  });
}

void Advertisement::Show(const std::string& placementId, ShowListener& listener) {
  Later(0,
        [this, placementId, listener = ListenerRef(listener)] { Present(placementId, listener); });
}

// Runs on the main thread through Later. The checks go from state to loaded set to script, and a
// failure at any of them reports OnShowFailed without a start or a placeholder.
void Advertisement::Present(const std::string& placementId,
                            const ListenerRef<ShowListener>& listener) {
  const auto fail = [&](ShowError error, const std::string& message) {
    listener.Call([&](ShowListener& l) { l.OnShowFailed(placementId, error, message); });
  };
  if (state_ != State::Initialized) return fail(ShowError::NotInitialized, kNotInitialized);
  // The erase both tests for a loaded ad and uses it up. It comes before the outcome is known, so
  // a show scripted to fail also needs a new load before the next try.
  if (loaded_.erase(placementId) == 0)
    return fail(ShowError::NotReady, "Placement '" + placementId + "' is not ready");

  // Covers a placement that was loaded and then left out of the settings by a Configure.
  const AdUnitSettings fallback;
  const AdUnitSettings* unit = Find(placementId);
  if (!unit) unit = &fallback;
  const ShowOutcome outcome =
      ScriptEntry(unit->show, shows_[placementId]++, ShowOutcome::Completed);
  if (outcome == ShowOutcome::Failed)
    return fail(static_cast<ShowError>(unit->showError.code), unit->showError.message);

  uint64_t id;
  {
    // Held only while the entry is filled in; the lock is not recursive, so a listener that asks
    // for Placeholders from OnShowStart would otherwise deadlock.
    std::lock_guard lock(shownMutex_);
    id = nextPlaceholder_++;
    PlaceholderAd& ad = shown_[id];
    ad.id = id;
    ad.network = "Vantor";
    ad.adUnitId = placementId;
    ad.format = AdFormat::Placement;
    ad.fullScreen = true;
    ad.filled = true;
    ad.testMode = testMode_;
  }
  listener.Call([&](ShowListener& l) { l.OnShowStart(placementId); });
  if (unit->click) listener.Call([&](ShowListener& l) { l.OnShowClick(placementId); });
  // Failed has already returned above, so an outcome other than Completed or Skipped is reported
  // as Undetermined.
  const ShowCompletionState state =
      outcome == ShowOutcome::Completed ? ShowCompletionState::Completed
      : outcome == ShowOutcome::Skipped ? ShowCompletionState::Skipped
                                        : ShowCompletionState::Undetermined;
  // The completion state is fixed now and carried by the task, so a Configure during the show does
  // not change it.
  Later(unit->showSeconds, [this, id, placementId, state, listener] {
    {
      std::lock_guard lock(shownMutex_);
      // Removed before the listener is called, so Placeholders no longer lists this show inside
      // OnShowComplete.
      shown_.erase(id);
    }
    listener.Call([&](ShowListener& l) { l.OnShowComplete(placementId, state); });
  });
}

// Returns copies in id order, which is the order the shows started.
std::vector<PlaceholderAd> Advertisement::Placeholders() const {
  std::lock_guard lock(shownMutex_);
  std::vector<PlaceholderAd> shown;
  for (const auto& [id, ad] : shown_)
    shown.push_back(ad);
  return shown;
}

}  // namespace kits::ads::vantor
