#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "blueprint_fixture.h"
#include "engine/core/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/blueprints/get_blue_print_value_ui.h"

namespace blueprint_test {
namespace {

using silverback::GetBluePrintValueUI;

// A panel with two of everything, over a store where gorilla 1 has 3 of 10 blueprints and
// gorilla 2 has 12 of 10 (stored past its target).
class ProgressPanel : public BlueprintTest {
 protected:
  ProgressPanel() {
    prefs().SetInt("KongBluePrint", 3);
    prefs().SetInt("ApeBluePrint", 12);
    MakeStore({Entry("Kong", 1, 0, 10), Entry("Ape", 2, 0, 10), Entry("Zero", 3, 0, 0)});
  }

  GetBluePrintValueUI& MakePanel(bool gameplay, bool active = true) {
    engine::GameObject& o = engine.scenes().GetActiveScene().CreateObject("Panel", nullptr, false);
    auto& p = o.AddComponent<GetBluePrintValueUI>();
    p.is_gameplay_scene = gameplay;
    for (int i = 0; i < 3; ++i) {
      pictures.push_back(&engine.assets().Add("Portrait" + std::to_string(i),
                                              std::make_shared<engine::Sprite>(1, 1, Pixel())));
      p.PlayerImages.emplace_back(pictures.back());
      p.playernames.push_back("Gorilla " + std::to_string(i));
    }
    for (int i = 0; i < 2; ++i) {
      p.FillingBar.emplace_back(&Child(o, "Bar").AddComponent<engine::Image>());
      p.CarImage.emplace_back(&Child(o, "Picture").AddComponent<engine::Image>());
      p.CarName.emplace_back(&Child(o, "Name").AddComponent<engine::Text>());
      p.BluePrintvalueTextSlash.emplace_back(&Child(o, "Slash").AddComponent<engine::Text>());
      p.BluePrintvalueTextxCount.emplace_back(&Child(o, "Count").AddComponent<engine::Text>());
    }
    if (active) o.SetActive(true);
    return p;
  }
  static std::vector<std::uint8_t> Pixel() { return {0, 0, 0, 255}; }
  engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return engine.scenes().GetActiveScene().CreateObject(name, &parent.transform());
  }
  static float Fill(const GetBluePrintValueUI& p, int i) {
    return p.FillingBar[static_cast<size_t>(i)]->fillAmount();
  }

  std::vector<engine::Sprite*> pictures;
};

TEST_F(ProgressPanel, ShowsCountAgainstTargetAndFillsTowardsTheFraction) {
  GetBluePrintValueUI& panel = MakePanel(true);
  panel.values_are(1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(panel.BluePrintvalueTextSlash[i]->text, "3 / 10");
    EXPECT_EQ(panel.BluePrintvalueTextxCount[i]->text, "x3");
    EXPECT_EQ(panel.CarName[i]->text, "Gorilla 1");
    EXPECT_EQ(panel.CarImage[i]->sprite.get(), pictures[1]);
    EXPECT_FLOAT_EQ(Fill(panel, i), 0);
  }
  EXPECT_EQ(CountLogged("bluePrintSlash3 / 10"), 2);
  EXPECT_EQ(CountLogged("bluePrintCountx3"), 2);
  EXPECT_FLOAT_EQ(panel.PercentageValueForImage, 0.3f);

  engine.AdvanceSeconds(0.1);
  EXPECT_GT(Fill(panel, 0), 0.0f);
  EXPECT_LT(Fill(panel, 0), 0.3f);
  engine.AdvanceSeconds(2);
  EXPECT_NEAR(Fill(panel, 0), 0.3f, 0.01f);
  EXPECT_FLOAT_EQ(Fill(panel, 1), Fill(panel, 0));
  EXPECT_FALSE(panel.BoolForFillingImage);
}

// A count stored past the target shows the target on both sides and full bars.
TEST_F(ProgressPanel, CountPastTheTargetShowsFull) {
  GetBluePrintValueUI& panel = MakePanel(true);
  panel.values_are(2);
  EXPECT_EQ(panel.BluePrintvalueTextSlash[0]->text, "10 / 10");
  EXPECT_EQ(panel.BluePrintvalueTextxCount[0]->text, "x10");
  engine.AdvanceSeconds(2.1);
  EXPECT_NEAR(Fill(panel, 0), 1.0f, 0.01f);
}

// The fill advances with game time, the end of the animation comes in real time: paused, the bars
// stay empty and freeze there after 2 s.
TEST_F(ProgressPanel, PausedFillStaysEmptyAndStopsAfterTwoRealSeconds) {
  GetBluePrintValueUI& panel = MakePanel(true);
  engine.time().SetTimeScale(0);
  panel.values_are(1);
  engine.AdvanceSeconds(1.5);
  EXPECT_FLOAT_EQ(Fill(panel, 0), 0);
  EXPECT_TRUE(panel.BoolForFillingImage);
  engine.AdvanceSeconds(0.6);
  EXPECT_FALSE(panel.BoolForFillingImage);
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(1);
  EXPECT_FLOAT_EQ(Fill(panel, 0), 0);
}

// Each refresh starts its own end routine; the first one ends the second animation early.
TEST_F(ProgressPanel, SecondRefreshIsCutShortByTheFirstRoutine) {
  GetBluePrintValueUI& panel = MakePanel(true);
  panel.values_are(1);
  engine.AdvanceSeconds(1.9);
  panel.values_are(2);
  engine.AdvanceSeconds(0.2);
  EXPECT_FALSE(panel.BoolForFillingImage);
  const float frozen = Fill(panel, 0);
  EXPECT_GT(frozen, 0.0f);
  EXPECT_LT(frozen, 0.9f);
  engine.AdvanceSeconds(2);
  EXPECT_FLOAT_EQ(Fill(panel, 0), frozen);
}

// In the menu, showing the panel refreshes it for its gorilla without touching picture, name or
// log; in the gameplay scene showing it changes nothing.
TEST_F(ProgressPanel, ShowingRefreshesOnlyInTheMenu) {
  GetBluePrintValueUI& menu = MakePanel(false, false);
  menu.PlayerID = 1;
  menu.gameObject().SetActive(true);
  EXPECT_EQ(menu.BluePrintvalueTextSlash[0]->text, "3 / 10");
  EXPECT_EQ(menu.CarName[0]->text, "");
  EXPECT_EQ(menu.CarImage[0]->sprite.get(), nullptr);
  EXPECT_EQ(CountLogged("bluePrintSlash3 / 10"), 0);
  engine.AdvanceSeconds(2.1);
  EXPECT_NEAR(Fill(menu, 0), 0.3f, 0.01f);

  // Shown again, the bars start from empty.
  menu.gameObject().SetActive(false);
  menu.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(Fill(menu, 0), 0);

  GetBluePrintValueUI& gameplay = MakePanel(true, false);
  gameplay.PlayerID = 1;
  gameplay.gameObject().SetActive(true);
  EXPECT_EQ(gameplay.BluePrintvalueTextSlash[0]->text, "");
  EXPECT_FALSE(gameplay.BoolForFillingImage);
  EXPECT_EQ(gameplay.BluePrintvalue, 0);
}

// An id missing from the store reads -1 (an empty bar); a target of 0 gives an empty bar, not an
// undefined fraction. Ids beyond the picture and name lists leave them as they were.
TEST_F(ProgressPanel, MissingIdsAndZeroTargetsShowEmptyBars) {
  GetBluePrintValueUI& panel = MakePanel(true);
  panel.values_are(7);
  EXPECT_EQ(panel.BluePrintvalueTextSlash[0]->text, "-1 / 0");
  EXPECT_EQ(panel.CarName[0]->text, "");
  engine.AdvanceSeconds(2.1);
  EXPECT_FLOAT_EQ(Fill(panel, 0), 0);

  panel.values_are(3);
  EXPECT_EQ(panel.BluePrintvalueTextSlash[0]->text, "0 / 0");
  EXPECT_FLOAT_EQ(panel.PercentageValueForImage, 0);
  engine.AdvanceSeconds(2.1);
  EXPECT_FALSE(std::isnan(panel.variable));
  EXPECT_FLOAT_EQ(Fill(panel, 0), 0);
}

TEST_F(ProgressPanel, FillFormula) {
  GetBluePrintValueUI& panel = MakePanel(true);
  struct Case {
    std::int32_t a, b;
    float expected;
  } cases[] = {{3, 10, 0.3f},   {10, 10, 1}, {0, 5, 0}, {1, 3, 1.0f / 3},
               {-1, 10, -0.1f}, {7, 0, 0},   {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(panel.CalculatePercentageForImageFilling(c.a, c.b), c.expected, 1e-6)
        << c.a << " of " << c.b;
}

// Empty lists are fine: nothing to show, nothing fails.
TEST_F(ProgressPanel, EmptyListsShowNothing) {
  engine::GameObject& o = engine.CreateObject("Bare");
  auto& bare = o.AddComponent<GetBluePrintValueUI>();
  bare.values_are(1);
  EXPECT_EQ(bare.BluePrintvalue, 3);
  engine.AdvanceSeconds(2.1);
  EXPECT_FALSE(bare.BoolForFillingImage);
}

}  // namespace
}  // namespace blueprint_test
