/*
 * Picks the variant to show after a short delay, which leaves time for `heli` to be set on a wreck
 * that has just been created.
 */
#include "game/vehicles/police/switch_object_car_heli.h"

namespace silverback {

SB_DEFINE_COMPONENT(SwitchObjectCarHeli);

void SwitchObjectCarHeli::Start() {
  // The string has to match the method's name.
  Invoke("EnableObjects", 0.2f);
}

void SwitchObjectCarHeli::EnableObjects() {
  engine::Ref<engine::GameObject>& hidden = heli ? car : heliObject;
  engine::Ref<engine::GameObject>& shown = heli ? heliObject : car;
  if (hidden) hidden->SetActive(false);
  if (shown) shown->SetActive(true);
}

}  // namespace silverback
