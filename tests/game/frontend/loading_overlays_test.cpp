/*
 * Drives the two timed loading overlays, the delayed hider and the pulsing image through a real
 * engine, one frame at a time. A test builds its objects inactive, wires their fields, then
 * activates them, and that activation starts the bar and the first banner calls. An ads handler
 * that records its calls as strings lets the tests compare which banner calls were made and in
 * what order. The bars take 5 s of game time, so checks sit just before and just after a threshold
 * instead of on it, where frame rounding could decide the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/services.h"
#include "engine/ui/image.h"
#include "game/ads/recording_handler.h"
#include "game/frontend/disable_after.h"
#include "game/frontend/fake_loading_scene.h"
#include "game/frontend/fake_loading_screen.h"
#include "game/frontend/ui_animation.h"

namespace {

using silverback::FakeLoadingScene;
using silverback::FakeLoadingScreen;
using silverback::testing::RecordingHandler;
using Calls = std::vector<std::string>;

class LoadingOverlays : public ::testing::Test {
 protected:
  // The engine member is already constructed when this body runs, although it is declared at the
  // end of the class.
  LoadingOverlays() { engine::InstallServices(engine); }

  // Objects start switched off so that components can be added and their references set before
  // activation runs any of their code.
  engine::GameObject& Inactive(const std::string& name) {
    return engine.scenes().GetActiveScene().CreateObject(name, nullptr, false);
  }
  // Call this before activating an overlay: the first banner calls are expected as soon as it is
  // activated.
  RecordingHandler& AddFacade() {
    return engine.CreateObject("AdsManager").AddComponent<RecordingHandler>();
  }
  // Returns the overlay still inactive, so the test picks the moment its 5 s begin. The bar sits
  // on a separate active object, and the next panel starts hidden so that its appearance can be
  // checked.
  FakeLoadingScreen& MakeScreen() {
    engine::GameObject& o = Inactive("PanelLoading");
    auto& screen = o.AddComponent<FakeLoadingScreen>();
    screen.filBar = &engine.CreateObject("Bar").AddComponent<engine::Image>();
    screen.Screen = &Inactive("NextPanel");
    return screen;
  }
  // Runs frames until `seconds` of game time have passed since `start`.
  void RunUntil(double start, double seconds) {
    // Measuring from a fixed start keeps frame rounding from adding up over several calls: after a
    // run to 4.2 s, asking for 4.3 s advances only what is left, about 0.1 s.
    engine.AdvanceSeconds(start + seconds - engine.time().timeAsDouble());
  }

  engine::Engine engine;
};

// The medium banner goes at 85 % (4.25 s) with the small banner shown in its place; at 100 %
// (5 s) the panel shows and the overlay hides.
TEST_F(LoadingOverlays, PanelOverlaySwapsBannersAtEightyFivePercentAndEndsAtFull) {
  RecordingHandler& ads = AddFacade();
  FakeLoadingScreen& screen = MakeScreen();
  const double start = engine.time().timeAsDouble();
  screen.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(screen.filBar->fillAmount(), 0);
  EXPECT_EQ(ads.calls, (Calls{"ShowMediumBanner(4)", "Hide_SmallBanner1Event"}));

  // 4.2 s is 84 % of the bar and 4.3 s is 86 %, so the two checks enclose the swap at 85 %.
  RunUntil(start, 4.2);
  EXPECT_EQ(ads.calls.size(), 2u);
  RunUntil(start, 4.3);
  EXPECT_EQ(ads.calls, (Calls{"ShowMediumBanner(4)", "Hide_SmallBanner1Event",
                              "HideMediumBannerEvent", "Show_SmallBanner1"}));
  EXPECT_TRUE(screen.medium);
  RunUntil(start, 4.95);
  EXPECT_TRUE(screen.gameObject().activeSelf());
  EXPECT_FALSE(screen.Screen->activeSelf());
  RunUntil(start, 5.05);
  EXPECT_TRUE(screen.Screen->activeSelf());
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_FALSE(screen.oneTime);  // reset on disable, ready for the next panel change
  EXPECT_FALSE(screen.medium);
  // Still four calls: reaching the end and hiding the overlay sends no further banner call.
  EXPECT_EQ(ads.calls.size(), 4u);
}

// Shown again after being hidden halfway, or after finishing, each overlay starts from an empty
// bar and shows the medium banner again; the panel overlay repeats its 85 % step.
TEST_F(LoadingOverlays, OverlaysRestartFromAnEmptyBarAfterDeactivation) {
  RecordingHandler& ads = AddFacade();
  FakeLoadingScreen& screen = MakeScreen();
  screen.gameObject().SetActive(true);
  // 4.5 s is 90 %, past the banner swap but before the end, so the overlay is hidden with its
  // medium flag set. The flag must be cleared for the swap to happen again.
  engine.AdvanceSeconds(4.5);
  ASSERT_TRUE(screen.medium);
  screen.gameObject().SetActive(false);
  screen.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(screen.filBar->fillAmount(), 0);
  EXPECT_EQ(ads.Count("ShowMediumBanner(4)"), 2);
  engine.AdvanceSeconds(4.5);
  EXPECT_EQ(ads.Count("HideMediumBannerEvent"), 2);
  EXPECT_EQ(ads.Count("Show_SmallBanner1"), 2);
  // 9 s have run in total, so a bar that had kept its earlier progress would have shown the panel
  // by now.
  EXPECT_FALSE(screen.Screen->activeSelf());
  engine.AdvanceSeconds(0.6);
  EXPECT_TRUE(screen.Screen->activeSelf());

  // The finished run left this panel shown; without hiding it, the check after the next run would
  // pass even if the overlay did nothing.
  screen.Screen->SetActive(false);
  screen.gameObject().SetActive(true);
  engine.AdvanceSeconds(5.1);
  EXPECT_TRUE(screen.Screen->activeSelf());
  EXPECT_EQ(ads.Count("ShowMediumBanner(4)"), 3);
  EXPECT_EQ(ads.Count("HideMediumBannerEvent"), 3);

  engine::GameObject& dialog = Inactive("LoadingDialog");
  auto& loader = dialog.AddComponent<FakeLoadingScene>();
  loader.filBar = &engine.CreateObject("Bar").AddComponent<engine::Image>();
  // This name is in no build list here, which does not matter because the dialog runs for only 2
  // s, 40 % of its bar, before it is hidden.
  loader.sceneName = "Nowhere";
  dialog.SetActive(true);
  engine.AdvanceSeconds(2);
  EXPECT_EQ(ads.Count("ShowMediumBanner(4)"), 4);
  dialog.SetActive(false);
  dialog.SetActive(true);
  EXPECT_FLOAT_EQ(loader.filBar->fillAmount(), 0);
  EXPECT_EQ(ads.Count("ShowMediumBanner(4)"), 5);
}

// With no ads handler in the scene the banner steps have nothing to call, yet the panel change at
// 100 % must still happen.
TEST_F(LoadingOverlays, WithoutFacadeTheBarStillRunsToItsEndStep) {
  FakeLoadingScreen& screen = MakeScreen();
  screen.gameObject().SetActive(true);
  engine.AdvanceSeconds(5.1);
  EXPECT_TRUE(screen.Screen->activeSelf());
  EXPECT_FALSE(screen.gameObject().activeSelf());
}

// The bar follows game time: after 1 s it is partly filled, and a further 10 s at time scale 0,
// twice its full length, must not move it.
TEST_F(LoadingOverlays, BarsStandStillWhilePaused) {
  FakeLoadingScreen& screen = MakeScreen();
  screen.gameObject().SetActive(true);
  engine.AdvanceSeconds(1);
  const float filled = screen.filBar->fillAmount();
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(10);
  EXPECT_FLOAT_EQ(screen.filBar->fillAmount(), filled);
  EXPECT_FALSE(screen.Screen->activeSelf());
}

// The dialog's loader lives on across the load here, so a second request would show.
TEST_F(LoadingOverlays, SceneLoaderLoadsItsSceneOnceWhenTheBarIsFull) {
  int menuLoads = 0;
  engine.scenes().AddToBuild("GamePlay", [](engine::Scene&) {});
  engine.scenes().AddToBuild("MainMenu", [&menuLoads](engine::Scene&) { ++menuLoads; });
  RecordingHandler& ads = AddFacade();

  engine::GameObject& dialog = engine.CreateObject("LoadingDialog");
  // Switched off before the loader is added, so that the bar and the first banner call wait for
  // the activation below.
  dialog.SetActive(false);
  engine.DontDestroyOnLoad(dialog);
  auto& loader = dialog.AddComponent<FakeLoadingScene>();
  loader.filBar = &dialog.AddComponent<engine::Image>();
  loader.sceneName = "MainMenu";
  const double start = engine.time().timeAsDouble();
  dialog.SetActive(true);
  // Unlike the panel overlay, the scene loader leaves the small banner alone, both here and at 85
  // %.
  EXPECT_EQ(ads.calls, Calls{"ShowMediumBanner(4)"});

  RunUntil(start, 4.2);
  EXPECT_EQ(ads.calls.size(), 1u);
  RunUntil(start, 4.3);
  EXPECT_EQ(ads.calls, (Calls{"ShowMediumBanner(4)", "HideMediumBannerEvent"}));
  RunUntil(start, 4.95);
  EXPECT_EQ(menuLoads, 0);
  RunUntil(start, 5.05);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "MainMenu");
  // The dialog survived the load and stays active with a full bar. Its oneTime flag, still set,
  // goes with the load count staying at 1.
  engine.AdvanceSeconds(3);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_TRUE(loader.oneTime);
}

// Frames last 1/60 s, so 114 of them make 1.9 s and 12 more make 2.1 s, either side of the 2 s
// limit. The same count must hold at time scale 0, which shows that the wait ignores game time.
TEST_F(LoadingOverlays, DisableAfterHidesItsObjectAfterTwoRealSecondsEvenPaused) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    engine.time().SetTimeScale(timeScale);
    engine::GameObject& nativeAds = engine.CreateObject("NativeAds");
    engine::GameObject& panel = Inactive("Panel");
    // The component sits on the panel but hides the separate object it refers to, so that object
    // is the one checked.
    panel.AddComponent<silverback::DisableAfter>().NativeAds = &nativeAds;
    panel.SetActive(true);
    for (int i = 0; i < 114; ++i)
      engine.Frame();  // 1.9 s
    EXPECT_TRUE(nativeAds.activeSelf());
    for (int i = 0; i < 12; ++i)
      engine.Frame();
    EXPECT_FALSE(nativeAds.activeSelf());
  }
}

// Sampling the lowest opacity over 60 frames, 1 s, avoids depending on where in the pulse a single
// frame falls. It must dip below 0.75 but never under 0.5.
TEST_F(LoadingOverlays, UIAnimationPulsesWhileOnAndSettlesAtFullOpacity) {
  engine::GameObject& o = engine.CreateObject("Glow");
  auto& image = o.AddComponent<engine::Image>();
  auto& pulse = o.AddComponent<silverback::UIAnimation>();
  pulse.fade = true;
  float lowest = 1;
  for (int i = 0; i < 60; ++i) {
    engine.Frame();
    lowest = std::min(lowest, image.alpha());
  }
  EXPECT_LT(lowest, 0.75f);
  EXPECT_GE(lowest, 0.5f);

  pulse.fade = false;
  // Switching fade off does not need to take effect at once; 1.1 s leaves time for a pulse under
  // way to finish at full opacity.
  engine.AdvanceSeconds(1.1);
  EXPECT_FLOAT_EQ(image.alpha(), 1);
  const float settled = image.alpha();
  engine.AdvanceSeconds(1);
  EXPECT_FLOAT_EQ(image.alpha(), settled);  // nothing new started while off
}

}  // namespace
