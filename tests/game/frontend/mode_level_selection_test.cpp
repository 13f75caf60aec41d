// Mode and level selection: highlights and coins, the stored mode and level, mode 3's
// background load with its bar, and the level locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/mode_selection.h"
#include "game/progress/preferences.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

using silverback::LevelSelection;
using silverback::ModeSelection;
using silverback::Preferences;

// The menu fixture with the mode panel under it: four mode highlights, a coin text, the loading
// dialog of mode 3 with its bar, and eleven level buttons (child 0 label, 1 lock, 2 highlight).
class ModePanel : public MenuTest {
 protected:
  ModePanel() {
    engine.scenes().AddToBuild("MenuScene", [](engine::Scene&) {});
    engine.scenes().AddToBuild("GamePlay",
                               [](engine::Scene& scene) { scene.CreateObject("GameplayRoot"); });
    engine::GameObject& panel = *menu->Mode_levelSelectionPanel;
    modes = &panel.AddComponent<ModeSelection>();
    levels = &panel.AddComponent<LevelSelection>();
    for (int i = 0; i < 4; ++i)
      modes->Hovers.emplace_back(&Object("Hover" + std::to_string(i), &panel, false));
    modes->modecash = &Object("Coins", &panel).AddComponent<engine::Text>();
    modes->LoadingDailog = &Object("AsyncLoading", root, false);
    modes->LoadingFiller = &Object("Bar", modes->LoadingDailog.get()).AddComponent<engine::Image>();
    modes->LoadingFiller->SetFillAmount(0);
    for (int i = 0; i < 11; ++i) {
      engine::GameObject& button = Object("Level" + std::to_string(i + 1), &panel);
      button.AddComponent<engine::Button>();
      Object("Label", &button);
      Object("Lock", &button, false);
      Object("Highlight", &button, false);
      levels->levelBtns.emplace_back(&button);
    }
  }
  void OpenPanel() {
    Open();
    menu->Mode_levelSelectionPanel->SetActive(true);
    engine.Frame();
  }
  engine::GameObject& Child(int level, int child) {
    return levels->levelBtns[static_cast<size_t>(level)]->transform().GetChild(child)->gameObject();
  }
  bool Playable(int level) {
    return levels->levelBtns[static_cast<size_t>(level)]
        ->GetComponent<engine::Button>()
        ->interactable;
  }
  std::vector<bool> HoversShown() {
    std::vector<bool> shown;
    for (const auto& hover : modes->Hovers)
      shown.push_back(hover->activeSelf());
    return shown;
  }
  std::vector<bool> Highlights() {
    std::vector<bool> shown;
    for (int i = 0; i < 11; ++i)
      shown.push_back(Child(i, 2).activeSelf());
    return shown;
  }

  ModeSelection* modes = nullptr;
  LevelSelection* levels = nullptr;
};

TEST_F(ModePanel, StartHighlightsTheStoredModeAndShowsTheCoins) {
  Preferences::Instance(engine.prefs()).Mode(2);
  Preferences::Instance(engine.prefs()).Score(750);
  OpenPanel();
  EXPECT_EQ(ModeSelection::instance(engine).get(), modes);
  EXPECT_EQ(HoversShown(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(modes->modecash->text, "750");
}

// A mode is stored at once and highlighted alone; modes other than 3 load nothing.
TEST_F(ModePanel, SelectModeStoresAndHighlights) {
  OpenPanel();
  for (std::int32_t mode : {1, 0, 2}) {
    menu->myAudio->Stop();
    modes->SelectMode(mode);
    EXPECT_TRUE(menu->myAudio->isPlaying());
    EXPECT_EQ(Preferences::Instance(engine.prefs()).Mode(), mode);
    std::vector<bool> expected(4, false);
    expected[static_cast<size_t>(mode)] = true;
    EXPECT_EQ(HoversShown(), expected);
  }
  EXPECT_FALSE(modes->LoadingDailog->activeSelf());
  engine.AdvanceSeconds(1);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "");
  EXPECT_FALSE(modes->asyncLevelLoad);
}

// Mode 3 is stored before anything loads; 0.5 s later the gameplay scene loads in the
// background, and each physics step the bar follows the load.
TEST_F(ModePanel, ModeThreeLoadsTheGameInTheBackground) {
  OpenPanel();
  modes->SelectMode(3);
  EXPECT_EQ(Preferences::Instance(engine.prefs()).Mode(), 3);
  EXPECT_TRUE(modes->LoadingDailog->activeSelf());
  engine.AdvanceSeconds(0.45);
  EXPECT_FALSE(modes->asyncLevelLoad);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "");
  while (!modes->asyncLevelLoad)
    engine.Frame();
  const engine::AsyncOperation load = *modes->asyncLevelLoad;
  EXPECT_FLOAT_EQ(modes->LoadingFiller->fillAmount(), 0);
  for (int i = 0; i < 10 && !load.isDone(); ++i)
    engine.Frame();
  EXPECT_TRUE(load.isDone());
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "GamePlay");
}

// The bar's steps, watched on a panel that survives the load.
TEST_F(ModePanel, BarFollowsTheLoadEachPhysicsStep) {
  OpenPanel();
  engine.DontDestroyOnLoad(*root);
  modes->SelectMode(3);
  while (!modes->asyncLevelLoad)
    engine.Frame();
  std::vector<float> fills;
  for (int i = 0; i < 6; ++i) {
    engine.Frame();
    fills.push_back(modes->LoadingFiller->fillAmount());
  }
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "GamePlay");
  EXPECT_FLOAT_EQ(fills.back(), 1);
  EXPECT_TRUE(std::find(fills.begin(), fills.end(), 0.9f) != fills.end());
}

// Without its bar, each physics step of the load says so; the load goes on.
TEST_F(ModePanel, MissingBarIsReportedEachStep) {
  modes->LoadingFiller = nullptr;
  OpenPanel();
  engine.DontDestroyOnLoad(*root);
  modes->SelectMode(3);
  engine.AdvanceSeconds(1);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "GamePlay");
  const auto lines = engine.log().Lines();
  const auto count = std::count(lines.begin(), lines.end(), "Async not loaded!");
  EXPECT_GE(count, 20);
  EXPECT_LE(count, 26);
}

// Locks: levels above the unlocked one are not playable and show their badge; the unlocked one
// is highlighted. A fresh install leaves only the first.
TEST_F(ModePanel, LevelsBeyondTheUnlockedOneAreLocked) {
  struct Case {
    std::int32_t unlocked;
    int playable;     // levels 0 .. playable-1
    int highlighted;  // -1: none
  } cases[] = {{0, 1, 0}, {4, 5, 4}, {10, 11, 10}, {25, 11, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    Preferences::Instance(engine.prefs()).LevelUnlockCareerMode(c.unlocked);
    engine::GameObject& panel = *menu->Mode_levelSelectionPanel;
    panel.SetActive(false);
    for (int i = 0; i < 11; ++i)
      Child(i, 2).SetActive(false);
    auto& fresh = panel.AddComponent<LevelSelection>();
    fresh.levelBtns = levels->levelBtns;
    levels->SetEnabled(false);
    levels = &fresh;
    OpenPanel();
    EXPECT_EQ(levels->unlocklevels, c.unlocked);
    for (int i = 0; i < 11; ++i) {
      EXPECT_EQ(Playable(i), i < c.playable) << i;
      EXPECT_EQ(Child(i, 1).activeSelf(), i >= c.playable) << i;
      EXPECT_EQ(Child(i, 2).activeSelf(), i == c.highlighted) << i;
    }
    EXPECT_EQ(app().sleepTimeout(), engine::SleepTimeout::NeverSleep);
  }
}

// The start-up highlights only the unlocked level and leaves the others as the scene has them.
TEST_F(ModePanel, StartLeavesOtherHighlightsAlone) {
  Child(7, 2).SetActive(true);
  OpenPanel();
  EXPECT_TRUE(Child(7, 2).activeSelf());
  EXPECT_TRUE(Child(0, 2).activeSelf());
}

// Choosing a level stores it at once and moves the highlight to it alone; the locks are those of
// the panel's start.
TEST_F(ModePanel, SelectLevelStoresAndMovesTheHighlight) {
  Preferences::Instance(engine.prefs()).LevelUnlockCareerMode(5);
  OpenPanel();
  menu->myAudio->Stop();
  levels->SelectLevel(3);
  EXPECT_TRUE(menu->myAudio->isPlaying());
  EXPECT_EQ(Preferences::Instance(engine.prefs()).LevelCareerMode(), 3);
  std::vector<bool> expected(11, false);
  expected[3] = true;
  EXPECT_EQ(Highlights(), expected);
  Preferences::Instance(engine.prefs()).LevelUnlockCareerMode(0);
  EXPECT_TRUE(Playable(5));
}

}  // namespace
}  // namespace menu_test
