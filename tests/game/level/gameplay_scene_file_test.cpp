// The gameplay scene as its file builds it: whatever the player presses, in whatever order, the
// HUD stays in a state the level flow knows. Every control of the scene is pressed while a panel
// holds the screen and after a control has started leaving the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/boot.h"
#include "game/combat/player_health.h"
#include "game/level/enable_targeted_buildings.h"
#include "game/level/game_manager.h"
#include "game/level/level_stats.h"
#include "game/level/ui_manager.h"
#include "kits/character/third_person_controller.h"

namespace {

using silverback::GameManager;
using silverback::PlayerHealth;
using silverback::UIManager;

const std::filesystem::path kAssets = SB_ASSETS_DIR;

class GameplaySceneFile : public ::testing::Test {
 public:  // the cases' steps reach the fixture
  // The preference is stored before any Load, so the scene finds it when it starts. A case that
  // clears the preferences has to store it again before its next Load.
  GameplaySceneFile() {
    silverback::BootGame(engine, kAssets);
    engine.prefs().SetInt("CutSceneOnce", 1);
  }

  // Runs after each case. Trouble that the game only logs would otherwise pass unnoticed, so a
  // line containing "failed" fails the case.
  void TearDown() override {
    for (const std::string& line : engine.log().Lines())
      EXPECT_EQ(line.find("failed"), std::string::npos) << line;
  }

  // The ASSERT ends only this helper, not the case that called it: after a failed load the caller
  // still runs on, with the wrong scene active.
  void Load() {
    engine.scenes().LoadScene("GamePlay");
    engine.StepFrames(2);  // the change of scene, then the new scene's first frame
    ASSERT_EQ(engine.scenes().GetActiveScene().name(), "GamePlay");
  }

  // Throws instead of returning null, which lets callers chain on the reference. A wrong path ends
  // the case with the path in the message, as GoogleTest reports the exception as a failure.
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* object = engine.scenes().GetActiveScene().FindByPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  // For steps that have to work: a control that refuses the press fails the case. The loops over
  // Controls() call the button's own Press instead, because there a refusal is welcome.
  void Press(const std::string& path) {
    engine::Button* button = At(path).GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->Press()) << path << " does not answer";
  }

  // Every control of the scene, hidden ones included.
  std::vector<engine::Button*> Controls() {
    // The buttons are gathered before one is pressed, so presses that show or hide objects cannot
    // disturb the walk. The pointers belong to the active scene and must not be used after the
    // next change of scene.
    std::vector<engine::Button*> found;
    engine.scenes().GetActiveScene().ForEach([&found](engine::GameObject& o) {
      for (engine::Button* b : o.GetComponents<engine::Button>())
        found.push_back(b);
    });
    return found;
  }

  // What the level flow is made of, as one text so that a difference reads at once.
  std::string State() {
    // Two calls are compared as plain strings, so a press counts as harmless only as far as this
    // text reaches. State that a new control can change has to be added here, or the cases will
    // not see it. The gameplay scene must be loaded, since the HUD, level and health instances are
    // dereferenced unchecked.
    std::ostringstream s;
    s << "timeScale=" << engine.time().timeScale();
    const UIManager& hud = *UIManager::instance(engine);
    const GameManager& level = *GameManager::instance(engine);
    const std::pair<const char*, engine::GameObject*> shown[] = {
        {"pause", hud.PauseDialouge.get()},
        {"healthOffer", hud.healthUpPanel.get()},
        {"win", hud.WinDialouge.get()},
        {"lose", hud.LoseDialouge.get()},
        {"loading", hud.LoadingDialouge.get()},
        {"loadingMenu", hud.LoadingBAckMainMenu.get()},
        {"medikitPanel", hud.RewardOnCompletePanel.get()},
        {"mission", level.missionInstructionBox.get()},
        {"objective", level.activeObjective.get()},
        {"pauseButton", level.pauseButton.get()},
        {"skip", level.skipAnimationBtn.get()},
        {"cutSceneSkip", level.CutSceneSkipBtn.get()},
        {"play", &At("/GamePlay/Canvas/PlayButton")},
        {"healthButton", &At("/GamePlay/Canvas/TopBar/HealthUpButton")},
        {"doubleCoins", &At("/GamePlay/Canvas/WinDialouge/DoubleCoins")},
    };
    // Reads each object's own flag, not whether its parents are shown, so a control switched on
    // behind a hidden parent still shows up as a difference.
    for (const auto& [name, object] : shown)
      s << " " << name << "=" << object->activeSelf();
    for (const char* key : {"_LevelCareerMode", "_LevelUnlockCareerMode", "_score", "TotalKill",
                            "_MediKit", "showAds", "showOnce"})
      s << " " << key << "=" << engine.prefs().GetInt(key);
    s << " health=" << PlayerHealth::instance(engine)->cc->currentHealth()
      << " kills=" << level._kills << " sceneOff=" << level.sceneOff << " temp=" << hud.temp;
    for (const auto& source : hud.stopAudios)
      s << " " << source->gameObject().name() << ".mute=" << source->mute();
    // Catches a press that does nothing but make its click sound.
    for (const engine::AudioSource* sound :
         {hud.NormalSound.get(), hud.NextSound.get(), hud.RestartSond.get()})
      s << " " << sound->gameObject().name() << ".playing=" << sound->isPlaying();
    return s.str();
  }

  // The introduction is skipped before play is pressed. The second that follows matters to
  // State(): a sound still playing would read the same before and after a press that starts it
  // again, and hide that press.
  void StartPlay() {
    Press("/GamePlay/Canvas/SkipAnimation");
    Press("/GamePlay/Canvas/PlayButton");
    engine.AdvanceSeconds(1);  // the click and start sounds end
  }
  // Kills as many enemies as the level asks for, then lets enough time pass for the win panel,
  // which comes with a delay, to be up.
  void CompleteLevel() {
    StartPlay();
    for (int i = 0; i < GameManager::instance(engine)->_totalKill; ++i)
      GameManager::instance(engine)->EnemyKill();
    engine.AdvanceSeconds(3.1);
  }
  void Die() {
    StartPlay();
    // The scene file gives the gorilla a maxHealth of 100, so a single hit of 1000 is enough.
    PlayerHealth::instance(engine)->Health(1000);
    engine.AdvanceSeconds(3.1);
  }

  // One engine serves a whole case, so preferences stored in one round of a loop are still there
  // in the next, even though Load builds the scene anew.
  engine::Engine engine;
};

// One way to bring up a panel. The step in reach starts from a freshly loaded scene and must leave
// the panel showing.
struct HoldingPanel {
  const char* name;
  std::function<void(GameplaySceneFile&)> reach;
  const char* panel;  // its own controls still answer
};

// While a panel is up, pressing anything outside it changes nothing at all.
TEST_F(GameplaySceneFile, WhileAPanelIsUpNoControlBehindItChangesAnything) {
  // The row for the introduction calls Pause on the HUD directly and leaves out StartPlay, so the
  // introduction's own controls are still in play behind the panel.
  const HoldingPanel cases[] = {
      {"paused",
       [](GameplaySceneFile& t) {
         t.StartPlay();
         t.Press("/GamePlay/Canvas/TopBar/PauseButton");
       },
       "/GamePlay/Canvas/PauseDialouge"},
      {"health offer",
       [](GameplaySceneFile& t) {
         t.StartPlay();
         t.Press("/GamePlay/Canvas/TopBar/HealthUpButton");
       },
       "/GamePlay/Canvas/HealthUpPanel"},
      {"paused during the introduction",
       [](GameplaySceneFile& t) { UIManager::instance(t.engine)->Pause(); },
       "/GamePlay/Canvas/PauseDialouge"},
      {"level complete", [](GameplaySceneFile& t) { t.CompleteLevel(); },
       "/GamePlay/Canvas/WinDialouge"},
      {"game over", [](GameplaySceneFile& t) { t.Die(); }, "/GamePlay/Canvas/LoseDialouge"},
  };
  for (const HoldingPanel& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new scene, but the preferences carry over from the row before. That does no
    // harm here, as the state to compare with is read only after the row's own steps.
    Load();
    c.reach(*this);
    engine::GameObject& panel = At(c.panel);
    ASSERT_TRUE(panel.activeInHierarchy());
    const std::string before = State();
    for (engine::Button* control : Controls()) {
      if (control->transform().IsChildOf(panel.transform())) continue;
      // The result is ignored on purpose: the control may refuse the press or accept it without
      // effect, and only the state decides.
      control->Press();
      // Stops at the first difference, because every later comparison would be made against a
      // state that no longer holds and would blame the wrong control.
      ASSERT_EQ(State(), before) << "after pressing " << control->gameObject().path();
    }
  }
}

// One way out of the level. Each row starts at career level 0, so only "next level" expects 1
// afterwards, while restarting or going to the menu keeps 0.
struct Leaving {
  const char* name;
  std::function<void(GameplaySceneFile&)> reach;
  const char* control;
  const char* scene;    // where the player ends up
  int levelCareerMode;  // the level the next visit plays
};

// Once a control has started leaving, every further press, of any control, changes nothing: the
// player ends up where that first control leads.
TEST_F(GameplaySceneFile, OnceLeavingHasStartedNoFurtherPressChangesWhereThePlayerGoes) {
  const auto win = [](GameplaySceneFile& t) { t.CompleteLevel(); };
  const auto lose = [](GameplaySceneFile& t) { t.Die(); };
  const auto pause = [](GameplaySceneFile& t) {
    t.StartPlay();
    t.Press("/GamePlay/Canvas/TopBar/PauseButton");
  };
  const Leaving cases[] = {
      {"next level", win, "/GamePlay/Canvas/WinDialouge/Next", "GamePlay", 1},
      {"restart after completing", win, "/GamePlay/Canvas/WinDialouge/Restart", "GamePlay", 0},
      {"menu after completing", win, "/GamePlay/Canvas/WinDialouge/Menu", "Menu", 0},
      {"restart after dying", lose, "/GamePlay/Canvas/LoseDialouge/Restart", "GamePlay", 0},
      {"menu after dying", lose, "/GamePlay/Canvas/LoseDialouge/Menu", "Menu", 0},
      {"restart while paused", pause, "/GamePlay/Canvas/PauseDialouge/Restart", "GamePlay", 0},
      {"menu while paused", pause, "/GamePlay/Canvas/PauseDialouge/Menu", "Menu", 0},
  };
  for (const Leaving& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the rows would depend on each other: "next level" leaves _LevelCareerMode at 1,
    // and "restart after completing", which expects 0, would then begin on the second level.
    engine.prefs().DeleteAll();
    // DeleteAll has removed the value the constructor stored.
    engine.prefs().SetInt("CutSceneOnce", 1);
    Load();
    c.reach(*this);
    Press(c.control);
    // Read after the first press, so what that press itself changed, such as a loading panel,
    // belongs to the state that must stay.
    const std::string before = State();
    // The list includes the control just pressed. A second press of Next that still counted would
    // take the level to 2 instead of 1.
    for (engine::Button* control : Controls()) {
      control->Press();
      ASSERT_EQ(State(), before) << "after pressing " << control->gameObject().path();
    }
    // No time passes between the first press and this line, so all the other presses fall before
    // the change of scene. The wait then lets the change happen.
    engine.AdvanceSeconds(5.2);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), c.scene);
    EXPECT_EQ(engine.prefs().GetInt("_LevelCareerMode"), c.levelCareerMode);
  }
}

// The scene's own list of each level's targets is the level's.
TEST_F(GameplaySceneFile, EachLevelListsItsTargetBuildingsForTheScene) {
  Load();
  engine::GameObject& levels = At("/GamePlay/CareerModeLevels");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_GT(levels.transform().children().size(), 0u);
  for (engine::Transform* level : levels.transform().children()) {
    SCOPED_TRACE(level->gameObject().name());
    const auto* stats = level->gameObject().GetComponent<silverback::LevelStats>();
    ASSERT_NE(stats, nullptr);
    engine::Transform* targets = level->Find("Targets");
    ASSERT_NE(targets, nullptr);
    const auto* list = targets->gameObject().GetComponent<silverback::EnableTargetedBuildings>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->buildings, stats->Buildings);
    // The count may be higher than the number of listed buildings but not lower: three buildings
    // pass with a totalCount of 3 or 5 and fail with 2.
    EXPECT_LE(static_cast<int>(stats->Buildings.size()), stats->totalCount);
  }
}

}  // namespace
