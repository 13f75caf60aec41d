/*
 * Pushes a car along with forces on its rigid body, one fixed step at a time. Each FixedUpdate
 * tilts the body, works out speeds and forces, updates the skid trails, and then reads the input
 * and applies the forces. Steering and throttle are fields that last between steps, so the forces
 * come from what the previous step or a button left there; with throttle still 0, the first step
 * has no engine force. Initialize has to run before that, as it fills in the rigid body, mass and
 * axes. Hitting an obstacle sets exploded, after which FixedUpdate applies no more forces.
 */
#include "game/vehicles/driving/simple_car_controller.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "kits/touch/touch_controls.h"

namespace silverback {

SB_DEFINE_COMPONENT(SimpleCarController);

namespace {
constexpr float kBodyRollDegrees = 3.78f;
constexpr float kTurnFactor = 800;
constexpr float kGripAtRest = 100;
// Grip falls from its value at rest to carGrip over this much flat speed per unit (1 / 50).
constexpr float kGripFadePerSpeed = 0.02f;
constexpr float kTrailLifetime = 10;
}  // namespace

void SimpleCarController::Initialize() {
  if (!justDemo) {
    if (engine::GameObject* loop = engine().FindWithTag("gamemasterloop"))
      gameMasterLoop = loop->GetComponent<GameMasterLoop>();
  }
  // Either listed type overwrites turnSpeed, so a value set in the scene lasts only if
  // selectTurnType is neither of the two.
  if (selectTurnType == turnSpeedEnum::nromal)
    turnSpeed = 3.4f;
  else if (selectTurnType == turnSpeedEnum::sharp)
    turnSpeed = 6;

  carTransform = transform();
  carRigidbody = GetComponent<engine::Rigidbody>();
  // The up axis and the mass are read once here; later changes to the car's tilt or mass do not
  // reach the turning torque.
  carUp = transform().up();
  carMass = carRigidbody ? carRigidbody->mass() : 0;
  carFwd = engine::Vector3::forward();
  if (carRigidbody && centerOfMass) carRigidbody->SetCenterOfMass(centerOfMass->localPosition());

  TrailHolder(skidTrailsDetachedParentLeft(), "Skid Trails Left");
  TrailHolder(skidTrailsDetachedParentRight(), "Skid Trails Right");
}

engine::GameObject& SimpleCarController::TrailHolder(engine::Ref<engine::GameObject>& slot,
                                                     const char* name) {
  // A holder left by another engine (a test's) is no holder for this one.
  if (!slot || &slot->engine() != &engine()) slot = engine().CreateObject(name);
  return *slot;
}

void SimpleCarController::turnLeft() {
  // While buttonDown is set, ReadInput leaves this value alone; stopTuning hands the steering back
  // to the axis.
  horizontal = -1;
  buttonDown = true;
}

void SimpleCarController::turnRight() {
  horizontal = 1;
  buttonDown = true;
}

void SimpleCarController::stopTuning() {
  horizontal = 0;
  buttonDown = false;
}

void SimpleCarController::slowVelocity() {
  if (carRigidbody) carRigidbody->AddForce(engine::Vector3::Flat(carRigidbody->velocity()) * -0.8f);
}

void SimpleCarController::FixedUpdate() {
  // Outside demo mode a missing game-master loop counts as a game not started, so the car gets no
  // forces.
  if (!justDemo && !(gameMasterLoop && gameMasterLoop->gameStarted)) return;
  if (!carRigidbody) return;
  roateBody();
  carPhysicsUpdate();
  doSkidTrail();
  ReadInput();
  // The input just read is dropped after an explosion. The zero steering also lets doSkidTrail
  // release its trails on the next step.
  if (exploded) {
    horizontal = 0;
    throttle = 0;
    return;
  }
  throttle = 1;
  ApplyForces();
}

void SimpleCarController::roateBody() {
  if (!carBody) return;
  const float roll = horizontal > 0 ? kBodyRollDegrees : horizontal < 0 ? -kBodyRollDegrees : 0;
  // The step time is the blend fraction, so the body eases into its roll: a 0.02 s step covers 2%
  // of the remaining angle.
  carBody->SetLocalRotation(engine::Quaternion::Slerp(
      carBody->localRotation(), engine::Quaternion::Euler(0, 0, roll), Time().fixedDeltaTime()));
}

void SimpleCarController::carPhysicsUpdate() {
  const engine::Vector3 right = transform().right();
  const engine::Vector3 velocity = engine::Vector3::Flat(carRigidbody->velocity());
  const engine::Vector3 flatDir =
      engine::Vector3::Flat(transform().rotation() * carFwd).normalized();

  slideSpeed = engine::Vector3::Dot(right, velocity);
  mySpeed = velocity.magnitude();
  engineForce = flatDir * (power * throttle * carMass);
  turnVec = carUp * (turnSpeed * horizontal * carMass * kTurnFactor);
  // With carGrip 70, a speed of 25 gives 100 - 30 * 0.5 = 85; from 50 upwards the clamp holds it
  // at 70.
  actualGrip =
      kGripAtRest + (carGrip - kGripAtRest) * std::clamp(mySpeed * kGripFadePerSpeed, 0.0f, 1.0f);
  imp = -right * (actualGrip * slideSpeed * carMass);
}

void SimpleCarController::doSkidTrail() {
  if (!skidTrailPrefab) return;
  // leavingSkidTrail allows one pair of trails per turn. Swinging from left to right without a
  // step at zero keeps the same pair.
  if (horizontal != 0 && !leavingSkidTrail) {
    auto lay = [&](const engine::Ref<engine::Transform>& generator) {
      engine::GameObject& trail = Instantiate(skidTrailPrefab->gameObject(), transform());
      trail.transform().SetLocalPosition(
          generator ? transform().InverseTransformPoint(generator->position())
                    : engine::Vector3::zero());
      return engine::Ref<engine::Transform>(trail.transform());
    };
    skidTrailLeft = lay(rearLeftSkidGenerator);
    skidTrailRight = lay(rearRightSkidGenerator);
    leavingSkidTrail = true;
  } else if (horizontal == 0 && leavingSkidTrail) {
    auto leave = [&](engine::Ref<engine::Transform>& trail, engine::Ref<engine::GameObject>& holder,
                     const char* name) {
      if (!trail) return;
      // Under the holder the trail no longer moves with the car, and it is destroyed after its
      // lifetime.
      trail->SetParent(&TrailHolder(holder, name).transform());
      Destroy(trail->gameObject(), kTrailLifetime);
      trail = nullptr;
    };
    leave(skidTrailLeft, skidTrailsDetachedParentLeft(), "Skid Trails Left");
    leave(skidTrailRight, skidTrailsDetachedParentRight(), "Skid Trails Right");
    leavingSkidTrail = false;
  }
}

void SimpleCarController::ReadInput() {
  if (!buttonDown && Service<engine::Application>().deviceType() == engine::DeviceType::Desktop)
    horizontal = Service<kits::touch::TouchControls>().GetAxis("Horizontal");
  // Comes last so that a demo car steers left whatever the buttons or the axis say.
  if (justDemo) horizontal = -1;
}

void SimpleCarController::ApplyForces() {
  const float dt = Time().fixedDeltaTime();
  if (mySpeed < maxSpeed) carRigidbody->AddForce(engineForce * dt);
  const bool gripping = slideSpeed > -minimumSlideSpeed && slideSpeed < minimumSlideSpeed;
  // With the default limits, speed 30 and a sideways slide of 5 give both torque and grip force; a
  // slide of 15 gives grip force alone, so the car cannot be turned further until it slides less.
  // Below 18 neither is applied.
  if (mySpeed > maxSpeedToTurn && gripping) {
    carRigidbody->AddTorque(turnVec * dt);
    carRigidbody->AddForce(imp * dt);
  } else if (mySpeed >= maxSpeedToTurn) {
    carRigidbody->AddForce(imp * dt);
  }
}

void SimpleCarController::OnCollisionEnter(const engine::Collision& collision) {
  auto isObstacle = [](const engine::GameObject* o) {
    return o && (o->CompareTag("parked_car") || o->CompareTag("police_car"));
  };
  const engine::Collider* collider = collision.collider.get();
  if (!isObstacle(collision.gameObject.get()) &&
      !isObstacle(collider ? &collider->gameObject() : nullptr))
    return;
  if (exploded) return;
  Explode();
}

void SimpleCarController::Explode() {
  exploded = true;
  if (explodePrefab)
    Instantiate(*explodePrefab, transform().position(), engine::Quaternion::identity());
  if (gameMasterLoop) {
    gameMasterLoop->gameOver = true;
    gameMasterLoop->gameOverMenuShow();
  }
}

}  // namespace silverback
