/*
 * Decides what the gorilla's attacks and body do to buildings, traffic and police vehicles. A
 * trigger or collision is sorted by attacksType and by the layer of the object hit. Buildings lose
 * health and are brought down at zero or below, while cars are flung up at once and replaced by a
 * wreck in a delayed routine. Kills go to the level controller, and the count of a fallen
 * building's marker goes to the settings store. Missing effects or controllers are reported
 * through requirement_, and the rest of the hit goes on without them.
 */
#include "game/combat/hit_damage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/settings/settings_store.h"
#include "engine/tween/tweens.h"
#include "game/effects/building_fall.h"
#include "game/effects/earned_popups.h"
#include "game/effects/hit_feedback.h"
#include "game/level/game_manager.h"
#include "game/level/health.h"
#include "game/level/on_destroy_building.h"
#include "game/vehicles/police/police_car_controller.h"
#include "game/vehicles/police/switch_object_car_heli.h"
#include "kits/traffic/traffic_spawner.h"

namespace silverback {

SB_DEFINE_COMPONENT(HitDamage);

namespace {

// The four layer names must match those that DefineGameLayers sets up, because OnLayer finds the
// layer's number by name.
constexpr const char* kBuildingLayer = "Building";
constexpr const char* kPoliceBuildingLayer = "PoliceBuilding";
constexpr const char* kTrafficLayer = "Traffic AI";
constexpr const char* kPoliceCarLayer = "PoliceCar";
constexpr const char* kTrafficSpawnerTag = "TrafficSpwaner";
constexpr const char* kToonParentTag = "ToonParticle";
constexpr const char* kCracks = "Cracks";
constexpr const char* kFallenBuildingsKey = "Buildings";

// Bursts and toon effects last a second; sparks on buildings and wrecks a little longer.
constexpr float kEffectLife = 1;
constexpr float kWreckLife = 3;

// The rotation that turns the world's up axis onto `normal`.
engine::Quaternion UpTo(engine::Vector3 normal) {
  const engine::Vector3 n = normal.normalized();
  const engine::Vector3 up = engine::Vector3::up();
  // Rounding can push the product of two unit vectors just past 1, where acos has no result.
  const float dot = std::clamp(engine::Vector3::Dot(up, n), -1.0f, 1.0f);
  // Parallel vectors have no usable cross product. A normal pointing up needs no turn, and one
  // pointing down gets a half turn about the right axis. A wall normal of (1, 0, 0) takes the
  // ordinary path: dot 0, so 90 degrees.
  if (dot > 0.99999f) return engine::Quaternion::identity();
  const engine::Vector3 axis =
      dot < -0.99999f ? engine::Vector3::right() : engine::Vector3::Cross(up, n).normalized();
  return engine::Quaternion::AngleAxis(std::acos(dot) * 180.0f / 3.14159265f, axis);
}

void Shake(engine::GameObject& object) {
  engine::ShakeRotation(object.transform(), 0.5f, 3, 10, 90, true);
  ShowHit(object);
}

// Flings a car up: its world height to 10 and a spin to (x, 20 y, z) of where it was hit.
void LiftAndSpin(engine::GameObject& car) {
  const engine::Vector3 p = car.transform().position();
  ShowHit(car);
  engine::MoveHeightTo(car.transform(), 10, 0.5f, false);
  // The position supplies the angles: a car hit at (4, 1, 7) turns to (4, 20, 7) while it rises.
  engine::RotateTo(car.transform(), {p.x, 20 * p.y, p.z}, 0.5f);
}

engine::Vector3 Above(engine::Vector3 p, float height) {
  return {p.x, p.y + height, p.z};
}

}  // namespace

// An audio source that is already set is kept. Both `cc` and `pc` may end up empty: without the
// first, Sprinting and Rolling answer false and the body knocks nothing down; without the second,
// hits go without toon effects.
void HitDamage::Awake() {
  cc = GetComponent<kits::character::ThirdPersonController>();
  if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
  pc = engine().FindObjectOfType<PowersController>();
}

// ---------------------------------------------------------------------------------------------
// Attacks through trigger volumes

void HitDamage::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& hit = other.gameObject();
  // The walking body acts through OnCollisionEnter, so its triggers are ignored here. Of the
  // trigger attacks only Combo affects cars; Punch and Boxing affect buildings alone.
  switch (attacksType) {
    case AttacksType::Walking:
      return;
    case AttacksType::Combo:
      ComboHit(hit);
      if (OnLayer(hit, kTrafficLayer)) {
        // Traffic spawning pauses while the car is dealt with; DisableCar switches it on again
        // after 0.5 + 3 = 3.5 s.
        SetTrafficSpawning(false);
        LiftAndSpin(hit);
        StartCoroutine(DisableCar(&other));
      } else if (OnLayer(hit, kPoliceCarLayer) && FirstHitOf(hit)) {
        // FirstHitOf has just marked a vehicle that has a controller, so touching it again on its
        // way up reports no second kill.
        Kill(hit.transform().position());
        LiftAndSpin(hit);
        StartCoroutine(DisablePoliceCar(&other));
      }
      return;
    case AttacksType::Punch:
      PunchHit(hit);
      return;
    case AttacksType::Boxing:
      BoxingHit(hit);
      return;
  }
}

void HitDamage::ComboHit(engine::GameObject& hit) {
  const engine::Vector3 p = hit.transform().position();
  if (OnLayer(hit, kBuildingLayer)) {
    Shake(hit);
    // At 100 a hit, a building with 250 health goes to 150, 50 and -50 and falls at the third. An
    // object without Health is only shaken.
    Health* health = Damage(hit, 100);
    if (!health || health->health > 0) return;
    BringDown(hit);
    Burst(0, p);
  } else if (OnLayer(hit, kPoliceBuildingLayer)) {
    Shake(hit);
    Health* health = Damage(hit, 100);
    if (!health) return;
    // Cracks come before the test for a fall, so a target that survives the hit shows them too.
    if (health->targetedBuilding)
      if (engine::Transform* cracks = hit.transform().Find(kCracks))
        cracks->gameObject().SetActive(true);
    if (health->health > 0) return;
    // TargetFell does nothing for a police building that is not a target; such a building still
    // bursts and comes down, but brings no kill.
    TargetFell(*health, p, /*withSound=*/true, /*underToonParent=*/true);
    Burst(0, p);
    BringDown(hit);
  }
}

void HitDamage::PunchHit(engine::GameObject& hit) {
  const engine::Vector3 p = hit.transform().position();
  if (OnLayer(hit, kPoliceBuildingLayer)) {
    Shake(hit);
    Health* health = Damage(hit, 100);
    if (!health || health->health > 0) return;
    TargetFell(*health, p, /*withSound=*/true, /*underToonParent=*/false);
    BringDown(hit);
    Burst(0, p);
  } else if (OnLayer(hit, kBuildingLayer)) {
    Log("Building");
    // `hitParticle` only decides whether a spark is made; the effect itself is entry 1 of
    // Hitparticles.
    if (hitParticle) AttachSpark(hit, p, engine::Quaternion::identity(), kEffectLife);
    Shake(hit);
    // Ordinary buildings lose 30 a punch where police buildings lose 100: from 100 health they go
    // to 70, 40, 10 and -20, and fall at the fourth.
    Health* health = Damage(hit, 30);
    if (!health || health->health > 0) return;
    BringDown(hit);
    Burst(0, p);
  }
}

// Works like PunchHit with two differences: a target falls without the sound, and the fall of an
// ordinary building is recorded.
void HitDamage::BoxingHit(engine::GameObject& hit) {
  const engine::Vector3 p = hit.transform().position();
  if (OnLayer(hit, kPoliceBuildingLayer)) {
    Shake(hit);
    Health* health = Damage(hit, 100);
    if (!health || health->health > 0) return;
    TargetFell(*health, p, /*withSound=*/false, /*underToonParent=*/false);
    BringDown(hit);
    Burst(0, p);
  } else if (OnLayer(hit, kBuildingLayer)) {
    if (hitParticle) AttachSpark(hit, p, engine::Quaternion::identity(), kEffectLife);
    Shake(hit);
    Health* health = Damage(hit, 30);
    if (!health || health->health > 0) return;
    RecordFall(hit, p);
    BringDown(hit);
    Burst(0, p);
  }
}

// ---------------------------------------------------------------------------------------------
// The body

void HitDamage::OnCollisionEnter(const engine::Collision& collision) {
  // A contact without an object is dropped here, because BodyHit dereferences it unchecked.
  if (attacksType == AttacksType::Walking && collision.gameObject) BodyHit(collision);
}

void HitDamage::BodyHit(const engine::Collision& collision) {
  engine::GameObject& hit = *collision.gameObject;
  const bool building = OnLayer(hit, kBuildingLayer);
  if (building || OnLayer(hit, kPoliceBuildingLayer)) {
    Shake(hit);
    if (hitParticle) {
      engine::Vector3 c = hit.transform().position();
      engine::Quaternion r = engine::Quaternion::identity();
      // Without a contact point the spark sits at the building's own position, unrotated.
      if (!collision.contacts.empty()) {
        c = collision.contacts.front().point;
        r = UpTo(collision.contacts.front().normal);
      }
      if (engine::GameObject* spark = Effect(0)) Destroy(Instantiate(*spark, c, r), kEffectLife);
      // This second spark becomes a child of the building and lasts 3 s, whereas the one above
      // stands free and lasts 1 s.
      AttachSpark(hit, c, r, kWreckLife);
    }
    // A sprint or a roll breaks an ordinary building, but only a roll breaks a police building. A
    // gentler touch ends here, with the shake and sparks already made.
    const bool forceful = building ? Sprinting() || Rolling() : Rolling();
    if (!forceful) return;
    Health* health = Damage(hit, 100);
    if (!health || health->health > 0) return;
    const engine::Vector3 q = hit.transform().position();
    if (building) {
      // RecordFall looks for the marker itself; the test is repeated here so that a building
      // without one falls without the sound.
      if (hit.GetComponent<OnDestroyBuilding>()) {
        RecordFall(hit, q);
        Sound();
      }
    } else {
      Log("DisableIt");
      TargetFell(*health, q, /*withSound=*/true, /*underToonParent=*/false);
    }
    BringDown(hit);
    // The body's burst is entry 2, while the trigger attacks use entry 0.
    Burst(2, q);
  } else if (OnLayer(hit, kTrafficLayer)) {
    if (!Sprinting() && !Rolling()) return;
    SetTrafficSpawning(false);
    LiftAndSpin(hit);
    StartCoroutine(DisableCarInCollision(collision));
  } else if (OnLayer(hit, kPoliceCarLayer)) {
    // The test for force must come first. FirstHitOf marks the vehicle, so a gentle touch would
    // otherwise use up its one kill.
    if ((!Sprinting() && !Rolling()) || !FirstHitOf(hit)) return;
    LiftAndSpin(hit);
    Kill(hit.transform().position());
    StartCoroutine(DisablePoliceCarInCollision(collision));
  }
}

// ---------------------------------------------------------------------------------------------
// Routines that finish hit cars

engine::Routine HitDamage::DisableCar(engine::Ref<engine::Collider> other) {
  co_await engine::WaitForSeconds{0.5};
  // The car may have gone during the wait, so the reference is tested again. Spawning comes back
  // on in either case.
  if (other) TrafficWreck(other->gameObject());
  co_await engine::WaitForSeconds{3};
  SetTrafficSpawning(true);
}

engine::Routine HitDamage::DisableCarInCollision(engine::Collision other) {
  // This wait is longer than the 0.5 s after a trigger hit, so traffic returns after 3.8 s in all.
  co_await engine::WaitForSeconds{0.8};
  if (other.gameObject) TrafficWreck(*other.gameObject);
  co_await engine::WaitForSeconds{3};
  SetTrafficSpawning(true);
}

engine::Routine HitDamage::DisablePoliceCar(engine::Ref<engine::Collider> other) {
  // The wait matches the 0.5 s that LiftAndSpin takes, so the wreck appears where the lift ends.
  co_await engine::WaitForSeconds{0.5};
  if (other) PoliceWreck(other->gameObject());
}

engine::Routine HitDamage::DisablePoliceCarInCollision(engine::Collision other) {
  co_await engine::WaitForSeconds{0.5};
  if (other.gameObject) PoliceWreck(*other.gameObject);
}

void HitDamage::TrafficWreck(engine::GameObject& car) {
  // The traffic car is only switched off, while PoliceWreck also destroys its vehicle.
  car.SetActive(false);
  const engine::Vector3 w = car.transform().position();
  if (engine::GameObject* wreck = Effect(1)) {
    engine::GameObject& copy = Instantiate(*wreck, w, engine::Quaternion::identity());
    // The copy's position serves as its target angles: a wreck at (3, 10, 8) turns to (3, 10, 8).
    engine::RotateTo(copy.transform(), copy.transform().position(), 0.5f);
    Destroy(copy, kWreckLife);
  }
  if (pc && pc->partForAICar)
    Destroy(Instantiate(*pc->partForAICar, w, engine::Quaternion::identity()), kEffectLife);
  else
    requirement_.Missing(*this, "no PowersController with an effect for disabled traffic cars");
}

void HitDamage::PoliceWreck(engine::GameObject& vehicle) {
  vehicle.SetActive(false);
  // The pursuer goes with its wreck, so that its spawner's slot comes free and the level's
  // police budget brings the next one.
  Destroy(vehicle, kWreckLife);
  // The destruction is 3 s away, so the vehicle's position, controller and name can still be read
  // below.
  const engine::Vector3 w = vehicle.transform().position();
  auto* police = vehicle.GetComponent<PoliceCarController>();
  if (!police)
    requirement_.Missing(
        *this, "a \"PoliceCar\" object without a PoliceCarController ('" + vehicle.name() + "')");
  if (engine::GameObject* wreck = Effect(1)) {
    // The vehicle's `heli` flag is carried over to the copy when the copy has a
    // SwitchObjectCarHeli to take it.
    engine::GameObject& copy = Instantiate(*wreck, w, engine::Quaternion::identity());
    if (police && police->heli)
      if (auto* kind = copy.GetComponent<SwitchObjectCarHeli>()) kind->heli = true;
    // The angles are five times the position here: a wreck at (2, 10, 4) turns to (10, 50, 20).
    engine::RotateTo(copy.transform(), copy.transform().position() * 5, 0.5f);
    Destroy(copy, kWreckLife);
  }
  Toon(Above(w, 10));
  Sound();
}

// ---------------------------------------------------------------------------------------------
// Building blocks

bool HitDamage::OnLayer(const engine::GameObject& object, std::string_view layer) const {
  return object.layer() == engine().layers().NameToLayer(layer);
}

bool HitDamage::Sprinting() const {
  return cc && cc->isSprinting();
}

bool HitDamage::Rolling() const {
  return cc && cc->isRolling();
}

// Returns null for an object without Health, so callers test for that before they read the value.
// The value is not held at 0: 20 less 30 leaves -10, which is why a fall is tested as zero or
// below.
Health* HitDamage::Damage(engine::GameObject& object, std::int32_t amount) {
  Health* health = object.GetComponent<Health>();
  if (health) {
    health->health -= amount;
    ShowDamage(object, health->health);
  }
  return health;
}

// An entry beyond the list and an empty entry are treated alike: reported and answered with null,
// on which callers leave out just that effect.
engine::GameObject* HitDamage::Effect(std::size_t entry) {
  if (entry < Hitparticles.size() && Hitparticles[entry]) return Hitparticles[entry].get();
  requirement_.Missing(*this, "no effect at entry " + std::to_string(entry) + " of Hitparticles");
  return nullptr;
}

void HitDamage::Burst(std::size_t entry, engine::Vector3 at) {
  if (engine::GameObject* burst = Effect(entry))
    Destroy(Instantiate(*burst, at, engine::Quaternion::identity()), kEffectLife);
}

// Copies a randomly drawn toon effect that lasts 1 s. The copy is returned so that TargetFell can
// give it a parent; null means that there was nothing to copy, which has been reported by then.
engine::GameObject* HitDamage::Toon(engine::Vector3 at) {
  if (!pc || pc->_ToonParticles.empty()) {
    requirement_.Missing(*this, "no PowersController with toon effects");
    return nullptr;
  }
  const auto& toons = pc->_ToonParticles;
  const auto& toon =
      toons[static_cast<std::size_t>(Random().Range(0, static_cast<std::int32_t>(toons.size())))];
  // An empty entry is not drawn again; this hit simply goes without a toon effect.
  if (!toon) {
    requirement_.Missing(*this, "an empty entry in the toon effects");
    return nullptr;
  }
  engine::GameObject& copy = Instantiate(*toon, at, engine::Quaternion::identity());
  Destroy(copy, kEffectLife);
  return &copy;
}

void HitDamage::AttachSpark(engine::GameObject& building, engine::Vector3 at,
                            engine::Quaternion rotation, float lifetime) {
  if (engine::GameObject* spark = Effect(1)) {
    engine::GameObject& copy = Instantiate(*spark, at, rotation);
    copy.transform().SetParent(&building.transform(), true);
    Destroy(copy, lifetime);
  }
}

void HitDamage::Sound() {
  if (_audioSource && _soundsClip) _audioSource->PlayOneShot(_soundsClip);
}

void HitDamage::Kill(engine::Vector3 at) {
  if (GameManager* manager = GameManager::instance(engine()).get()) {
    // Read ahead of EnemyKill, because ShowEarned needs the count as it stood before this kill.
    const std::int32_t before = manager->_kills;
    manager->EnemyKill();
    ShowEarned(*manager, before, at);
  } else {
    requirement_.Missing(*this, "no level controller to report a kill to");
  }
}

// One police vehicle destroyed is one kill, however often it is touched on its way up.
bool HitDamage::FirstHitOf(engine::GameObject& vehicle) {
  // Asking also marks the vehicle, so call this only when the hit is going to count.
  auto* police = vehicle.GetComponent<PoliceCarController>();
  if (!police) return true;  // reported when its wreck is made
  if (police->wrecked()) return false;
  police->MarkWrecked();
  return true;
}

// A fallen ordinary building with a marker: its count goes to the store, with a toon effect.
void HitDamage::RecordFall(engine::GameObject& building, engine::Vector3 at) {
  auto* marker = building.GetComponent<OnDestroyBuilding>();
  if (!marker) return;
  Log("DisableIt");
  Toon(at);
  // The marker's own count replaces the stored number and is not added to it: a marker with 7
  // leaves 7, whatever was stored before.
  Prefs().SetInt(kFallenBuildingsKey, marker->count);
}

void HitDamage::TargetFell(const Health& health, engine::Vector3 at, bool withSound,
                           bool underToonParent) {
  if (!health.targetedBuilding) return;
  engine::GameObject* toonParent = underToonParent ? engine().FindWithTag(kToonParentTag) : nullptr;
  // The heights are offsets from the building: for one at height 2 the kill is shown from 14 and
  // the toon effect appears at 22.
  Kill(Above(at, 12));
  engine::GameObject* toon = Toon(Above(at, 20));
  if (underToonParent) {
    // Only the missing parent is reported here, since Toon reports its own failures. Without a
    // parent the effect still plays, unattached.
    if (!toonParent)
      requirement_.Missing(*this, std::string("no object tagged \"") + kToonParentTag +
                                      "\" to hold the toon effect");
    else if (toon)
      toon->transform().SetParent(&toonParent->transform(), true);
  }
  if (withSound) Sound();
}

void HitDamage::SetTrafficSpawning(bool on) {
  // The spawner is looked up at each switch, and a scene without one is accepted without a report.
  engine::GameObject* spawner = engine().FindWithTag(kTrafficSpawnerTag);
  if (!spawner) return;
  if (auto* traffic = spawner->GetComponent<kits::traffic::TrafficSpawner>())
    traffic->SetEnabled(on);
}

}  // namespace silverback
