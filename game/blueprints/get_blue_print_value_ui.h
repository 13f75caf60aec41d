#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace silverback {

// A panel that shows one gorilla's blueprints: picture, name, "count / target", "x" + count, and
// bars that fill from empty towards the collected fraction for 2 s of real time. It only reads
// the blueprint store. In the menu it refreshes each time it is shown; in the gameplay scene
// (`is_gameplay_scene`) only when a control calls `values_are`.
class GetBluePrintValueUI : public engine::Behaviour {
  SB_COMPONENT(GetBluePrintValueUI, engine::Behaviour)
 public:
  SB_FIELD(std::vector<engine::Ref<engine::Sprite>>, PlayerImages);
  SB_FIELD(std::vector<std::string>, playernames);
  SB_FIELD(bool, is_gameplay_scene) = false;
  SB_FIELD(std::int32_t, PlayerID) = 0;
  SB_FIELD(std::vector<engine::Ref<engine::Image>>, FillingBar);
  SB_FIELD(std::vector<engine::Ref<engine::Image>>, CarImage);
  SB_FIELD(std::vector<engine::Ref<engine::Text>>, CarName);
  SB_FIELD(std::vector<engine::Ref<engine::Text>>, BluePrintvalueTextSlash);
  SB_FIELD(std::vector<engine::Ref<engine::Text>>, BluePrintvalueTextxCount);
  SB_FIELD(float, speed) = 4;
  SB_FIELD(std::int32_t, BluePrintvalue) = 0;
  SB_FIELD(std::int32_t, BluePrintFinalvalue) = 0;
  SB_FIELD(bool, BoolForFillingImage) = false;
  SB_FIELD(float, variable) = 0;
  SB_FIELD(float, PercentageValueForImage) = 0;

  void OnEnable() override;
  void Update() override;

  // Shows gorilla `id` and starts the fill animation.
  SB_METHOD(void, values_are)(std::int32_t id);
  // The fill fraction of count `a` against target `b`; 0 for a target of 0.
  SB_METHOD(float, CalculatePercentageForImageFilling)(std::int32_t a, std::int32_t b);
  SB_METHOD(engine::Routine, AfterSomeTimeOffUpdate)();

 private:
  // Bars to 0, the store's numbers and texts, the fill target, and a new end-of-animation routine.
  void Refresh(bool logTexts);
  void ShowGorilla();
};

}  // namespace silverback
