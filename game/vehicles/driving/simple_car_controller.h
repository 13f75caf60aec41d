#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicles/driving/game_master_loop.h"

namespace silverback {

// How hard the car turns: nromal gives turnSpeed 3.4, sharp gives 6.
enum class turnSpeedEnum : std::int32_t { nromal = 0, sharp = 1 };

}  // namespace silverback

namespace engine {

template <>
struct EnumNames<silverback::turnSpeedEnum> {
  static constexpr std::array<EnumName, 2> value{{{"nromal", 0}, {"sharp", 1}}};
};

}  // namespace engine

namespace silverback {

// The player's car in the driving mode: full throttle on its own, steered left and right, on a
// rigid body pushed by forces and torques each physics step. It stays inert until the game-master
// loop has started the game, and explodes on touching a parked car or a police car.
class SimpleCarController : public engine::Behaviour {
  SB_COMPONENT(SimpleCarController, engine::Behaviour)
 public:
  // Holders of finished skid trails, shared by every car.
  SB_CLASS_FIELD(engine::Ref<engine::GameObject>, skidTrailsDetachedParentLeft);
  SB_CLASS_FIELD(engine::Ref<engine::GameObject>, skidTrailsDetachedParentRight);

  SB_FIELD(float, power) = 300;
  SB_FIELD(float, maxSpeed) = 50;
  SB_FIELD(float, maxSpeedToTurn) = 18;
  SB_FIELD(float, minimumSlideSpeed) = 13;
  SB_FIELD(float, carGrip) = 70;
  SB_FIELD(turnSpeedEnum, selectTurnType) = turnSpeedEnum::nromal;
  SB_FIELD(float, turnSpeed) = 3.4f;
  SB_FIELD(engine::Ref<engine::Transform>, centerOfMass);
  SB_FIELD(engine::Ref<engine::Transform>, carBody);
  SB_FIELD(engine::Ref<engine::GameObject>, explodePrefab);
  SB_FIELD(engine::Ref<engine::Transform>, skidTrailPrefab);
  SB_FIELD(engine::Ref<engine::Transform>, rearLeftSkidGenerator);
  SB_FIELD(engine::Ref<engine::Transform>, rearRightSkidGenerator);
  SB_FIELD(bool, justDemo) = false;

  // Run-time state.
  SB_FIELD(engine::Ref<engine::Transform>, carTransform);
  SB_FIELD(engine::Ref<engine::Rigidbody>, carRigidbody);
  SB_FIELD(float, carMass) = 0;
  SB_FIELD(engine::Vector3, carUp);
  SB_FIELD(engine::Vector3, carFwd);
  SB_FIELD(float, horizontal) = 0;
  SB_FIELD(float, throttle) = 0;
  SB_FIELD(bool, buttonDown) = false;
  SB_FIELD(bool, exploded) = false;
  SB_FIELD(float, mySpeed) = 0;
  SB_FIELD(float, slideSpeed) = 0;
  SB_FIELD(float, actualGrip) = 0;
  SB_FIELD(engine::Vector3, engineForce);
  SB_FIELD(engine::Vector3, turnVec);
  SB_FIELD(engine::Vector3, imp);
  SB_FIELD(bool, leavingSkidTrail) = false;
  SB_FIELD(engine::Ref<engine::Transform>, skidTrailLeft);
  SB_FIELD(engine::Ref<engine::Transform>, skidTrailRight);
  SB_FIELD(engine::Ref<GameMasterLoop>, gameMasterLoop);

  void Start() override { Initialize(); }
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  SB_METHOD(void, Initialize)();
  SB_METHOD(void, turnLeft)();
  SB_METHOD(void, turnRight)();
  SB_METHOD(void, stopTuning)();
  SB_METHOD(void, slowVelocity)();

  // The stages of one physics step, in the order FixedUpdate runs them.
  SB_METHOD(void, roateBody)();
  SB_METHOD(void, carPhysicsUpdate)();
  SB_METHOD(void, doSkidTrail)();

 private:
  void ReadInput();
  void ApplyForces();
  void Explode();
  engine::GameObject& TrailHolder(engine::Ref<engine::GameObject>& slot, const char* name);
};

}  // namespace silverback
