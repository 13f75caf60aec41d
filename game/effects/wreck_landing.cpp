#include "game/effects/wreck_landing.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/vehicles/police/switch_object_car_heli.h"

namespace silverback {

SB_DEFINE_COMPONENT(WreckLanding);

void WreckLanding::Start() {
  attached_ = transform().parent() != nullptr;
  // Before the switch's own start (it comes after this in the effect), so it never shows a pile.
  if (attached_)
    if (auto* wreck = GetComponent<SwitchObjectCarHeli>()) wreck->SetEnabled(false);
}

void WreckLanding::Update() {
  if (attached_) return;
  engine::Transform& t = transform();
  const engine::Vector3 p = t.position();
  if (p.y <= groundHeight) return;
  const float dt = Time().deltaTime();
  speed_ += gravity * dt;
  t.SetPosition({p.x, std::max(groundHeight, p.y - speed_ * dt), p.z});
}

}  // namespace silverback
