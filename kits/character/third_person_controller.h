#pragma once

#include <functional>
#include <string>

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "kits/character/health_controller.h"

namespace engine {
class Rigidbody;
}

namespace kits::character {

// Drives a character standing on a capsule rigid body (the capsule on its own object, upright)
// from the touch controls' named axes and buttons ("Horizontal", "Vertical", "Sprint", "Roll",
// "Jump" unless set otherwise), so the on-screen rig and the keyboard both
// steer it. It walks where the stick or keys point (relative to the camera's heading when one is
// set, the world axes otherwise) and turns to face that way. The camera's heading is the one of
// the moment the stick or keys were pushed, kept while they point aside or back (see
// steeringHeading), so that a camera swinging round behind does not turn the way it walks.
//
// - Sprinting: while the sprint button is held and the character is moving and not rolling.
// - Rolling: the roll button, when not jumping, starts a roll of rollDuration seconds straight
// ahead
//   at rollSpeed; input does not steer during it.
// - Jumping: the jump button, on the ground and not rolling, sets the upward speed to jumpSpeed.
//   In the first physics step the character is off the ground it gets its forward push
//   (jumpForward along its facing) and calls onJumpForwardPush, once per jump. In the air the
//   character keeps its speed; the jump ends on landing (or when it never gets off the ground).
// - Dead (health at zero or below): it stands still and takes no input.
class ThirdPersonController final : public HealthController {
  SB_COMPONENT(ThirdPersonController, HealthController)
 public:
  SB_FIELD(float, walkSpeed) = 4;
  SB_FIELD(float, sprintSpeed) = 8;
  SB_FIELD(float, rollSpeed) = 10;
  SB_FIELD(float, rollDuration) = 0.8f;
  SB_FIELD(float, jumpSpeed) = 6;
  SB_FIELD(float, jumpForward) = 4;
  // How far below the capsule's bottom the ground still counts as under the feet.
  SB_FIELD(float, groundDistance) = 0.1f;
  // Movement input is turned by this transform's heading; empty means world axes.
  SB_FIELD(engine::Ref<engine::Transform>, cameraTransform);
  SB_FIELD(std::string, horizontalAxis) = "Horizontal";
  SB_FIELD(std::string, verticalAxis) = "Vertical";
  SB_FIELD(std::string, sprintButton) = "Sprint";
  SB_FIELD(std::string, rollButton) = "Roll";
  SB_FIELD(std::string, jumpButton) = "Jump";

  // Called when a jump's forward push is applied in the air.
  std::function<void()> onJumpForwardPush;

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

  SB_METHOD(bool, isSprinting)() const { return isSprinting_; }
  SB_METHOD(bool, isRolling)() const { return isRolling_; }
  SB_METHOD(bool, isJumping)() const { return isJumping_; }
  SB_METHOD(bool, isGrounded)() const { return isGrounded_; }
  // The heading, in degrees about the vertical, that the stick and keys are turned by now.
  SB_METHOD(float, steeringHeading)() const;

 private:
  bool CheckGround(const engine::Rigidbody& body) const;
  void Face(engine::Vector3 direction);

  engine::Vector3 move_;  // wanted direction of travel, length up to 1
  bool isSprinting_ = false;
  bool isRolling_ = false;
  bool isJumping_ = false;
  bool isGrounded_ = false;
  bool jumpRequested_ = false;
  bool airborne_ = false;     // the current jump has left the ground
  bool pushPending_ = false;  // the current jump's forward push is still to come
  int takeOffSteps_ = 0;      // physics steps of the current jump spent still on the ground
  float rollTimeLeft_ = 0;
  bool steering_ = false;  // the stick or keys are pushed
  float steeringYaw_ = 0;  // the camera's heading when they were
};

}  // namespace kits::character
