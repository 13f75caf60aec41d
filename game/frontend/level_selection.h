#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace silverback {

// The career level buttons of the mode and level panel. Button i plays level index i; child 1
// of each is its lock badge and child 2 its highlight. Levels above the highest unlocked one are
// locked, as the progress store said when the panel first showed. The highest unlocked level
// starts highlighted, and it is the chosen one: it is stored as the level to play and the
// panel's play control (`playButton`, when set) answers at once, without a second press.
class LevelSelection : public engine::Behaviour {
  SB_COMPONENT(LevelSelection, engine::Behaviour)
 public:
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, levelBtns);
  SB_FIELD(std::int32_t, unlocklevels) = 0;
  SB_FIELD(engine::Ref<engine::Button>, playButton);

  void Start() override;

  SB_METHOD(void, SelectLevel)(std::int32_t levelNo);
};

}  // namespace silverback
