#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "game/combat/powers.h"
#include "game/combat/scene_requirement.h"

namespace silverback {

// Fires the gorilla's three special powers from the HUD: the power animation and a wind-up with
// the on-screen controls hidden and the hands lit, then the main effect on the gorilla, the
// controls back and, after a cool-down, the power's button again. Also holds the effects that
// hit resolution shows for destroyed targets and disabled traffic cars.
class PowersController : public engine::Behaviour {
  SB_COMPONENT(PowersController, engine::Behaviour)
 public:
  SB_FIELD(std::vector<Powers>, powers);
  // The power fired last; the pending hand-effect call reads it when it runs.
  SB_FIELD(std::int32_t, a) = 0;
  SB_FIELD(engine::Vector3, strength);
  // The on-screen character controls, found by name when the controller is created.
  SB_FIELD(engine::Ref<engine::GameObject>, controller);
  SB_FIELD(engine::Ref<engine::AudioSource>, audio);
  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, _ToonParticles);
  SB_FIELD(engine::Ref<engine::GameObject>, partForAICar);
  SB_FIELD(engine::Ref<engine::GameObject>, rollingShield);

  void Awake() override;

  // Fires power i (0, 1 or 2); any other index is ignored.
  SB_METHOD(void, DoAction)(std::int32_t i);
  SB_METHOD(engine::Routine, InitPowerPar)(std::int32_t i);
  SB_METHOD(void, EnableHandPow)();
  SB_METHOD(void, ShakeCamera)(std::int32_t i);

 private:
  Powers* PowerAt(std::int32_t i);
  void SetAttackAnimation(const Powers& power, std::int32_t value);
  void GiveControlsBack();
  void ShowButton(std::int32_t i);
  void SetHandEffects(const Powers& power, bool lit);

  SceneRequirement requirement_;
};

}  // namespace silverback
