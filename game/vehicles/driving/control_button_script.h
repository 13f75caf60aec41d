#pragma once

#include <array>
#include <cstdint>
#include <set>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/pointer_handler.h"

namespace silverback {

enum class myAction : std::int32_t { left = 0, right = 1 };

}  // namespace silverback

namespace engine {

template <>
struct EnumNames<silverback::myAction> {
  static constexpr std::array<EnumName, 2> value{{{"left", 0}, {"right", 1}}};
};

}  // namespace engine

namespace silverback {

// A steering button: a finger down on it steers the car tagged "Player" its way until that finger
// lifts, wherever the finger has slid to by then.
//
// Beyond a single finger on a single button: the steering lasts while any finger holds the
// button, releasing one button while the other is still held steers the held way again, and a
// button hidden while held (pause, game over) lets go, so the car does not steer on by itself
// once play resumes.
class ControlButtonScript : public engine::Behaviour, public engine::PointerHandler {
  SB_COMPONENT(ControlButtonScript, engine::Behaviour)
 public:
  SB_FIELD(myAction, action) = myAction::left;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerExit(const engine::PointerEventData&) override {}
  void OnDisable() override;

  bool held() const { return !fingers_.empty(); }

 private:
  void Steer();
  void LetGo();

  std::set<int> fingers_;
};

}  // namespace silverback
