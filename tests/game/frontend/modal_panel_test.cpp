// The scene helpers that keep the HUD's controls in step with its panels: a panel that holds the
// controls behind it, and calls run when an object is shown.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/services.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/frontend/modal_panel.h"
#include "game/frontend/shown_event.h"

namespace {

using silverback::ModalPanel;
using silverback::ShownEvent;

class PanelHelpers : public ::testing::Test {
 protected:
  PanelHelpers() { engine::InstallServices(engine); }

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr,
                             bool active = true) {
    return engine.scenes().GetActiveScene().CreateObject(
        name, parent ? &parent->transform() : nullptr, active);
  }
  engine::Button& Control(const std::string& name, engine::GameObject* parent = nullptr,
                          bool active = true) {
    auto& button = Object(name, parent, active).AddComponent<engine::Button>();
    button.onClick.AddListener([this, name](const engine::Value&) { pressed += name + " "; });
    return button;
  }

  engine::Engine engine;
  std::string pressed;
};

// A bar of controls (one of them hidden, one already off, one slider deeper down) and a control
// of its own held by the panel; the panel's own controls stay free.
TEST_F(PanelHelpers, APanelHoldsTheControlsBelowItsBlocksWhileShownAndGivesThemBackAsTheyWere) {
  engine::GameObject& bar = Object("Bar");
  engine::Button& pause = Control("Pause", &bar);
  engine::Button& hidden = Control("Hidden", &bar, false);
  engine::Button& off = Control("Off", &bar);
  off.SetInteractable(false);
  engine::GameObject& group = Object("Group", &bar);
  auto& slider = Object("Volume", &group).AddComponent<engine::Slider>();
  engine::Button& play = Control("Play");
  engine::Button& free = Control("Free");

  engine::GameObject& panelObject = Object("Panel", nullptr, false);
  engine::Button& resume = Control("Resume", &panelObject);
  auto& panel = panelObject.AddComponent<ModalPanel>();
  panel.blocks = {&bar, &play.gameObject()};

  panelObject.SetActive(true);
  // Shown by code while the panel is up, a control still does not answer.
  hidden.gameObject().SetActive(true);
  for (engine::Button* b : {&pause, &hidden, &off, &play, &free, &resume})
    b->Press();
  EXPECT_EQ(pressed, "Free Resume ");
  EXPECT_TRUE(slider.held());

  panelObject.SetActive(false);
  pressed.clear();
  for (engine::Button* b : {&pause, &hidden, &off, &play, &free, &resume})
    b->Press();
  EXPECT_EQ(pressed, "Pause Hidden Play Free ");
  EXPECT_FALSE(off.interactable);
  EXPECT_FALSE(slider.held());

  // Shown again, it holds them again.
  panelObject.SetActive(true);
  pressed.clear();
  pause.Press();
  play.Press();
  EXPECT_EQ(pressed, "");
}

// Listed twice (itself and through its parent), a control answers again once the panel closes.
TEST_F(PanelHelpers, AControlHeldTwiceByOnePanelAnswersAgainWhenItCloses) {
  engine::GameObject& bar = Object("Bar");
  engine::Button& pause = Control("Pause", &bar);
  engine::GameObject& panelObject = Object("Panel", nullptr, false);
  panelObject.AddComponent<ModalPanel>().blocks = {&pause.gameObject(), &bar};
  panelObject.SetActive(true);
  EXPECT_FALSE(pause.IsInteractable());
  panelObject.SetActive(false);
  EXPECT_TRUE(pause.IsInteractable());
}

// The game locks or unlocks a control while a panel is in front of it: closing the panel keeps
// what the game set, it does not restore the flag the control had before.
TEST_F(PanelHelpers, FlagsSetByTheGameWhileHeldSurviveThePanelClosing) {
  engine::Button& locked = Control("Level2");
  engine::Button& unlocked = Control("Level1");
  unlocked.SetInteractable(false);
  engine::GameObject& panelObject = Object("Overlay", nullptr, false);
  panelObject.AddComponent<ModalPanel>().blocks = {&locked.gameObject(), &unlocked.gameObject()};
  panelObject.SetActive(true);
  locked.SetInteractable(false);
  unlocked.SetInteractable(true);
  panelObject.SetActive(false);
  EXPECT_FALSE(locked.IsInteractable());
  EXPECT_TRUE(unlocked.IsInteractable());
}

// Two panels up at once, the later one closed first: the control stays held until the first
// one closes too.
TEST_F(PanelHelpers, NestedPanelsGiveTheControlsBackWhenTheOuterOneCloses) {
  engine::Button& pause = Control("Pause");
  engine::GameObject& first = Object("First", nullptr, false);
  engine::GameObject& second = Object("Second", nullptr, false);
  first.AddComponent<ModalPanel>().blocks = {&pause.gameObject()};
  second.AddComponent<ModalPanel>().blocks = {&pause.gameObject()};
  first.SetActive(true);
  second.SetActive(true);
  second.SetActive(false);
  EXPECT_FALSE(pause.IsInteractable());
  first.SetActive(false);
  EXPECT_TRUE(pause.IsInteractable());
}

TEST_F(PanelHelpers, ShownEventRunsItsCallsEachTimeItsObjectIsShown) {
  engine::GameObject& play = Object("Play", nullptr, false);
  engine::GameObject& box = Object("MissionBox", nullptr, false);
  auto& shown = box.AddComponent<ShownEvent>();
  engine::PersistentCall call;
  call.target = &play;
  call.method = "SetActive";
  call.argumentKind = "bool";
  call.boolArgument = true;
  shown.onShown.calls.push_back(call);
  int runs = 0;
  shown.onShown.AddListener([&runs](const engine::Value&) { ++runs; });

  EXPECT_EQ(runs, 0);
  box.SetActive(true);
  EXPECT_TRUE(play.activeSelf());
  EXPECT_EQ(runs, 1);
  play.SetActive(false);
  box.SetActive(false);
  EXPECT_FALSE(play.activeSelf());
  EXPECT_EQ(runs, 1);
  box.SetActive(true);
  EXPECT_TRUE(play.activeSelf());
  EXPECT_EQ(runs, 2);
}

}  // namespace
