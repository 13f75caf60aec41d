// The placements on panels and controls: which facade calls each makes, and when.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/services.h"
#include "game/ads/ad_calling.h"
#include "game/ads/ads_call_invoke.h"
#include "game/ads/banner1_show.h"
#include "game/ads/calling_ads_fun.h"
#include "game/ads/rewarded_offer.h"
#include "game/ads/show_big_banner.h"
#include "game/ads/showing_bigbanner.h"
#include "game/ads/showing_bigbanner_game_play.h"
#include "recording_handler.h"

namespace {

using silverback::testing::RecordingHandler;
using Strings = std::vector<std::string>;

// The facade only records the calls it gets, so the tests check requests and not visible ads. It
// is created before any placement and given a frame to start.
class Placements : public ::testing::Test {
 protected:
  Placements() {
    engine::InstallServices(engine);
    facade = &engine.CreateObject("AdsManager").AddComponent<RecordingHandler>();
    engine.Frame();
  }

  // A panel, hidden until the test shows it.
  engine::GameObject& Panel() {
    return engine.scenes().GetActiveScene().CreateObject("Panel", nullptr, false);
  }
  // Empties the record as it returns it, so each check sees only the calls made since the one
  // before.
  Strings TakeCalls() { return std::exchange(facade->calls, {}); }

  engine::Engine engine;
  // Owned by the engine; after the facade's object is destroyed this pointer must not be used.
  RecordingHandler* facade = nullptr;
};

TEST_F(Placements, PanelPlacementsCallTheFacadeWhenShownAndHidden) {
  // The expected calls are compared in order, so showing the medium banner before hiding the small
  // one is part of what is checked.
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    Strings shown;
    Strings hidden;
  };
  const std::vector<Case> cases{
      {"Banner1Show",
       [](engine::GameObject& o) { o.AddComponent<silverback::Banner1Show>(); },
       {"Show_SmallBanner1"},
       {}},
      {"ShowBigBanner",
       [](engine::GameObject& o) { o.AddComponent<silverback::ShowBigBanner>(); },
       {"ShowMediumBanner(4)"},
       {}},
      {"showingBigbanner",
       [](engine::GameObject& o) { o.AddComponent<silverback::showingBigbanner>(); },
       {"ShowMediumBanner(4)", "Hide_SmallBanner1Event"},
       {"HideMediumBannerEvent", "Show_SmallBanner1"}},
      // The medium rectangle stays up after the panel goes, until another caller hides it.
      {"showingBigbannerGamePlay",
       [](engine::GameObject& o) { o.AddComponent<silverback::showingBigbannerGamePlay>(); },
       {"ShowMediumBanner(4)", "Hide_SmallBanner1Event"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& panel = Panel();
    c.add(panel);
    // Adding a placement to a hidden panel must not call the facade yet.
    EXPECT_TRUE(TakeCalls().empty());
    // The second round shows that the calls belong to every showing of the panel and not just to
    // its first. No frame runs in between, so they are made within SetActive itself.
    for (int round = 0; round < 2; ++round) {
      panel.SetActive(true);
      EXPECT_EQ(TakeCalls(), c.shown);
      panel.SetActive(false);
      EXPECT_EQ(TakeCalls(), c.hidden);
    }
  }
}

TEST_F(Placements, ShownInterstitialIsFollowedByTheNextRequestHalfASecondLater) {
  engine::GameObject& panel = Panel();
  panel.AddComponent<silverback::callingAdsFun>();
  panel.SetActive(true);
  EXPECT_EQ(TakeCalls(), Strings{"ShowInterstitialAd"});
  // Just short of the half second; the next step brings the total to 0.55 s, just past it.
  engine.AdvanceSeconds(0.45);
  EXPECT_TRUE(TakeCalls().empty());
  engine.AdvanceSeconds(0.1);
  EXPECT_EQ(TakeCalls(), Strings{"LoadInterstitialAd"});

  // In scaled time: while paused, the request waits.
  panel.SetActive(false);
  panel.SetActive(true);
  // Discards the interstitial request from this second showing, leaving only the reload to look
  // for.
  TakeCalls();
  engine.time().SetTimeScale(0);
  // Four times the delay, so a reload that counted unscaled time would have shown up by now.
  engine.AdvanceSeconds(2);
  EXPECT_TRUE(TakeCalls().empty());
  engine.time().SetTimeScale(1);
  engine.AdvanceSeconds(0.55);
  EXPECT_EQ(TakeCalls(), Strings{"LoadInterstitialAd"});
}

TEST_F(Placements, AdCallingAsksForAnInterstitialAndBothBannersAtStart) {
  auto& calling = engine.CreateObject("Menu").AddComponent<silverback::AdCalling>();
  engine.Frame();
  EXPECT_EQ(TakeCalls(), (Strings{"LoadInterstitialAd", "Show_SmallBanner1", "Show_SmallBanner2"}));

  // These controls act at once and are called by name through CallMethod; the interstitial is
  // tested apart below because its reload comes later.
  const std::vector<std::pair<const char*, Strings>> controls{
      {"ShowSmartBanners1", {"Show_SmallBanner1"}},
      {"HideSmartBanners1", {"Hide_SmallBanner1Event"}},
      {"hidebigBanner", {"HideMediumBannerEvent"}},
      {"ShowbigBanner", {"ShowMediumBanner(4)", "Hide_SmallBanner1Event"}},
      {"ShowSmartBanners", {"Show_SmallBanner1", "Show_SmallBanner2"}},
  };
  for (const auto& [control, calls] : controls) {
    SCOPED_TRACE(control);
    calling.CallMethod(control);
    EXPECT_EQ(TakeCalls(), calls);
  }
  calling.CallMethod("ShowInterstitial");
  EXPECT_EQ(TakeCalls(), Strings{"ShowInterstitialAd"});
  engine.AdvanceSeconds(0.55);
  EXPECT_EQ(TakeCalls(), Strings{"LoadInterstitialAd"});
}

TEST_F(Placements, WithoutAFacadeEveryPlacementRunsAndShowsNothing) {
  // The object is gone only after a frame, so one runs before the placements are added.
  engine.Destroy(facade->gameObject());
  engine.Frame();
  engine::GameObject& panel = Panel();
  panel.AddComponent<silverback::Banner1Show>();
  panel.AddComponent<silverback::ShowBigBanner>();
  panel.AddComponent<silverback::showingBigbanner>();
  panel.AddComponent<silverback::showingBigbannerGamePlay>();
  panel.AddComponent<silverback::callingAdsFun>();
  auto& calling = panel.AddComponent<silverback::AdCalling>();
  auto& offer = panel.AddComponent<silverback::RewardedOffer>();
  // Wakes all the placements together, and each has to cope with finding no facade.
  panel.SetActive(true);
  engine.Frame();
  calling.ShowInterstitial();
  // The reload is still scheduled; it too finds nothing.
  EXPECT_TRUE(calling.IsInvoking("LoadInterstitial"));
  offer.Offer();
  panel.SetActive(false);
  engine.AdvanceSeconds(1);
  EXPECT_FALSE(calling.IsInvoking("LoadInterstitial"));
  // There is no facade left to record calls, so the log is the witness: any line in it fails the
  // test and is printed.
  for (const std::string& line : engine.log().Lines())
    ADD_FAILURE() << line;
}

TEST_F(Placements, AdsCallInvokeOnlyWaits) {
  auto& invoke = engine.CreateObject("Waiter").AddComponent<silverback::AdsCallInvoke>();
  // The test runs for three seconds, one past this delay, so a call made when the wait ends would
  // be recorded.
  invoke.delayInTime = 2;
  engine.AdvanceSeconds(3);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(Placements, RewardedOfferPaysThroughTheFacadesRewardedAds) {
  engine::GameObject& panel = Panel();
  auto& offer = panel.AddComponent<silverback::RewardedOffer>();
  auto& target = engine.CreateObject("Target");
  target.SetActive(false);
  // Stands in for a reward wired up in a scene: paying it switches the target on, which the test
  // can read from activeSelf.
  engine::PersistentCall call;
  call.target = &target;
  call.method = "SetActive";
  call.argumentKind = "bool";
  call.boolArgument = true;
  offer.onRewarded.calls.push_back(call);
  panel.SetActive(true);

  offer.Offer();
  EXPECT_EQ(TakeCalls(), Strings{"ShowRewardedVideo"});
  // Asking for the ad pays nothing; the reward comes only when the facade runs the delegate it was
  // given.
  EXPECT_FALSE(target.activeSelf());
  facade->lastDelegate();
  EXPECT_TRUE(target.activeSelf());

  // The facade alternates the rewarded kinds.
  offer.Offer();
  EXPECT_EQ(TakeCalls(), Strings{"ShowRewardedInterstitialAd"});

  // A reward paid after the offering panel is gone reaches nothing.
  target.SetActive(false);
  // The facade outlives the panel and still holds the delegate from the second offer, so the
  // reward can be paid with its receiver gone.
  engine.Destroy(panel);
  engine.Frame();
  facade->lastDelegate();
  // The target was switched off beforehand, so it would be active again if the late reward had
  // reached it.
  EXPECT_FALSE(target.activeSelf());
}

}  // namespace
