/*
 * Decides how each simulated load and show turns out, and keeps the list of ads on screen. A
 * counter per unit picks the entry of its script, and the result is returned as a plan by value,
 * so later settings cannot alter it. One mutex guards settings, counters and placeholders; click
 * handlers run outside it, so they may call back into the core.
 */
#include "kits/ads/mobile/mobile_ads_core.h"

#include <algorithm>
#include <utility>

namespace kits::ads::detail {
namespace {

// The last entry repeats once the script runs out: with three entries, indexes 0, 1, 2 and 3 give
// entries 0, 1, 2 and 2.
template <class T>
T ScriptEntry(const std::vector<T>& script, size_t index, T fallback) {
  if (script.empty()) return fallback;
  return script[std::min(index, script.size() - 1)];
}

}  // namespace

// The thread reads delayScale from the member, not the moved-from parameter; this relies on
// settings_ being declared before thread_.
MobileAdsCore::MobileAdsCore(MobileAdsSettings settings, engine::Log& log, DelayTiming timing)
    : settings_(std::move(settings)),
      thread_(
          settings_.delayScale,
          [&log](const char* message) {
            log.Error(std::string("MobileAds: an event handler failed: ") + message);
          },
          timing) {}

MobileAdsSettings MobileAdsCore::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void MobileAdsCore::Configure(MobileAdsSettings settings) {
  // Read first, because the settings are moved away below.
  const double delayScale = settings.delayScale;
  {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
    // Cleared under the same lock as the swap, so no request pairs a new script with an old index.
    loads_.clear();
    shows_.clear();
  }
  thread_.SetDelayScale(delayScale);
}

// The pointer leads into settings_, so it holds only while the caller keeps the lock. Null means
// the unit is unknown and there is no default.
const AdUnitSettings* MobileAdsCore::Find(const std::string& adUnitId) const {
  const auto found = settings_.adUnits.find(adUnitId);
  if (found != settings_.adUnits.end()) return &found->second;
  return settings_.defaultAdUnit ? &*settings_.defaultAdUnit : nullptr;
}

LoadPlan MobileAdsCore::NextLoad(const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  const AdUnitSettings* unit = Find(adUnitId);
  // An unknown unit fails with no delay and does not advance a counter.
  if (!unit)
    return {Fill::Error,
            0,
            {AdErrorCode::InvalidRequest,
             "Ad unit '" + adUnitId + "' is not in the network settings."}};
  const size_t index = loads_[adUnitId]++;
  LoadPlan plan{ScriptEntry(unit->fill, index, Fill::Loaded), unit->loadDelay, {}};
  if (plan.fill == Fill::NoInventory) plan.error = {AdErrorCode::NoFill, "No fill."};
  if (plan.fill == Fill::Error) plan.error = {unit->error.code, unit->error.message};
  return plan;
}

ShowPlan MobileAdsCore::NextShow(const std::string& adUnitId) {
  // Stands in for an unknown unit, so a show always gets a plan. It lives outside the if because
  // the pointer to it is used to the end.
  const AdUnitSettings fallback;
  std::lock_guard lock(mutex_);
  const AdUnitSettings* unit = Find(adUnitId);
  if (!unit) unit = &fallback;
  const size_t index = shows_[adUnitId]++;
  ShowPlan plan;
  plan.outcome = ScriptEntry(unit->show, index, ShowOutcome::Completed);
  plan.seconds = unit->showSeconds;
  // Error and reward are filled in whatever the outcome, so the outcome must be checked before
  // using either.
  plan.error = {unit->showError.code, unit->showError.message};
  plan.reward = {unit->reward.type, unit->reward.amount};
  if (unit->paid)
    plan.paid = AdValue{unit->paid->precision, unit->paid->valueMicros, unit->paid->currencyCode};
  return plan;
}

double MobileAdsCore::ShowSeconds(const std::string& adUnitId) const {
  std::lock_guard lock(mutex_);
  const AdUnitSettings* unit = Find(adUnitId);
  return unit ? unit->showSeconds : 0;
}

uint64_t MobileAdsCore::AddPlaceholder(PlaceholderAd ad, bool visible,
                                       std::function<void()> onClick) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and count up, so a removed ad's id does not come to mean another ad.
  const uint64_t id = nextPlaceholder_++;
  ad.id = id;
  ad.network = "MobileAds";
  placeholders_.emplace(id, Shown{std::move(ad), visible, std::move(onClick)});
  return id;
}

void MobileAdsCore::ChangePlaceholder(uint64_t id,
                                      const std::function<void(PlaceholderAd&, bool&)>& change) {
  // The change runs under a non-recursive lock, so it must not call back into the core. An unknown
  // id is ignored.
  std::lock_guard lock(mutex_);
  const auto found = placeholders_.find(id);
  if (found != placeholders_.end()) change(found->second.ad, found->second.visible);
}

void MobileAdsCore::RemovePlaceholder(uint64_t id) {
  std::function<void()> onClick;  // freed outside the lock
  std::lock_guard lock(mutex_);
  const auto found = placeholders_.find(id);
  if (found == placeholders_.end()) return;
  onClick = std::move(found->second.onClick);
  placeholders_.erase(found);
}

std::vector<PlaceholderAd> MobileAdsCore::Placeholders() const {
  std::lock_guard lock(mutex_);
  std::vector<PlaceholderAd> shown;
  for (const auto& [id, entry] : placeholders_)
    if (entry.visible) shown.push_back(entry.ad);
  return shown;
}

void MobileAdsCore::Click(uint64_t id) {
  std::function<void()> onClick;
  {
    std::lock_guard lock(mutex_);
    const auto found = placeholders_.find(id);
    if (found == placeholders_.end() || !found->second.visible) return;
    // Copied, so the handler survives if its placeholder is removed while it runs.
    onClick = found->second.onClick;
  }
  if (onClick) onClick();
}

}  // namespace kits::ads::detail
