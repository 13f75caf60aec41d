#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class WebRequest;
}

namespace silverback {

// The cross-promotion list: the other games the promotion tiles (LoadCp) advertise, with their
// pictures and store links downloaded once per run from the endpoints the scene gives. Created
// in the first scene; it survives every later load.
class cpManager : public engine::Behaviour {
  SB_COMPONENT(cpManager, engine::Behaviour)
 public:
  // One promoted game.
  struct Links {
    SB_RECORD();
    SB_FIELD(std::string, name);
    SB_FIELD(std::string, TextUrl);   // replies with the link
    SB_FIELD(std::string, ImageUrl);  // replies with the picture
    SB_FIELD(std::string, Link);      // set in the scene, or the TextUrl reply
    // The downloaded picture; empty until it has arrived.
    SB_FIELD(engine::Ref<engine::Texture2D>, CpTexture);

    // Keeps the downloaded picture that CpTexture names.
    std::shared_ptr<engine::Texture2D> picture;
    void StorePicture(const engine::WebRequest& reply);
  };

  SB_CLASS_FIELD(engine::Ref<cpManager>, instance);

  SB_FIELD(std::vector<Links>, _links);
  SB_FIELD(bool, isAdBackendCall) = false;
  SB_FIELD(std::string, AdsStatusLink);
  SB_FIELD(std::string, bannerAdLink);
  SB_FIELD(std::string, getAdsStatus);
  SB_FIELD(std::string, getBannerStatus);
  SB_FIELD(float, AdsVersionID) = 0;
  SB_FIELD(float, versionID) = 0;

  void Awake() override;
  void Start() override;

  SB_METHOD(engine::Routine, GetTexture)();
  SB_METHOD(engine::Routine, GetText)();
  SB_METHOD(engine::Routine, checkAdsStatus)();
  SB_METHOD(engine::Routine, checkBannerAds)();

  // The entry a tile shows, or null when there is none.
  Links* Entry(int32_t index);
};

}  // namespace silverback
