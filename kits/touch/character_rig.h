#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/input/input_state.h"
#include "engine/math/vector.h"

namespace kits::touch {

// The stick of a rig. Positions and lengths are in the touches' screen units.
struct RigJoystick {
  engine::Vector2 center;  // the stick's rest point
  float radius = 100;      // how far a finger reaches to grab it, and the travel of a full push
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  void Fields(engine::FieldVisitor& v) {
    v("center", center);
    v("radius", radius);
    v("horizontalAxis", horizontalAxis);
    v("verticalAxis", verticalAxis);
  }
};

// A round button of a rig, held while a finger that went down on it stays down.
struct RigButton {
  std::string name;  // the named button it drives ("Jump")
  engine::Vector2 center;
  float radius = 50;

  void Fields(engine::FieldVisitor& v) {
    v("name", name);
    v("center", center);
    v("radius", radius);
  }
};

// The on-screen character controls: a joystick that drives two named axes and buttons that drive
// named buttons of the touch controls. Fed by the touches at the start of every frame, or set
// directly (by the console, by code, by a widget's wired call). Deactivating the rig lets go of
// everything: its axes read 0 and its buttons are released.
class CharacterRig final : public engine::Behaviour {
  SB_COMPONENT(CharacterRig, engine::Behaviour)
 public:
  // The scene object the rig sits on, found by this name.
  static constexpr const char* kObjectName = "TouchControlRig";

  RigJoystick joystick;
  std::vector<RigButton> buttons;

  bool WantsFrameCalls() const override { return false; }
  void Fields(engine::FieldVisitor& v) override {
    v("joystick", joystick);
    v("buttons", buttons);
  }
  void OnEnable() override;
  void OnDisable() override;

  // Each axis within -1..1; a push beyond the radius reads as a full push in its direction.
  engine::Vector2 joystickValue() const { return stick_; }
  // Holds the stick there until a touch grabs it or it is set again.
  void SetJoystick(float x, float y);

  bool IsButtonHeld(const std::string& name) const;
  // Unknown names are ignored. A tap is a press and a release seen in the same frame.
  void PressButton(const std::string& name);
  void ReleaseButton(const std::string& name);
  void TapButton(const std::string& name);

  // Touch side: the touches of the frame that is starting.
  void ReadTouches(const std::vector<engine::Touch>& touches);

 private:
  struct Hold {
    bool held = false;
    std::optional<int> finger;  // the finger holding it; empty when held directly
  };

  Hold& HoldAt(size_t index);
  void SetHeld(size_t index, bool held, std::optional<int> finger);
  engine::Vector2 StickAt(engine::Vector2 position) const;
  void PublishStick();
  void LetGo();

  engine::Vector2 stick_;
  std::optional<int> stickFinger_;
  std::vector<Hold> holds_;    // by index into buttons
  std::set<int> seenFingers_;  // the fingers that were down when the last frame started
  bool registered_ = false;
};

}  // namespace kits::touch
