/*
 * Runs the shop panel around one shared position, count: Show sets it and redraws, and the browse,
 * buy and select handlers work from it. Start reads the locks from the settings store before the
 * first Show, because Show picks the buy or select controls from each stat's Locked flag. Coins
 * and the chosen gorilla go through Preferences, while each purchase is stored under the gorilla's
 * own key.
 */
#include "game/frontend/gorilla_selection.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>

#include "engine/settings/settings_store.h"
#include "engine/tween/tweens.h"
#include "game/frontend/main_menu_manager.h"
#include "game/progress/preferences.h"

namespace silverback {

SB_DEFINE_COMPONENT(GorillaSelection);

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// For widget references: switches the whole object that holds the widget, not just the component.
template <class T>
void SetActive(const engine::Ref<T>& widget, bool active) {
  if (widget) widget->gameObject().SetActive(active);
}

void SetInteractable(const engine::Ref<engine::GameObject>& object, bool interactable) {
  if (!object) return;
  if (auto* button = object->GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

// The shortest text that reads back as the same number: 80 as "80", 72.5 as "72.5".
std::string GeneralNumber(float value) {
  // The shortest form of a float fits well within 32 characters, so the conversion cannot run out
  // of room.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

// Also null when the entry is unset or its object carries no GorillaStat, so callers test one
// pointer for all these cases.
GorillaStat* GorillaSelection::StatAt(std::int32_t i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= Gorilla.size()) return nullptr;
  const auto& gorilla = Gorilla[static_cast<std::size_t>(i)];
  return gorilla ? gorilla->GetComponent<GorillaStat>() : nullptr;
}

void GorillaSelection::Click() const {
  if (MainMenuManager::instance(engine())) MainMenuManager::instance(engine())->PlayClickSound();
}

void GorillaSelection::OnEnable() {
  SetInteractable(nextbtn, true);
  SetActive(gorillaModels, true);
}

void GorillaSelection::OnDisable() {
  SetActive(gorillaModels, false);
}

void GorillaSelection::Start() {
  instance() = this;
  // Starts at 1, so gorilla 0 needs no purchase key and keeps the Locked value it was set up with.
  for (std::size_t j = 1; j < Gorilla.size(); ++j) {
    GorillaStat* stat = StatAt(static_cast<std::int32_t>(j));
    if (!stat) continue;
    const std::int32_t value = Prefs().GetInt(stat->GorillaNameForUnlcok);
    Log("ValueUnlock: " + std::to_string(value));
    // The stored value must equal the list position: gorilla 2 is unlocked only when its key holds
    // 2. BuyYes writes GorillaId there, so the id and the position have to agree.
    stat->Locked = value != static_cast<std::int32_t>(j);
  }
  // A stored gorilla the list does not have opens the panel on the first; the stored choice
  // stays as it is.
  std::int32_t shown = Preferences::Instance(Prefs()).GorillaID();
  if (!StatAt(shown)) {
    Log("No gorilla " + std::to_string(shown) + " to show, showing gorilla 0");
    shown = 0;
  }
  Show(shown);
}

void GorillaSelection::Show(std::int32_t index) {
  for (std::size_t i = 0; i < Gorilla.size(); ++i) {
    // Set inside the loop, so with an empty list count keeps its old value.
    count = index;
    const auto& gorilla = Gorilla[i];
    // Only the matching entry goes on to fill the widgets. An index outside the list hides every
    // gorilla and leaves the stats, price and cash as they were.
    if (static_cast<std::int32_t>(i) != index) {
      SetActive(gorilla, false);
      continue;
    }
    SetActive(gorilla, true);
    GorillaStat* stat = StatAt(index);
    if (!stat) continue;
    ShowStat(Power, Powertxt, stat->Power);
    ShowStat(Health, Healthtxt, stat->Health);
    ShowStat(Energy, Energytxt, stat->Energy);
    if (stat->Locked) {
      SetActive(priceShowImage, true);
      SetActive(selectBtn, false);
      SetActive(BuyBtn, true);
      if (GorillaPrice) GorillaPrice->SetText(std::to_string(stat->Price));
    } else {
      SetActive(selectBtn, true);
      SetActive(BuyBtn, false);
      SetActive(priceShowImage, false);
      if (GorillaPrice) GorillaPrice->SetText("Free");
    }
    if (UserCash) UserCash->SetText(std::to_string(Preferences::Instance(Prefs()).Score()));
  }
}

void GorillaSelection::ShowStat(const engine::Ref<engine::Image>& bar,
                                const engine::Ref<engine::Text>& text, float value) {
  // Stats run on a scale of 0 to 100: 80 fills the bar to 0.8 and reads as "80%".
  if (bar) engine::FillTo(*bar, value / 100, 1);
  if (text) text->SetText(GeneralNumber(value) + "%");
}

// The next button goes out at position 3 whatever the length of the list.
void GorillaSelection::Next() {
  Click();
  // Does not wrap round: at the last entry count stays put and Show draws the same gorilla again.
  if (count < static_cast<std::int32_t>(Gorilla.size()) - 1) ++count;
  if (count == 3)
    SetInteractable(nextbtn, false);
  else
    SetInteractable(prevbtn, true);
  Show(count);
}

void GorillaSelection::Previous() {
  Click();
  if (count > 0) --count;
  if (count != 0)
    SetInteractable(nextbtn, true);
  else
    SetInteractable(prevbtn, false);
  Show(count);
}

// Opens the confirmation only; no coins move until BuyYes.
void GorillaSelection::BuyFun() {
  Click();
  SetActive(buyPanel, true);
}

void GorillaSelection::BuyYes() {
  Click();
  GorillaStat* gorilla = StatAt(count);
  const std::int32_t coins = Preferences::Instance(Prefs()).Score();
  // A balance equal to the price is enough: 500 coins buy a gorilla priced 500 and leave 0.
  if (gorilla && coins >= gorilla->Price && gorilla->Locked) {
    Preferences::Instance(Prefs()).Score(coins - gorilla->Price);
    // Must be cleared before the Show below, which then swaps the buy button for the select button
    // and the price for "Free".
    gorilla->Locked = false;
    SetActive(buyPanel, false);
    // A bought gorilla also becomes the one to play, without a press on select.
    Preferences::Instance(Prefs()).GorillaID(gorilla->GorillaId);
    // Start compares this value with the list position, which is how the purchase outlasts this
    // panel.
    Prefs().SetInt(gorilla->GorillaNameForUnlcok, gorilla->GorillaId);
    Show(count);
  } else {
    SetActive(buyPanel, false);
    SetActive(InsufficientPanel, true);
  }
}

void GorillaSelection::buyNo() {
  Click();
  SetActive(buyPanel, false);
}

void GorillaSelection::InsufficientOk() {
  Click();
  SetActive(InsufficientPanel, false);
}

// Show hides the select button for a locked gorilla, and that is what keeps a locked one from
// being chosen here.
void GorillaSelection::SelectBtn() {
  Click();
  if (GorillaStat* gorilla = StatAt(count))
    Preferences::Instance(Prefs()).GorillaID(gorilla->GorillaId);
  SetActive(gorillaModels, false);
}

void GorillaSelection::Back() {
  // Returns the view to the first gorilla; the stored choice is not touched.
  count = 0;
  Show(0);
  Click();
}

}  // namespace silverback
