#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input_state.h"

namespace kits::touch {

using Touch = engine::Touch;
using TouchPhase = engine::TouchPhase;

class CharacterRig;

// The touch-controls library: the touches as the engine's input reports them, and named axes and
// buttons that combine the keyboard, the engine's own axes and the on-screen rigs.
//
// A named axis reads, within -1..1, whichever source is pushed furthest this frame: the engine
// axis of that name, the keys bound to it, or a rig's joystick. A named button is held while a
// rig holds it or a key bound to it is down; pressed and released this frame follow the engine's
// key rules (they belong to the first frame that starts after the change).
class TouchControls final : public engine::EngineSystem {
 public:
  explicit TouchControls(engine::Engine& engine);

  int touchCount() const;
  // In the order the fingers went down. Throws std::out_of_range for a bad index.
  const Touch& GetTouch(int index) const;

  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // Keyboard bindings. The defaults: "Horizontal" A/D and Left/Right, "Vertical" S/W and
  // Down/Up, "Jump" Space, "Sprint" LeftShift, "Roll" LeftCtrl.
  void BindAxisKeys(std::string axis, std::string negativeKey, std::string positiveKey);
  void BindButtonKey(std::string button, std::string key);
  void ClearBindings();

  // The controls the rigs drive. An axis holds its value until set again; a button change is
  // seen from the next frame on.
  void SetVirtualAxis(std::string_view name, float value);
  void SetVirtualButton(std::string_view name, bool down);

  // Rig side: enabled rigs read the touches at the start of every frame.
  void AddRig(CharacterRig& rig);
  void RemoveRig(CharacterRig& rig);

  void EarlyUpdate() override;

 private:
  engine::InputState& input() const { return engine_.Service<engine::InputState>(); }

  engine::Engine& engine_;
  // The rigs' axes and buttons, kept with the same frame rules as the engine's keys.
  engine::InputState virtual_;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> axisKeys_;
  std::map<std::string, std::vector<std::string>, std::less<>> buttonKeys_;
  std::vector<engine::Ref<CharacterRig>> rigs_;
};

}  // namespace kits::touch
