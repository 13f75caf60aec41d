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

// The stick of a rig. Positions and lengths are in the touches' screen units; a centre is an
// offset from its anchor, a point of the screen given as fractions of its width and height
// ((0, 0) the lower left corner, (1, 0) the lower right), so controls keep to their corner
// whatever the window's shape.
struct RigJoystick {
  SB_RECORD();

  SB_FIELD(engine::Vector2, center);  // the stick's rest point
  SB_FIELD(float,
           radius) = 100;  // how far a finger reaches to grab it, and the travel of a full push
  SB_FIELD(std::string, horizontalAxis) = "Horizontal";
  SB_FIELD(std::string, verticalAxis) = "Vertical";
  SB_FIELD(engine::Vector2, anchor);
};

// A round button of a rig, held while a finger that went down on it stays down.
struct RigButton {
  SB_RECORD();

  SB_FIELD(std::string, name);  // the named button it drives ("Jump")
  SB_FIELD(engine::Vector2, center);
  SB_FIELD(float, radius) = 50;
  SB_FIELD(engine::Vector2, anchor);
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

  SB_FIELD(RigJoystick, joystick);
  SB_FIELD(std::vector<RigButton>, buttons);

  void OnEnable() override;
  void OnDisable() override;

  // Each axis within -1..1; a push beyond the radius reads as a full push in its direction.
  engine::Vector2 joystickValue() const { return stick_; }
  // Holds the stick there until a touch grabs it or it is set again.
  SB_METHOD(void, SetJoystick)(float x, float y);

  SB_METHOD(bool, IsButtonHeld)(const std::string& name) const;
  // Unknown names are ignored. A tap is a press and a release seen in the same frame.
  SB_METHOD(void, PressButton)(const std::string& name);
  SB_METHOD(void, ReleaseButton)(const std::string& name);
  SB_METHOD(void, TapButton)(const std::string& name);

  // Where the stick and a button are on the screen now (their anchors placed on it).
  engine::Vector2 StickCenter() const;
  engine::Vector2 ButtonCenter(const RigButton& button) const;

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
  engine::Vector2 OnScreen(engine::Vector2 anchor, engine::Vector2 offset) const;

  engine::Vector2 stick_;
  std::optional<int> stickFinger_;
  std::vector<Hold> holds_;    // by index into buttons
  std::set<int> seenFingers_;  // the fingers that were down when the last frame started
  bool registered_ = false;
};

}  // namespace kits::touch
