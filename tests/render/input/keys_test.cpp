// Keys as the window reports them, and the keys that press HUD buttons, on the gameplay scene
// as its file builds it.
#include "render/input/keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/input_state.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/boot.h"
#include "game/level/ui_manager.h"
#include "kits/touch/touch_controls.h"

namespace {

// Names without a space must come through unchanged; the others are only joined up, keeping their
// capitals and digits.
TEST(RenderKeys, SdlNamesLoseTheirSpaces) {
  struct Case {
    const char* sdl;
    const char* engine;
  };
  const Case cases[] = {{"Left Shift", "LeftShift"}, {"Left Ctrl", "LeftCtrl"},
                        {"Space", "Space"},          {"A", "A"},
                        {"Return", "Return"},        {"Keypad 7", "Keypad7"}};
  for (const Case& c : cases)
    EXPECT_EQ(render::EngineKeyName(c.sdl), c.engine) << c.sdl;
}

// Chains the name conversion to the kit's default bindings. There is no rig in this engine, so
// both results can come only from the keys. A converted name that differed from the bound one
// would press nothing, with no error to show for it.
TEST(RenderKeys, TheKeysTheWindowReportsDriveTheTouchKitsDefaults) {
  engine::Engine engine;
  auto& input = engine.Service<engine::InputState>();
  auto& touch = engine.Service<kits::touch::TouchControls>();
  input.SetKey(render::EngineKeyName("Left Shift"), true);
  input.SetKey(render::EngineKeyName("D"), true);
  engine.Frame();
  EXPECT_TRUE(touch.GetButton("Sprint"));
  EXPECT_FLOAT_EQ(touch.GetAxis("Horizontal"), 1);
}

TEST(RenderKeys, EscapePausesAndResumesThroughTheHudsButtons) {
  engine::Engine engine;
  silverback::BootGame(engine, SB_ASSETS_DIR);
  // Set before the scene loads, so anything that reads it while GamePlay starts up already finds
  // 1.
  engine.prefs().SetInt("CutSceneOnce", 1);
  engine.scenes().LoadScene("GamePlay");
  engine.StepFrames(2);
  engine.AdvanceSeconds(1.1);
  // Taken after the load and the frames that follow it, so that the paths below are looked up in
  // GamePlay.
  auto* scene = &engine.scenes().GetActiveScene();
  // Play is reached by way of the skip control, in this order. Each press is asserted because the
  // rest of the test needs the game under way.
  for (const char* path : {"/GamePlay/Canvas/SkipAnimation", "/GamePlay/Canvas/PlayButton"})
    ASSERT_TRUE(scene->FindByPath(path)->GetComponent<engine::Button>()->Press()) << path;
  engine.StepFrames(1);
  engine::GameObject& pausePanel = *silverback::UIManager::instance(engine)->PauseDialouge;
  ASSERT_FALSE(pausePanel.activeSelf());

  // The button acts within the call: the panel shows and time stops before another frame has run.
  EXPECT_TRUE(render::PressButtonForKey(engine, "Escape"));
  EXPECT_TRUE(pausePanel.activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0);
  // This frame runs with the time scale at 0, so the second Escape has to work while game time
  // stands still.
  engine.StepFrames(1);
  // The pause control is held by the panel now: Escape finds the panel's resume control.
  EXPECT_TRUE(render::PressButtonForKey(engine, "Escape"));
  EXPECT_FALSE(pausePanel.activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  // Other keys press nothing.
  EXPECT_FALSE(render::PressButtonForKey(engine, "Return"));
}

// Every attack and power has its key, which presses its button (the power's goes away while it
// cools down) and which the button shows.
TEST(RenderKeys, EachAttackAndPowerHasAKeyThatPressesItsButton) {
  engine::Engine engine;
  silverback::BootGame(engine, SB_ASSETS_DIR);
  engine.prefs().SetInt("CutSceneOnce", 1);
  engine.scenes().LoadScene("GamePlay");
  engine.StepFrames(2);
  engine.AdvanceSeconds(1.1);
  auto* scene = &engine.scenes().GetActiveScene();
  for (const char* path : {"/GamePlay/Canvas/SkipAnimation", "/GamePlay/Canvas/PlayButton"})
    ASSERT_TRUE(scene->FindByPath(path)->GetComponent<engine::Button>()->Press()) << path;
  engine.StepFrames(1);
  // The key to press, the button's object under CombatControls, and the label expected on it.
  struct Case {
    const char* key;
    const char* button;
    const char* shown;
  };
  const Case cases[] = {{"J", "Combo", "J"},  {"K", "Punch", "K"},  {"L", "Boxing", "L"},
                        {"1", "Power0", "1"}, {"2", "Power1", "2"}, {"3", "Power2", "3"}};
  for (const Case& c : cases) {
    engine::GameObject* object =
        scene->FindByPath(std::string("/GamePlay/Canvas/CombatControls/") + c.button);
    ASSERT_NE(object, nullptr) << c.button;
    // The label is read before the press, since pressing a power hides its button.
    EXPECT_EQ(render::KeyForButton(*object->GetComponent<engine::Button>()), c.shown) << c.button;
    EXPECT_TRUE(render::PressButtonForKey(engine, c.key)) << c.key;
    // Tests for a prefix: rfind from position 0 matches "Power0" but not "Punch". Only the powers
    // are expected to disappear.
    if (std::string(c.button).rfind("Power", 0) == 0) {
      EXPECT_FALSE(object->activeSelf()) << c.button << " cools down";
    }
    // Game time moves on between rows, so each key is pressed 1.5 s after the one before and not
    // in the same instant.
    engine.AdvanceSeconds(1.5);
  }
  // Jump lies outside CombatControls and is checked for its label only; Space is also the key that
  // presses Jump in the touch kit by default.
  const engine::GameObject* jump = scene->FindByPath("/GamePlay/Canvas/JumpButton");
  EXPECT_EQ(render::KeyForButton(*jump->GetComponent<engine::Button>()), "Space");
}

}  // namespace
