#include "kits/character/third_person_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kits/touch/touch_controls.h"

namespace kits::character {

SB_DEFINE_COMPONENT(ThirdPersonController);

namespace {

constexpr float kDeadZone = 0.1f;
constexpr int kTakeOffSteps = 5;
// Within about 30 degrees of straight ahead.
constexpr float kAheadSlope = 0.58f;

}  // namespace

void ThirdPersonController::OnEnable() {
  // The capsule stays upright; the controller turns it.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
}

void ThirdPersonController::Update() {
  if (isRolling_) {
    rollTimeLeft_ -= Time().deltaTime();
    if (rollTimeLeft_ <= 0) isRolling_ = false;
  }
  if (isDead()) {
    move_ = {};
    isSprinting_ = isRolling_ = jumpRequested_ = false;
    return;
  }

  const touch::TouchControls& controls = Service<touch::TouchControls>();
  engine::Vector3 input{controls.GetAxis(horizontalAxis), 0, controls.GetAxis(verticalAxis)};
  if (input.magnitude() > 1) input = input.normalized();
  if (input.magnitude() < kDeadZone) input = {};
  // The camera's heading is taken when the stick or keys are first pushed and kept while they
  // point aside or back: a camera swinging round behind the character then does not turn the
  // way it walks, which would send it round in circles. Pushed ahead, it walks where the camera
  // looks.
  if (input.magnitude() == 0) {
    steering_ = false;
  } else if (const engine::Transform* camera = cameraTransform.get()) {
    const bool ahead = input.z > 0 && std::abs(input.x) < input.z * kAheadSlope;
    if (!steering_ || ahead) steeringYaw_ = camera->eulerAngles().y;
    steering_ = true;
    input = engine::Quaternion::Euler(0, steeringYaw_, 0) * input;
  }
  move_ = input;
  const bool moving = move_.magnitude() > 0;

  if (controls.GetButtonDown(rollButton) && !isRolling_ && !isJumping_) {
    isRolling_ = true;
    rollTimeLeft_ = rollDuration;
  }
  isSprinting_ = moving && !isRolling_ && controls.GetButton(sprintButton);
  if (controls.GetButtonDown(jumpButton)) jumpRequested_ = true;
}

float ThirdPersonController::steeringHeading() const {
  if (steering_) return steeringYaw_;
  const engine::Transform* camera = cameraTransform.get();
  return camera ? camera->eulerAngles().y : 0;
}

bool ThirdPersonController::CheckGround(const engine::Rigidbody& body) const {
  // From the capsule's centre (a ray from inside a shape does not see that shape) down to a
  // little below its bottom.
  float halfHeight = 1;
  engine::Vector3 from = body.transform().position();
  if (const auto* capsule = GetComponent<engine::CapsuleCollider>()) {
    const float scale = capsule->worldScale().y;
    // A capsule is never shorter than its two end caps, so the radius is the least half height.
    // Height 2, radius 0.5 and scale 1 give 1, and a groundDistance of 0.1 makes the ray 1.1 long.
    halfHeight = std::max(capsule->height() * 0.5f, capsule->radius()) * scale;
    from = capsule->worldCenter();
  }
  const auto hit = Service<engine::PhysicsWorld>().Raycast(from, engine::Vector3::down(),
                                                           halfHeight + groundDistance,
                                                           engine::PhysicsWorld::kAllLayers, false);
  return hit && hit->collider->attachedRigidbody() != &body;
}

void ThirdPersonController::Face(engine::Vector3 direction) {
  // With x first and z second, facing +z is yaw 0 and facing +x is 90 degrees.
  const float yaw = std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
  transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
}

void ThirdPersonController::FixedUpdate() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  isGrounded_ = CheckGround(*body);
  engine::Vector3 velocity = body->velocity();
  // A press counts for the next physics step only: no jump is kept for a landing.
  const bool jump = std::exchange(jumpRequested_, false);

  if (isJumping_) {
    if (!isGrounded_) {
      airborne_ = true;
      if (pushPending_) {
        pushPending_ = false;
        body->SetVelocity(velocity +
                          engine::Vector3::Flat(transform().forward()).normalized() * jumpForward);
        if (onJumpForwardPush) onJumpForwardPush();
      }
      return;
    }
    // Still on the ground: the take-off is under way, or something holds the character down.
    if (!airborne_ && ++takeOffSteps_ <= kTakeOffSteps) return;
    isJumping_ = false;
    pushPending_ = false;
  }

  engine::Vector3 ground;
  if (isDead()) {
    ground = {};
  } else if (isRolling_) {
    ground = engine::Vector3::Flat(transform().forward()).normalized() * rollSpeed;
  } else if (move_.magnitude() > 0) {
    Face(move_);
    ground = move_ * (isSprinting_ ? sprintSpeed : walkSpeed);
  }
  // Only x and z are replaced; y keeps the speed that falling has built up.
  velocity.x = ground.x;
  velocity.z = ground.z;

  if (jump && isGrounded_ && !isRolling_ && !isDead()) {
    velocity.y = jumpSpeed;
    isJumping_ = true;
    airborne_ = false;
    pushPending_ = true;
    takeOffSteps_ = 0;
  }
  body->SetVelocity(velocity);
}

}  // namespace kits::character
