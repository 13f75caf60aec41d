#include "game/effects/hit_flash.h"

#include <algorithm>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"

namespace silverback {

SB_DEFINE_COMPONENT(HitFlash);

namespace {

void ForEachRenderer(engine::GameObject& object, const std::function<void(engine::Renderer&)>& f) {
  for (engine::Renderer* r : object.GetComponents<engine::Renderer>())
    f(*r);
  for (engine::Transform* child : object.transform().children())
    ForEachRenderer(child->gameObject(), f);
}

}  // namespace

void HitFlash::On(engine::GameObject& object) {
  HitFlash* flash = object.GetComponent<HitFlash>();
  if (!flash) flash = &object.AddComponent<HitFlash>();
  flash->SetEnabled(true);
  flash->Flash();
}

void HitFlash::Flash() {
  left_ = std::max(duration, 0.01f);
  Apply(strength);
}

float HitFlash::remaining() const {
  return std::clamp(left_ / std::max(duration, 0.01f), 0.0f, 1.0f);
}

void HitFlash::Update() {
  if (left_ <= 0) return;
  left_ -= Time().deltaTime();
  Apply(left_ > 0 ? strength * remaining() : 0);
  // Asleep until the next hit: a city of hit buildings costs nothing a frame.
  if (left_ <= 0) SetEnabled(false);
}

void HitFlash::Apply(float amount) {
  // Solid parts only: decals on them (cracks) and see-through parts keep their look.
  ForEachRenderer(gameObject(), [amount](engine::Renderer& r) {
    const engine::Material* material = r.material().get();
    if (material && material->color.a < 0.999f) return;
    r.flash = amount;
  });
}

}  // namespace silverback
