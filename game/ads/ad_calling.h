#pragma once

#include "engine/core/component.h"

namespace silverback {

// A panel's ad controls: at start it asks for an interstitial and shows both small banners; its
// operations are wired to controls. A shown interstitial is followed 0.5 s later by a request
// for the next one, so that one is loading before the next placement shows it.
class AdCalling : public engine::Behaviour {
  SB_COMPONENT(AdCalling, engine::Behaviour)
 public:
  void Start() override;

  SB_METHOD(void, LoadInterstitial)();
  SB_METHOD(void, ShowSmartBanners)();
  SB_METHOD(void, ShowInterstitial)();
  SB_METHOD(void, ShowSmartBanners1)();
  SB_METHOD(void, HideSmartBanners1)();
  SB_METHOD(void, hidebigBanner)();
  SB_METHOD(void, ShowbigBanner)();
};

}  // namespace silverback
