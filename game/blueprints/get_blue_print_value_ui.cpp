/*
 * Reads one gorilla's count and target from the blueprint store, writes them into the panel's
 * texts and eases the bars towards their ratio. OnEnable and values_are both lead to Refresh,
 * which sets the fill target. Update then moves the bars for as long as BoolForFillingImage is
 * set, and a routine clears that flag.
 */
#include "game/blueprints/get_blue_print_value_ui.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/clock.h"
#include "game/blueprints/blue_print_manager.h"

namespace silverback {

SB_DEFINE_COMPONENT(GetBluePrintValueUI);

void GetBluePrintValueUI::OnEnable() {
  if (is_gameplay_scene) return;
  Refresh(false);
}

void GetBluePrintValueUI::values_are(std::int32_t id) {
  PlayerID = id;
  ShowGorilla();
  Refresh(true);
}

void GetBluePrintValueUI::Refresh(bool logTexts) {
  // Update eases on from `variable`, so it must go back to 0 with the bars; otherwise the next
  // frame would resume from the previous fraction.
  variable = 0;
  for (const auto& bar : FillingBar)
    if (bar) bar->SetFillAmount(0);

  // The store of this scene is created with it; without one the panel keeps its last numbers.
  if (BluePrintManager::instance(engine())) {
    BluePrintFinalvalue =
        BluePrintManager::instance(engine())->GetBluePrintFinalValueById(PlayerID);
    BluePrintvalue = BluePrintManager::instance(engine())->GetBluePrintValueById(PlayerID);
  }

  const std::string slash =
      std::to_string(BluePrintvalue) + " / " + std::to_string(BluePrintFinalvalue);
  for (const auto& text : BluePrintvalueTextSlash) {
    if (text) text->SetText(slash);
    if (logTexts) Log("bluePrintSlash" + slash);
  }
  const std::string count = "x" + std::to_string(BluePrintvalue);
  for (const auto& text : BluePrintvalueTextxCount) {
    if (text) text->SetText(count);
    if (logTexts) Log("bluePrintCount" + count);
  }

  PercentageValueForImage = CalculatePercentageForImageFilling(BluePrintvalue, BluePrintFinalvalue);
  BoolForFillingImage = true;
  StartCoroutine(AfterSomeTimeOffUpdate());
}

// Pictures and names are indexed by gorilla id; an id the lists do not cover leaves them as they
// are.
void GetBluePrintValueUI::ShowGorilla() {
  if (PlayerID < 0) return;
  const auto id = static_cast<std::size_t>(PlayerID);
  if (id < PlayerImages.size())
    for (const auto& image : CarImage)
      if (image) image->sprite = PlayerImages[id];
  if (id < playernames.size())
    for (const auto& name : CarName)
      if (name) name->SetText(playernames[id]);
}

float GetBluePrintValueUI::CalculatePercentageForImageFilling(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  // A count of 3 against 8 gives 30 / 8 = 3.75, times 0.1 = 0.375. The 64-bit product keeps a
  // large count from overflowing. The result is not capped at 1.
  return static_cast<float>(std::int64_t{a} * 10) / static_cast<float>(b) * 0.1f;
}

void GetBluePrintValueUI::Update() {
  if (!BoolForFillingImage) return;
  const float t = std::clamp(speed * Time().deltaTime(), 0.0f, 1.0f);
  // Each frame closes a share of the remaining gap. With speed 4 and a frame of 0.05 s the share
  // is 0.2, so a target of 0.5 is approached as 0.1, then 0.18. The clamp on the share keeps a
  // long frame from overshooting.
  variable += (PercentageValueForImage - variable) * t;
  for (const auto& bar : FillingBar)
    if (bar) bar->SetFillAmount(variable);
}

engine::Routine GetBluePrintValueUI::AfterSomeTimeOffUpdate() {
  co_await engine::WaitForSecondsRealtime{2};
  BoolForFillingImage = false;
}

}  // namespace silverback
