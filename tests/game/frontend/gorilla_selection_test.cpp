// Gorilla selection: locks from the purchase keys, the shown gorilla's stats and price, browsing
// with its fixed stop, buying with coins and selecting; and the two model turners.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/input/input_state.h"
#include "game/frontend/gorilla_selection.h"
#include "game/frontend/rotate.h"
#include "game/frontend/rotate_object_around.h"
#include "game/progress/preferences.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

using silverback::GorillaSelection;
using silverback::GorillaStat;
using silverback::Preferences;

struct GorillaDesc {
  float power, health, energy;
  std::int32_t price;
};
const std::vector<GorillaDesc> kFour = {
    {60, 70, 50, 0}, {80, 72.5f, 65, 2000}, {90, 85, 0.5f, 5000}, {100, 100, 100, 9000}};

// The menu fixture with a gorilla panel under it: its models, stat bars, texts, buttons and the
// two purchase panels.
class GorillaPanel : public MenuTest {
 protected:
  GorillaSelection& Build(const std::vector<GorillaDesc>& gorillas = kFour) {
    engine::GameObject& panel = *menu->CharacterSelection;
    panel.SetActive(true);
    selection = &panel.AddComponent<GorillaSelection>();
    selection->gorillaModels = &Object("Models", nullptr, false);
    for (std::size_t i = 0; i < gorillas.size(); ++i) {
      engine::GameObject& model =
          Object("Gorilla" + std::to_string(i), selection->gorillaModels.get(), i == 0);
      auto& stat = model.AddComponent<GorillaStat>();
      stat.GorillaId = static_cast<std::int32_t>(i);
      stat.Power = gorillas[i].power;
      stat.Health = gorillas[i].health;
      stat.Energy = gorillas[i].energy;
      stat.Price = gorillas[i].price;
      stat.Locked = i != 0;
      stat.GorillaNameForUnlcok = "Gorilla" + std::to_string(i) + "Unlock";
      selection->Gorilla.emplace_back(&model);
    }
    auto button = [&](const std::string& name) {
      return &Object(name, &panel).AddComponent<engine::Button>();
    };
    selection->selectBtn = button("Select");
    selection->BuyBtn = button("Buy");
    selection->nextbtn = &button("Next")->gameObject();
    selection->prevbtn = &button("Previous")->gameObject();
    auto text = [&](const std::string& name) {
      return &Object(name, &panel).AddComponent<engine::Text>();
    };
    auto image = [&](const std::string& name) {
      return &Object(name, &panel).AddComponent<engine::Image>();
    };
    selection->UserCash = text("Coins");
    selection->GorillaPrice = text("Price");
    selection->Powertxt = text("PowerText");
    selection->Healthtxt = text("HealthText");
    selection->Energytxt = text("EnergyText");
    selection->Power = image("PowerBar");
    selection->Health = image("HealthBar");
    selection->Energy = image("EnergyBar");
    for (auto* bar : {selection->Power.get(), selection->Health.get(), selection->Energy.get()})
      bar->SetFillAmount(0);
    selection->priceShowImage = image("PriceBadge");
    selection->buyPanel = &Object("BuyPanel", &panel, false);
    selection->InsufficientPanel = &Object("InsufficientPanel", &panel, false);
    panel.SetActive(false);
    return *selection;
  }
  // The menu opens on the main panel, then the gorilla panel is shown.
  void OpenPanel() {
    Open();
    menu->CharacterSelection->SetActive(true);
    engine.Frame();
  }
  bool Interactable(const engine::Ref<engine::GameObject>& o) {
    return o->GetComponent<engine::Button>()->interactable;
  }
  bool Shown(std::size_t i) { return selection->Gorilla[i]->activeSelf(); }
  GorillaStat& Stat(std::size_t i) { return *selection->Gorilla[i]->GetComponent<GorillaStat>(); }
  std::int32_t Coins() { return Preferences::Instance(engine.prefs()).Score(); }
  std::int32_t Chosen() { return Preferences::Instance(engine.prefs()).GorillaID(); }
  int CountLogged(const std::string& line) {
    const auto lines = engine.log().Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  GorillaSelection* selection = nullptr;
};

// A fresh install: gorilla 0 is free and shown, every other is locked and says so in the log.
TEST_F(GorillaPanel, FreshInstallShowsTheFirstGorillaFree) {
  Build();
  OpenPanel();
  EXPECT_EQ(GorillaSelection::instance(engine).get(), selection);
  EXPECT_EQ(CountLogged("ValueUnlock: 0"), 3);
  EXPECT_FALSE(Stat(0).Locked);
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_TRUE(Stat(i).Locked) << i;
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_EQ(selection->GorillaPrice->text, "Free");
  EXPECT_TRUE(selection->selectBtn->gameObject().activeSelf());
  EXPECT_FALSE(selection->BuyBtn->gameObject().activeSelf());
  EXPECT_FALSE(selection->priceShowImage->gameObject().activeSelf());
  EXPECT_EQ(selection->UserCash->text, "0");
  EXPECT_TRUE(selection->gorillaModels->activeSelf());
  // Nothing is stored for the free gorilla.
  EXPECT_FALSE(engine.prefs().HasKey("Gorilla0Unlock"));
}

// The stat bars grow to the stat over 1 s; the texts read as the numbers do.
TEST_F(GorillaPanel, StatsFillTheirBarsOverOneSecond) {
  Build();
  engine.prefs().SetInt("Gorilla1Unlock", 1);
  Preferences::Instance(engine.prefs()).GorillaID(1);
  Preferences::Instance(engine.prefs()).Score(123);
  OpenPanel();
  EXPECT_EQ(selection->Powertxt->text, "80%");
  EXPECT_EQ(selection->Healthtxt->text, "72.5%");
  EXPECT_EQ(selection->Energytxt->text, "65%");
  EXPECT_EQ(selection->UserCash->text, "123");
  EXPECT_LT(selection->Power->fillAmount(), 0.8f);
  engine.AdvanceSeconds(0.5);
  EXPECT_GT(selection->Power->fillAmount(), 0.0f);
  EXPECT_LT(selection->Power->fillAmount(), 0.8f);
  engine.AdvanceSeconds(0.6);
  EXPECT_FLOAT_EQ(selection->Power->fillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(selection->Health->fillAmount(), 0.725f);
  EXPECT_FLOAT_EQ(selection->Energy->fillAmount(), 0.65f);
  selection->Show(2);
  EXPECT_EQ(selection->Energytxt->text, "0.5%");
  EXPECT_EQ(selection->GorillaPrice->text, "5000");
  EXPECT_TRUE(selection->priceShowImage->gameObject().activeSelf());
  EXPECT_TRUE(selection->BuyBtn->gameObject().activeSelf());
  EXPECT_FALSE(selection->selectBtn->gameObject().activeSelf());
}

// Unlocked means the key holds the gorilla's position; any other value keeps it locked.
TEST_F(GorillaPanel, KeysUnlockOnlyWithTheGorillasPosition) {
  Build();
  engine.prefs().SetInt("Gorilla1Unlock", 1);
  engine.prefs().SetInt("Gorilla2Unlock", 1);
  engine.prefs().SetInt("Gorilla3Unlock", 30);
  OpenPanel();
  EXPECT_FALSE(Stat(1).Locked);
  EXPECT_TRUE(Stat(2).Locked);
  EXPECT_TRUE(Stat(3).Locked);
  EXPECT_EQ(CountLogged("ValueUnlock: 1"), 2);
  EXPECT_EQ(CountLogged("ValueUnlock: 30"), 1);
}

// Exactly the price buys the gorilla and chooses it; one coin fewer opens the message.
TEST_F(GorillaPanel, BuyingTakesExactlyThePrice) {
  Build();
  OpenPanel();
  selection->Next();
  Preferences::Instance(engine.prefs()).Score(1999);
  selection->BuyFun();
  EXPECT_TRUE(selection->buyPanel->activeSelf());
  selection->BuyYes();
  EXPECT_FALSE(selection->buyPanel->activeSelf());
  EXPECT_TRUE(selection->InsufficientPanel->activeSelf());
  EXPECT_EQ(Coins(), 1999);
  EXPECT_TRUE(Stat(1).Locked);
  EXPECT_FALSE(engine.prefs().HasKey("Gorilla1Unlock"));
  selection->InsufficientOk();
  EXPECT_FALSE(selection->InsufficientPanel->activeSelf());

  Preferences::Instance(engine.prefs()).Score(2000);
  selection->BuyFun();
  selection->BuyYes();
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(Stat(1).Locked);
  EXPECT_EQ(engine.prefs().GetInt("Gorilla1Unlock"), 1);
  EXPECT_EQ(Chosen(), 1);
  EXPECT_FALSE(selection->buyPanel->activeSelf());
  EXPECT_FALSE(selection->InsufficientPanel->activeSelf());
  EXPECT_EQ(selection->GorillaPrice->text, "Free");
  EXPECT_TRUE(selection->selectBtn->gameObject().activeSelf());

  // A gorilla already bought is not sold again, whatever the coins.
  Preferences::Instance(engine.prefs()).Score(50000);
  selection->BuyYes();
  EXPECT_EQ(Coins(), 50000);
  EXPECT_TRUE(selection->InsufficientPanel->activeSelf());

  // The next visit of the menu finds it bought.
  Build();
  OpenPanel();
  EXPECT_FALSE(Stat(1).Locked);
}

// The next button stops at position 3 whatever the list's length; the previous button stops at
// 0. With five gorillas the fifth is never reached by browsing.
TEST_F(GorillaPanel, BrowsingStopsAtPositionThree) {
  std::vector<GorillaDesc> five = kFour;
  five.push_back({10, 10, 10, 100});
  Build(five);
  OpenPanel();
  EXPECT_TRUE(Interactable(selection->nextbtn));
  for (int i = 0; i < 3; ++i)
    selection->Next();
  EXPECT_EQ(selection->count, 3);
  EXPECT_FALSE(Interactable(selection->nextbtn));
  EXPECT_TRUE(Interactable(selection->prevbtn));
  EXPECT_TRUE(Shown(3));
  selection->Previous();
  EXPECT_EQ(selection->count, 2);
  EXPECT_TRUE(Interactable(selection->nextbtn));
  selection->Previous();
  selection->Previous();
  EXPECT_EQ(selection->count, 0);
  EXPECT_FALSE(Interactable(selection->prevbtn));
  selection->Previous();
  EXPECT_EQ(selection->count, 0);
  EXPECT_TRUE(Shown(0));

  // Shown again, the panel gives the next button back.
  for (int i = 0; i < 3; ++i)
    selection->Next();
  menu->CharacterSelection->SetActive(false);
  EXPECT_FALSE(selection->gorillaModels->activeSelf());
  menu->CharacterSelection->SetActive(true);
  EXPECT_TRUE(Interactable(selection->nextbtn));
  EXPECT_TRUE(selection->gorillaModels->activeSelf());
  selection->Next();
  EXPECT_EQ(selection->count, 4);
  EXPECT_TRUE(Shown(4));
}

// On the last position of a shorter list, next leaves the count and does not go out unless that
// position is 3.
TEST_F(GorillaPanel, NextOnTheLastPositionOfAShortList) {
  Build({kFour[0], kFour[1], kFour[2]});
  OpenPanel();
  selection->Next();
  selection->Next();
  selection->Next();
  EXPECT_EQ(selection->count, 2);
  EXPECT_TRUE(Interactable(selection->nextbtn));
}

TEST_F(GorillaPanel, SelectAndBack) {
  Build();
  engine.prefs().SetInt("Gorilla2Unlock", 2);
  OpenPanel();
  selection->Next();
  selection->Next();
  selection->SelectBtn();
  EXPECT_EQ(Chosen(), 2);
  EXPECT_FALSE(selection->gorillaModels->activeSelf());
  selection->Back();
  EXPECT_EQ(selection->count, 0);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(2));
  EXPECT_EQ(Chosen(), 2);
}

// A stored gorilla beyond the list opens the panel on gorilla 0 with one log line; the stored
// choice stays.
TEST_F(GorillaPanel, StoredGorillaBeyondTheListOpensOnTheFirst) {
  for (std::int32_t stored : {4, -2}) {
    engine.log().Clear();
    Preferences::Instance(engine.prefs()).GorillaID(stored);
    Build();
    OpenPanel();
    EXPECT_EQ(selection->count, 0) << stored;
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(CountLogged("No gorilla " + std::to_string(stored) + " to show, showing gorilla 0"),
              1);
    EXPECT_EQ(Chosen(), stored);
  }
}

// Browsing clicks only when a menu controller is live, and works without one.
TEST_F(GorillaPanel, BrowsingWithoutAMenuController) {
  Build();
  menu->SetEnabled(false);
  OpenPanel();
  ASSERT_FALSE(silverback::MainMenuManager::instance(engine));
  selection->Next();
  selection->Previous();
  EXPECT_EQ(selection->count, 0);
}

// Rotate: 100 degrees per second of game time about the vertical axis, standing still when paused.
TEST_F(MenuTest, RotateSpinsInGameTime) {
  engine::GameObject& o = Object("Turntable", nullptr);
  o.transform().SetEulerAngles({0, 30, 0});
  o.AddComponent<silverback::Rotate>();
  engine.Frame();
  engine.AdvanceSeconds(0.5);
  const float y = o.transform().eulerAngles().y;
  EXPECT_NEAR(y, 30 + 50 + 100.0 / 60, 0.5);
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(1);
  EXPECT_NEAR(o.transform().eulerAngles().y, y, 1e-3);
}

// A drag turns the object one way left of where the finger went down, the other way right of it,
// at the same rate however far; lifting the finger is logged.
TEST_F(MenuTest, DragTurnsTheModelsBySideNotByDistance) {
  engine::GameObject& o = Object("Models", nullptr);
  auto& turner = o.AddComponent<silverback::RotateObjectAround>();
  turner.rotatespeed = 60;
  auto& input = engine.Service<engine::InputState>();
  input.BeginTouch(0, {500, 300});
  engine.Frame();
  EXPECT_FLOAT_EQ(turner._startingPosition, 500);
  const auto yaw = [&] { return o.transform().eulerAngles().y; };
  input.MoveTouch(0, {499, 300});
  engine.Frame();
  const float near = yaw();
  EXPECT_NEAR(near, 1, 0.01);
  input.MoveTouch(0, {100, 300});
  engine.Frame();
  EXPECT_NEAR(yaw(), 2, 0.01);
  engine.Frame();  // stationary: no turn
  EXPECT_NEAR(yaw(), 2, 0.01);
  input.MoveTouch(0, {900, 300});
  engine.Frame();
  EXPECT_NEAR(yaw(), 1, 0.01);
  input.MoveTouch(0, {500, 300});
  engine.Frame();
  EXPECT_NEAR(yaw(), 1, 0.01);
  input.EndTouch(0);
  engine.Frame();
  EXPECT_TRUE(engine.log().Contains("Touch Phase Ended."));
  EXPECT_EQ(turner._startingPosition, 500);
}

}  // namespace
}  // namespace menu_test
