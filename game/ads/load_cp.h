#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/raw_image.h"
#include "game/ads/cp_manager.h"

namespace silverback {

// A cross-promotion tile: shows the picture of its entry of the promotion list and opens the
// entry's link when tapped. It stays hidden and not tappable until the picture is there; an
// entry not ready when the tile starts is downloaded by the tile itself.
class LoadCp : public engine::Behaviour {
  SB_COMPONENT(LoadCp, engine::Behaviour)
 public:
  SB_FIELD(int32_t, CpID) = 0;
  // Carries a button, and a first child (a frame or label) shown with the picture.
  SB_FIELD(engine::Ref<engine::RawImage>, YourRawImage);
  SB_FIELD(std::string, link);

  void Start() override;
  // Bound to the tile's button.
  SB_METHOD(void, OpenLink)();
  SB_METHOD(engine::Routine, GetTextureOnline)();
  SB_METHOD(engine::Routine, GetTextOnline)();

 private:
  cpManager::Links* Entry() const;
  void ShowPicture(const cpManager::Links& entry);
  void SetTappable(bool tappable);

  // The downloaded picture shown, kept for as long as it is: the entry may take a newer one.
  std::shared_ptr<engine::Texture2D> shownPicture_;
};

}  // namespace silverback
