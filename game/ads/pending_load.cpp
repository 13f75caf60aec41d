/*
 * Makes the fallback lists work: entries are compared, removed one at a time and run through their
 * member-function pointer.
 */
#include "game/ads/pending_load.h"

#include <algorithm>

#include "game/ads/admob_ads_manager.h"

namespace silverback {

void PendingLoad::operator()() const {
  // An entry whose manager handle yields null is skipped without a call.
  if (AdmobAdsManager* target = manager.get()) (target->*load)();
}

bool PendingLoad::operator==(const PendingLoad& other) const {
  return manager == other.manager && load == other.load;
}

void RemoveOne(std::vector<PendingLoad>& list, const PendingLoad& entry) {
  const auto found = std::find(list.begin(), list.end(), entry);
  if (found != list.end()) list.erase(found);
}

void CallAll(const std::vector<PendingLoad>& list) {
  const std::vector<PendingLoad> entries = list;
  for (const PendingLoad& entry : entries)
    entry();
}

}  // namespace silverback
