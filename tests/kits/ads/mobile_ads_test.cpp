/*
 * Runs the mobile ad network against small JSON settings and checks what its ads report from
 * loading through showing to destruction. Events come on the network's own thread while the test
 * thread waits in real time, so results pass through Calls, a mutex or an atomic before they are
 * checked. The dispatcher is the way back: work queued by a handler runs on the main thread in the
 * engine's next frame. One fixture sets the delays to zero for quick answers; the other keeps some
 * of 60 s, so that events are still pending when an ad or the network is destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kits/ads/ad_network_settings.h"
#include "kits/ads/mobile/banner_view.h"
#include "kits/ads/mobile/interstitial_ad.h"
#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/mobile/rewarded_ad.h"
#include "kits/ads/mobile/rewarded_interstitial_ad.h"
#include "wait.h"

using kits::ads::AdError;
using kits::ads::AdPosition;
using kits::ads::AdRequest;
using kits::ads::AdSize;
using kits::ads::AdValue;
using kits::ads::BannerView;
using kits::ads::InterstitialAd;
using kits::ads::MobileAds;
using kits::ads::PlaceholderAd;
using kits::ads::Reward;
using kits::ads::RewardedAd;
using kits::ads::RewardedInterstitialAd;
using kitstest::Calls;
using kitstest::FramesUntil;
using kitstest::RealTimeUntil;

namespace {

// Each unit stands for one outcome. What a unit leaves out takes its default: it fills, it shows
// to the end, and a rewarded ad still pays a reward. The delay scale of 0 makes all answers come
// at once.
constexpr const char* kSettings = R"({
  "delayScale": 0,
  "mobileAds": {
    "adapters": [
      {"className": "ExampleClass", "state": "ready", "description": "Example adapter", "latency": 12},
      {"className": "SlowAdapter", "state": "not-ready", "description": "Timed out"}
    ],
    "adUnits": {
      "unit-fill": {"reward": {"type": "coins", "amount": 25}},
      "unit-empty": {"fill": "no-inventory"},
      "unit-broken": {"fill": "error", "error": {"code": 2, "message": "Network unreachable"}},
      "unit-script": {"fill": ["no-inventory", "loaded"]},
      "unit-skip": {"show": "skipped"},
      "unit-show-fails": {"show": "failed", "showError": {"code": 0, "message": "Renderer lost"}},
      "unit-paid": {"paid": {"valueMicros": 1500, "currencyCode": "EUR"}}
    }
  }
})";

// Joins code and message, as in "3 No fill.", so that one string comparison checks both.
std::string Describe(const AdError& error) {
  return std::to_string(error.code) + " " + error.message;
}

// The handlers keep a reference to the calls, so the Calls object must outlive the ad; the tests
// declare it first for this reason.
template <class Ad>
void RecordLoads(Ad& ad, Calls& calls) {
  ad.OnAdLoaded += [&calls] { calls.Add("loaded"); };
  ad.OnAdFailedToLoad += [&calls](const AdError& e) { calls.Add("failed to load " + Describe(e)); };
}

// Returns a copy taken now, so a later change to the view needs a new search. An empty result
// means that the view is not on screen, because it is hidden or destroyed.
std::optional<PlaceholderAd> FindPlaceholder(const MobileAds& ads, uint64_t id) {
  for (const PlaceholderAd& p : ads.Placeholders())
    if (p.id == id) return p;
  return std::nullopt;
}

struct MobileAdsTest : ::testing::Test {
  engine::Engine engine;
  // Must follow the engine, since members are set up in this order and the network is added to
  // that engine.
  MobileAds& ads = Add(engine);
  const std::thread::id mainThread = std::this_thread::get_id();

  // Gives the network to the engine and fetches it back, as the engine owns it from then on. No
  // engine time is passed here, so the delays do not depend on frames.
  static MobileAds& Add(engine::Engine& e) {
    auto settings = kits::ads::AdNetworkSettings::Parse(kSettings, "test settings");
    e.AddSystem(std::make_unique<MobileAds>(settings.mobileAds, e.log()));
    return *e.FindService<MobileAds>();
  }
  // Waits for at least this many calls and is false if they do not come. Later calls may still
  // follow, so tests compare the whole list as well.
  bool Wait(const Calls& calls, size_t count) {
    return RealTimeUntil([&] { return calls.size() >= count; });
  }
};

TEST_F(MobileAdsTest, InitializationReportsEveryAdapterOnTheNetworkThread) {
  std::mutex mutex;
  std::map<std::string, kits::ads::AdapterStatus> adapters;
  std::thread::id thread;
  std::atomic<bool> done = false;
  ads.Initialize([&](const kits::ads::InitializationStatus& status) {
    std::lock_guard lock(mutex);
    // Copies the map out under the lock, so it can be examined after the callback has ended.
    adapters = status.AdapterStatusMap();
    thread = std::this_thread::get_id();
    // Set last, so a test that sees it finds the map and the thread already written.
    done = true;
  });
  ASSERT_TRUE(RealTimeUntil([&] { return done.load(); }));

  std::lock_guard lock(mutex);
  EXPECT_NE(thread, mainThread);
  ASSERT_EQ(adapters.size(), 2u);
  EXPECT_EQ(adapters["ExampleClass"].initializationState, kits::ads::AdapterState::Ready);
  EXPECT_EQ(adapters["ExampleClass"].description, "Example adapter");
  EXPECT_EQ(adapters["ExampleClass"].latency, 12);
  EXPECT_EQ(adapters["SlowAdapter"].initializationState, kits::ads::AdapterState::NotReady);
  EXPECT_EQ(adapters["SlowAdapter"].description, "Timed out");
}

// Puts the same four units through all four ad formats, so a format that treats a setting in its
// own way shows up.
TEST_F(MobileAdsTest, LoadsEndAsTheUnitSettingsSay) {
  struct Case {
    const char* unit;
    std::string result;
  };
  const Case cases[] = {
      {"unit-fill", "loaded"},
      {"unit-empty", "failed to load 3 No fill."},
      {"unit-broken", "failed to load 2 Network unreachable"},
      {"unit-unlisted", "failed to load 1 Ad unit 'unit-unlisted' is not in the network settings."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Only a load that ends as "loaded" may leave the ad ready or the placeholder filled; the
    // expected text decides both.
    const bool fills = c.result == "loaded";
    {
      // Each format gets its own block and its own calls, so the counts start from zero and the ad
      // goes before the calls it writes to.
      Calls calls;
      InterstitialAd interstitial(ads, c.unit);
      RecordLoads(interstitial, calls);
      EXPECT_FALSE(interstitial.IsLoaded());
      interstitial.LoadAd(AdRequest{});
      ASSERT_TRUE(Wait(calls, 1));
      EXPECT_EQ(calls.Get(), std::vector<std::string>{c.result});
      EXPECT_EQ(interstitial.IsLoaded(), fills);
    }
    {
      Calls calls;
      RewardedAd rewarded(ads, c.unit);
      RecordLoads(rewarded, calls);
      rewarded.LoadAd(AdRequest{});
      ASSERT_TRUE(Wait(calls, 1));
      EXPECT_EQ(calls.Get(), std::vector<std::string>{c.result});
      EXPECT_EQ(rewarded.IsLoaded(), fills);
    }
    {
      Calls calls;
      BannerView banner(ads, c.unit, AdSize::MediumRectangle(), AdPosition::BottomLeft);
      RecordLoads(banner, calls);
      banner.LoadAd(AdRequest{});
      ASSERT_TRUE(Wait(calls, 1));
      EXPECT_EQ(calls.Get(), std::vector<std::string>{c.result});
      // A banner that failed to load keeps its placeholder on screen; only its filled flag tells
      // the two apart.
      ASSERT_TRUE(FindPlaceholder(ads, banner.placeholderId()));
      EXPECT_EQ(FindPlaceholder(ads, banner.placeholderId())->filled, fills);
    }
    {
      Calls calls;
      RewardedInterstitialAd::Load(ads, c.unit, AdRequest{},
                                   [&calls](std::shared_ptr<RewardedInterstitialAd> ad,
                                            const std::optional<AdError>& error) {
                                     // Notes a result only if exactly one of ad and error is
                                     // given. Both or neither would leave the list empty and fail
                                     // the wait.
                                     if (ad && !error) calls.Add("loaded");
                                     if (!ad && error)
                                       calls.Add("failed to load " + Describe(*error));
                                   });
      ASSERT_TRUE(Wait(calls, 1));
      EXPECT_EQ(calls.Get(), std::vector<std::string>{c.result});
    }
  }
}

TEST_F(MobileAdsTest, AScriptedUnitFollowsItsScriptAcrossAdObjectsAndRepeatsTheLastEntry) {
  Calls calls;
  auto first = std::make_unique<InterstitialAd>(ads, "unit-script");
  RecordLoads(*first, calls);
  first->LoadAd(AdRequest{});
  ASSERT_TRUE(Wait(calls, 1));
  // The first ad is destroyed before the second is made, so the script's place must be kept by
  // unit and not by ad object.
  first.reset();
  InterstitialAd second(ads, "unit-script");
  RecordLoads(second, calls);
  second.LoadAd(AdRequest{});
  ASSERT_TRUE(Wait(calls, 2));
  // A third load of a script with two entries: the first failed, the second loaded, and past the
  // end the last one is repeated.
  second.LoadAd(AdRequest{});
  ASSERT_TRUE(Wait(calls, 3));
  EXPECT_EQ(calls.Get(),
            (std::vector<std::string>{"failed to load 3 No fill.", "loaded", "loaded"}));
}

TEST_F(MobileAdsTest, ShowsEndAsTheUnitSettingsSay) {
  // The rewarded flag picks the ad type. For an interstitial the filled unit ends without a
  // reward, although its settings name one.
  struct Case {
    const char* unit;
    bool rewarded;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"unit-fill", true, {"opening", "reward coins 25", "closed"}},
      {"unit-skip", true, {"opening", "closed"}},
      {"unit-show-fails", true, {"failed to show 0 Renderer lost"}},
      {"unit-fill", false, {"opening", "closed"}},
      {"unit-show-fails", false, {"failed to show 0 Renderer lost"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + (c.rewarded ? " rewarded" : " interstitial"));
    Calls calls;
    auto record = [&calls](auto& ad) {
      RecordLoads(ad, calls);
      ad.OnAdOpening += [&calls] { calls.Add("opening"); };
      ad.OnAdClosed += [&calls] { calls.Add("closed"); };
      ad.OnAdFailedToShow +=
          [&calls](const AdError& e) { calls.Add("failed to show " + Describe(e)); };
    };
    // Loads, shows and then shows again without a new load. A fatal check leaves only this lambda,
    // so the remaining cases still run.
    auto run = [&](auto& ad) {
      ad.LoadAd(AdRequest{});
      ASSERT_TRUE(Wait(calls, 1));
      // Drops the "loaded" entry, so the list holds the events of the show alone.
      calls.Clear();
      ad.Show();
      EXPECT_FALSE(ad.IsLoaded()) << "a show uses the ad up";
      ASSERT_TRUE(Wait(calls, c.calls.size()));
      // The wait ends at the expected count; these 20 ms give a surplus event time to turn up
      // before the lists are compared.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_EQ(calls.Get(), c.calls);
      calls.Clear();
      // The first show used up the ad even where it failed, so this one must report code 4 in
      // every case.
      ad.Show();
      ASSERT_TRUE(Wait(calls, 1));
      EXPECT_EQ(calls.Get(),
                std::vector<std::string>{"failed to show 4 The ad is not ready to be shown."});
    };
    if (c.rewarded) {
      RewardedAd ad(ads, c.unit);
      record(ad);
      ad.OnUserEarnedReward += [&calls](const Reward& r) {
        // The cast to a whole number makes the amount print as "25" without decimals.
        calls.Add("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
      };
      run(ad);
    } else {
      InterstitialAd ad(ads, c.unit);
      record(ad);
      run(ad);
    }
  }
}

TEST_F(MobileAdsTest, ARewardedInterstitialIsPresentedPaysRewardsAndIsDismissed) {
  Calls calls;
  std::mutex mutex;
  std::shared_ptr<RewardedInterstitialAd> loaded;
  RewardedInterstitialAd::Load(
      ads, "unit-paid", AdRequest{},
      [&](std::shared_ptr<RewardedInterstitialAd> ad, const std::optional<AdError>&) {
        // The ad arrives on the network's thread. It is stored under the lock and before the call
        // is noted, so the wait below cannot end with the pointer still unset.
        std::lock_guard lock(mutex);
        loaded = std::move(ad);
        calls.Add("loaded");
      });
  ASSERT_TRUE(Wait(calls, 1));
  std::shared_ptr<RewardedInterstitialAd> ad;
  {
    std::lock_guard lock(mutex);
    // Moves the pointer out, so nothing but this test holds the ad from here on.
    ad = std::move(loaded);
  }
  ASSERT_TRUE(ad);
  calls.Clear();
  ad->OnAdDidPresentFullScreenContent += [&calls] { calls.Add("presented"); };
  ad->OnPaidEvent += [&calls](const AdValue& v) {
    calls.Add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
  };
  ad->OnAdDidDismissFullScreenContent += [&calls] { calls.Add("dismissed"); };
  ad->OnAdFailedToPresentFullScreenContent +=
      [&calls](const AdError& e) { calls.Add("failed to present " + Describe(e)); };
  // The reward handler is passed to the show itself, unlike the rewarded ad, which has an event
  // for it.
  ad->Show([&calls](const Reward& r) { calls.Add("earned " + r.type); });
  ASSERT_TRUE(Wait(calls, 4));
  // The unit names no reward, so the type is the default one. The payment is noted before the
  // reward, and the dismissal comes last.
  EXPECT_EQ(calls.Get(),
            (std::vector<std::string>{"presented", "paid 1500 EUR", "earned reward", "dismissed"}));

  calls.Clear();
  // A second show must fail and leave its new reward handler uncalled.
  ad->Show([&calls](const Reward&) { calls.Add("earned again"); });
  ASSERT_TRUE(Wait(calls, 1));
  EXPECT_EQ(calls.Get(),
            std::vector<std::string>{"failed to present 4 The ad is not ready to be shown."});
}

TEST_F(MobileAdsTest, BannerViewsAppearAsPlaceholdersAndReportTaps) {
  Calls calls;
  auto banner =
      std::make_unique<BannerView>(ads, "unit-fill", AdSize::Banner(), AdPosition::TopLeft);
  RecordLoads(*banner, calls);
  banner->OnAdOpening += [&calls] { calls.Add("opening"); };
  banner->OnAdClosed += [&calls] { calls.Add("closed"); };
  const uint64_t id = banner->placeholderId();

  auto shown = FindPlaceholder(ads, id);
  ASSERT_TRUE(shown) << "a new view is on screen before it has loaded";
  EXPECT_EQ(shown->adUnitId, "unit-fill");
  EXPECT_EQ(shown->size, AdSize::Banner());
  EXPECT_EQ(shown->position, AdPosition::TopLeft);
  EXPECT_FALSE(shown->filled);
  EXPECT_FALSE(shown->fullScreen);

  banner->LoadAd(AdRequest{});
  // Hidden before the load has been answered: the load must still finish and report, without
  // putting the view back on screen.
  banner->Hide();
  ASSERT_TRUE(Wait(calls, 1));
  EXPECT_FALSE(FindPlaceholder(ads, id));
  // Would add an opening and a closing if it counted, and so break the full list compared below.
  ads.Click(id);  // a hidden view cannot be tapped

  banner->Show();
  banner->SetPosition(AdPosition::BottomRight);
  // Searched again because the earlier result is a copy from before the load.
  shown = FindPlaceholder(ads, id);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->filled);
  EXPECT_EQ(shown->position, AdPosition::BottomRight);

  // One tap gives both an opening and a closing, which with the load makes three calls.
  ads.Click(id);
  ASSERT_TRUE(Wait(calls, 3));
  EXPECT_EQ(calls.Get(), (std::vector<std::string>{"loaded", "opening", "closed"}));

  banner->Destroy();
  EXPECT_FALSE(FindPlaceholder(ads, id));
  // After the destruction, showing, loading and tapping must all do nothing. The short sleep gives
  // a wrong event time to arrive.
  banner->Show();
  banner->LoadAd(AdRequest{});
  ads.Click(id);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(calls.size(), 3u) << "a destroyed view reports nothing";
}

// The game's way with events: the handler on the network thread touches nothing but the
// dispatcher; the work runs on the main thread in the next frame.
TEST_F(MobileAdsTest, EventsArriveOnTheNetworkThreadAndTheDispatcherRunsTheirWorkInTheNextFrame) {
  int loadedCount = 0;  // main-thread state: a data race if touched on the network thread
  std::thread::id handlerThread, workThread;
  std::atomic<bool> handled = false;
  int64_t workFrame = -1;

  InterstitialAd ad(ads, "unit-fill");
  ad.OnAdLoaded += [&] {
    handlerThread = std::this_thread::get_id();
    ads.dispatcher().Enqueue([&] {
      ++loadedCount;
      workThread = std::this_thread::get_id();
      workFrame = engine.time().frameCount();
    });
    // Set after the thread has been noted and the work queued, so the main thread can read
    // handlerThread once it sees this.
    handled = true;
  };
  engine.Frame();
  ad.LoadAd(AdRequest{});
  ASSERT_TRUE(RealTimeUntil([&] { return handled.load(); }));
  // The work is queued but not run: it waits for a frame however long that takes.
  ASSERT_TRUE(RealTimeUntil([&] { return ads.dispatcher().pendingCount() == 1; }));
  EXPECT_NE(handlerThread, mainThread);
  EXPECT_EQ(loadedCount, 0) << "nothing runs before the next frame";

  const int64_t frameBefore = engine.time().frameCount();
  engine.Frame();
  EXPECT_EQ(loadedCount, 1);
  EXPECT_EQ(workThread, mainThread);
  EXPECT_EQ(workFrame, frameBefore + 1);
  // A further frame must not repeat the work, so the dispatcher lets go of what it has run.
  engine.Frame();
  EXPECT_EQ(loadedCount, 1);
}

TEST(MainThreadDispatcher, WorkQueuedWhileUpdatingWaitsAndAFailureDoesNotStopTheRest) {
  std::vector<std::string> errors;
  // The function given here receives the message of each exception that queued work throws.
  kits::ads::MainThreadDispatcher dispatcher([&](const char* m) { errors.push_back(m); });
  std::vector<std::string> ran;
  // Queues more work from inside an update. Running it in the same pass could keep an update from
  // ending if work kept queueing itself.
  dispatcher.Enqueue([&] {
    ran.push_back("first");
    dispatcher.Enqueue([&] { ran.push_back("queued while updating"); });
  });
  dispatcher.Enqueue([] { throw std::runtime_error("boom"); });
  dispatcher.Enqueue([&] { ran.push_back("after the failure"); });

  // Runs the three items queued so far: the first, the one that throws and the one after it. The
  // nested one stays for the second update.
  dispatcher.Update();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure"}));
  EXPECT_EQ(errors, std::vector<std::string>{"boom"});
  dispatcher.Update();
  EXPECT_EQ(ran.back(), "queued while updating");
}

// Destruction, with real delays.
struct MobileAdsLifetimeTest : ::testing::Test {
  engine::Engine engine;
  // No delay scale here, so the 60 s delays are real. The quick unit has none, and the long one
  // loads at once but shows for 60 s.
  kits::ads::MobileAdsSettings settings = kits::ads::AdNetworkSettings::Parse(R"({
    "mobileAds": {
      "initializationDelay": 60,
      "adUnits": {"slow": {"loadDelay": 60}, "quick": {}, "long": {"showSeconds": 60}}
    }
  })")
                                              .mobileAds;
  // Held by the test and not by the engine, so that it can be destroyed early. It is declared
  // after the engine, so it goes first and the log it was given is still there.
  std::unique_ptr<MobileAds> ads = std::make_unique<MobileAds>(settings, engine.log());
};

TEST_F(MobileAdsLifetimeTest, DestroyingTheNetworkDropsPendingEventsWithoutWaitingForThem) {
  Calls calls;
  InterstitialAd ad(*ads, "slow");
  RecordLoads(ad, calls);
  // Leaves a load and an initialization waiting, each with 60 s to go, when the network is
  // destroyed.
  ad.LoadAd(AdRequest{});
  ads->Initialize([&calls](const kits::ads::InitializationStatus&) { calls.Add("initialized"); });

  const auto start = std::chrono::steady_clock::now();
  ads.reset();
  // Half of the 60 s delay: slow machines have ample room, yet waiting for the pending events
  // would exceed it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(calls.size(), 0u);

  // The ad object outlives its network: every call does nothing.
  ad.LoadAd(AdRequest{});
  ad.Show();
  EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(MobileAdsLifetimeTest, DestroyingAnAdWaitsForItsRunningHandlerAndEndsItsEvents) {
  std::atomic<bool> inHandler = false, handlerFinished = false;
  std::atomic<int> calls = 0;
  auto ad = std::make_unique<RewardedAd>(*ads, "quick");
  ad->OnAdLoaded += [&] {
    inHandler = true;
    // Keeps the handler busy long enough for the destruction to begin while it is still inside.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    handlerFinished = true;
  };
  ad->OnAdFailedToShow += [&](const AdError&) { ++calls; };
  ad->LoadAd(AdRequest{});
  // Without this wait the destruction could come before the load has ended, and no handler would
  // be running to wait for.
  ASSERT_TRUE(RealTimeUntil([&] { return inHandler.load(); }));
  ad->Destroy();
  EXPECT_TRUE(handlerFinished) << "Destroy returned while a handler was still running";
  // A show without a ready ad would normally report a failure; after the destruction the count
  // must stay at 0.
  ad->Show();
  ad.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(calls, 0);
}

TEST_F(MobileAdsLifetimeTest, AFullScreenAdIsAPlaceholderWhileShownAndDestroyingItEndsItsEvents) {
  Calls calls;
  auto ad = std::make_unique<RewardedAd>(*ads, "long");
  RecordLoads(*ad, calls);
  ad->OnAdOpening += [&calls] { calls.Add("opening"); };
  ad->OnAdClosed += [&calls] { calls.Add("closed"); };
  ad->LoadAd(AdRequest{});
  ASSERT_TRUE(RealTimeUntil([&] { return calls.size() == 1; }));
  ad->Show();
  // The opening has come and the closing is 60 s away, so the ad is surely on screen for the
  // checks below.
  ASSERT_TRUE(RealTimeUntil([&] { return calls.size() == 2; }));
  const auto shown = ads->Placeholders();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].fullScreen);
  EXPECT_EQ(shown[0].format, kits::ads::AdFormat::Rewarded);
  EXPECT_EQ(shown[0].adUnitId, "long");

  // Ends the show midway: the placeholder goes at once, and no closing is reported for it.
  ad.reset();
  EXPECT_TRUE(ads->Placeholders().empty());
  EXPECT_EQ(calls.Get(), (std::vector<std::string>{"loaded", "opening"}));
}

}  // namespace
