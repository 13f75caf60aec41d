#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/gorilla_stat.h"

namespace silverback {

// The gorilla selection panel: browses the gorillas one at a time with their stat bars, buys a
// locked one with coins (recorded under its purchase key) and selects the gorilla to play.
class GorillaSelection : public engine::Behaviour {
  SB_COMPONENT(GorillaSelection, engine::Behaviour)
 public:
  SB_CLASS_FIELD(engine::Ref<GorillaSelection>, instance);

  SB_FIELD(std::vector<engine::Ref<engine::GameObject>>, Gorilla);
  SB_FIELD(engine::Ref<engine::Button>, selectBtn);
  SB_FIELD(engine::Ref<engine::Button>, BuyBtn);
  SB_FIELD(engine::Ref<engine::Text>, UserCash);
  SB_FIELD(engine::Ref<engine::Text>, GorillaPrice);
  SB_FIELD(engine::Ref<engine::GameObject>, buyPanel);
  SB_FIELD(engine::Ref<engine::GameObject>, InsufficientPanel);
  SB_FIELD(engine::Ref<engine::Image>, Power);
  SB_FIELD(engine::Ref<engine::Image>, Health);
  SB_FIELD(engine::Ref<engine::Image>, Energy);
  SB_FIELD(std::int32_t, count) = 0;
  SB_FIELD(engine::Ref<engine::Image>, priceShowImage);
  SB_FIELD(engine::Ref<engine::Text>, Powertxt);
  SB_FIELD(engine::Ref<engine::Text>, Healthtxt);
  SB_FIELD(engine::Ref<engine::Text>, Energytxt);
  // The parent of the gorilla models; shown while the panel is.
  SB_FIELD(engine::Ref<engine::GameObject>, gorillaModels);
  SB_FIELD(engine::Ref<engine::GameObject>, nextbtn);
  SB_FIELD(engine::Ref<engine::GameObject>, prevbtn);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  SB_METHOD(void, Show)(std::int32_t index);
  SB_METHOD(void, Next)();
  SB_METHOD(void, Previous)();
  SB_METHOD(void, BuyFun)();
  SB_METHOD(void, BuyYes)();
  SB_METHOD(void, buyNo)();
  SB_METHOD(void, InsufficientOk)();
  SB_METHOD(void, SelectBtn)();
  SB_METHOD(void, Back)();

  // The stat of gorilla i, or null when i is not a position of the list.
  GorillaStat* StatAt(std::int32_t i) const;

 private:
  void Click() const;
  void ShowStat(const engine::Ref<engine::Image>& bar, const engine::Ref<engine::Text>& text,
                float value);
};

}  // namespace silverback
