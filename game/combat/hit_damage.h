#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "game/combat/powers_controller.h"
#include "game/combat/scene_requirement.h"
#include "kits/character/third_person_controller.h"

namespace silverback {

// Which contacts a HitDamage resolves: the gorilla's body, or one of its three attacks.
enum class AttacksType : std::int32_t { Walking = 0, Combo = 1, Punch = 2, Boxing = 3 };

}  // namespace silverback

namespace engine {
template <>
struct EnumNames<silverback::AttacksType> {
  static constexpr std::array<EnumName, 4> value{
      {{"Walking", 0}, {"Combo", 1}, {"Punch", 2}, {"Boxing", 3}}};
};
}  // namespace engine

namespace silverback {

class Health;

// Turns the gorilla's contacts with the city into damage, destruction, effects and kill reports.
// A `Walking` instance sits on the gorilla's character controller and resolves its body's
// contacts, and only while it sprints or rolls; the others resolve what enters their trigger
// volume. What was hit is told by its physics layer: "Building", "PoliceBuilding", "Traffic AI"
// or "PoliceCar". A car that is hit is flung up and, a moment later, replaced by its wreck by a
// routine of this instance.
class HitDamage : public engine::Behaviour {
  SB_COMPONENT(HitDamage, engine::Behaviour)
 public:
  using AttacksType = silverback::AttacksType;

  SB_FIELD(bool, hitParticle) = false;
  // 0: burst of a building felled by an attack, spark at a body contact; 1: spark on a hit
  // building and a car's wreck; 2: burst of a building felled by the body.
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, Hitparticles);
  SB_FIELD(AttacksType, attacksType) = AttacksType::Walking;
  SB_FIELD(engine::Ref<kits::character::ThirdPersonController>, cc);
  SB_FIELD(engine::Ref<PowersController>, pc);
  SB_FIELD(engine::Ref<engine::AudioSource>, _audioSource);
  SB_FIELD(engine::Ref<engine::AudioClip>, _soundsClip);

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The routines that finish a car hit through a trigger volume.
  SB_METHOD(engine::Routine, DisableCar)(engine::Ref<engine::Collider> other);
  SB_METHOD(engine::Routine, DisablePoliceCar)(engine::Ref<engine::Collider> other);
  // The same for a car hit by the body; they take the contact.
  engine::Routine DisableCarInCollision(engine::Collision other);
  engine::Routine DisablePoliceCarInCollision(engine::Collision other);

 private:
  void ComboHit(engine::GameObject& hit);
  void PunchHit(engine::GameObject& hit);
  void BoxingHit(engine::GameObject& hit);
  void BodyHit(const engine::Collision& collision);

  bool OnLayer(const engine::GameObject& object, std::string_view layer) const;
  bool Sprinting() const;
  bool Rolling() const;
  // Lowers the object's health; null when it has none.
  Health* Damage(engine::GameObject& object, std::int32_t amount);
  void Burst(std::size_t entry, engine::Vector3 at);
  engine::GameObject* Toon(engine::Vector3 at);
  void AttachSpark(engine::GameObject& building, engine::Vector3 at, engine::Quaternion rotation,
                   float lifetime);
  void Sound();
  // Reports a kill, and shows what it earned rising from `at`.
  void Kill(engine::Vector3 at);
  // True at the first hit of a police vehicle, which marks it; false for one already hit.
  bool FirstHitOf(engine::GameObject& vehicle);
  void RecordFall(engine::GameObject& building, engine::Vector3 at);
  // A fallen police building that was a target of the level: the kill is reported, with a toon
  // effect 20 units above it (kept under the "ToonParticle" object where `underToonParent`) and,
  // where `withSound`, the destruction sound. Other police buildings report nothing.
  void TargetFell(const Health& health, engine::Vector3 at, bool withSound, bool underToonParent);
  void SetTrafficSpawning(bool on);
  void TrafficWreck(engine::GameObject& car);
  void PoliceWreck(engine::GameObject& vehicle);
  engine::GameObject* Effect(std::size_t entry);

  SceneRequirement requirement_;
};

}  // namespace silverback
