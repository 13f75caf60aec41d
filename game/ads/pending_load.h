#pragma once

#include <vector>

#include "engine/core/object.h"

namespace silverback {

class AdmobAdsManager;

// An entry of a pending-fallback list: one load operation of one manager. Entries are equal when
// they call the same operation of the same manager.
struct PendingLoad {
  engine::Ref<AdmobAdsManager> manager;
  void (AdmobAdsManager::*load)() = nullptr;

  void operator()() const;
  bool operator==(const PendingLoad& other) const;
};
using InterstitialVantor = PendingLoad;
using SmallFirstBannerLow = PendingLoad;
using SmallBannr2ndLowEcmp = PendingLoad;
using MediumBannerLowECPM = PendingLoad;
using RewardVideoVantor = PendingLoad;

// Removes the first entry equal to `entry`, when there is one.
void RemoveOne(std::vector<PendingLoad>& list, const PendingLoad& entry);
// Runs every entry in order, over a copy: an entry's load may change the list.
void CallAll(const std::vector<PendingLoad>& list);

}  // namespace silverback
