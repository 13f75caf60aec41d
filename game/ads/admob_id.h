#pragma once

#include <string>

#include "engine/core/fields.h"

namespace silverback {

// One set of the two ad networks' identifiers: the game id and placements of the second network,
// and the first network's ad units by kind and price tier. Filled in the scene.
struct ADMobID {
  SB_RECORD();
  SB_FIELD(std::string, VantorId);
  SB_FIELD(std::string, Vantor_Interstitial_ID);
  SB_FIELD(std::string, Vantor_RewardedVideo);
  SB_FIELD(std::string, Intersitial);
  SB_FIELD(std::string, SmallBanner_1_Medium_Ecpm);
  SB_FIELD(std::string, Small_banners_1_Low_Ecpm);
  SB_FIELD(std::string, SmallBanner_2_Medium_Ecpm);
  SB_FIELD(std::string, Small_banners_2_Low_Ecpm);
  SB_FIELD(std::string, MediumBanner_Medium_Ecpm);
  SB_FIELD(std::string, MediumBanner_Low_Ecpm);
  SB_FIELD(std::string, RewardedVideo);
  SB_FIELD(std::string, RewardedInt);
};

}  // namespace silverback
