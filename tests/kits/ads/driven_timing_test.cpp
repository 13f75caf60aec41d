// Networks whose delays follow a driven clock (the engine's, when a script steps fixed frames):
// events come in the same frame on every run, the first network's still on its own thread.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kits/ads/ad_network_settings.h"
#include "kits/ads/common/event_thread.h"
#include "kits/ads/mobile/interstitial_ad.h"
#include "kits/ads/mobile/mobile_ads.h"
#include "kits/ads/vantor/advertisement.h"
#include "wait.h"

using kits::ads::AdRequest;
using kits::ads::DelayTiming;
using kits::ads::EventThread;
using kits::ads::InterstitialAd;
using kits::ads::MobileAds;
using kits::ads::vantor::Advertisement;
using kitstest::Calls;

namespace {

TEST(DrivenEventThread, TasksRunWhenTheClockReachesThemAndAdvanceWaitsForThem) {
  // The first argument scales the delays; 1 leaves them as posted.
  EventThread thread(1, {}, DelayTiming::Driven);
  std::mutex mutex;
  std::vector<std::string> ran;
  std::thread::id ranOn;
  // Makes a task that notes its name and thread. The name is captured by copy because the
  // parameter is gone by the time the task runs; the lists are shared by reference and guarded by
  // the mutex.
  const auto record = [&](std::string name) {
    return [&, name] {
      std::lock_guard lock(mutex);
      ran.push_back(name);
      ranOn = std::this_thread::get_id();
    };
  };
  // Posted out of order on purpose: the tasks must run by due time, 0, 0.5 and 1, not in the order
  // of the calls.
  thread.Post(1.0, record("at 1"));
  thread.Post(0.5, [&] {
    record("at 0.5")();
    thread.Post(0, record("posted at 0.5"));  // due at once: in the same advance
    // Counted from the clock at 0.5, so it is due at 0.75: past the first advance to 0.6, within
    // the second.
    thread.Post(0.25, record("at 0.75"));
  });
  thread.Post(0, record("at 0"));

  // Real time passing moves nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard lock(mutex);
    EXPECT_TRUE(ran.empty());
  }
  // Returns only when the tasks due by 0.6 have run on the other thread, so the list can be
  // checked at once without polling.
  thread.AdvanceTo(0.6);
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<std::string>{"at 0", "at 0.5", "posted at 0.5"}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
  }
  // Sixty steps of 1/60 s reach 1 s whatever the rounding of their sum.
  double now = 0.6;
  // Adds 24 / 60 = 0.4 to 0.6. The sum may land a hair under 1, and the task at 1 must run all the
  // same.
  for (int i = 0; i < 24; ++i)
    now += 1.0 / 60.0;
  thread.AdvanceTo(now);
  std::lock_guard lock(mutex);
  EXPECT_EQ(ran, (std::vector<std::string>{"at 0", "at 0.5", "posted at 0.5", "at 0.75", "at 1"}));
}

TEST(DrivenEventThread, TheClockNeverGoesBackAndADelayScaleStillApplies) {
  // A scale of 2 doubles each delay, so the task posted at 5 with a delay of 1 is due at 7: not
  // yet at 6.9, but exactly at 7.
  EventThread thread(2, {}, DelayTiming::Driven);
  std::atomic<int> ran = 0;
  thread.AdvanceTo(5);
  thread.AdvanceTo(1);             // ignored
  thread.Post(1, [&] { ++ran; });  // due at 5 + 1 * 2
  thread.AdvanceTo(6.9);
  EXPECT_EQ(ran, 0);
  thread.AdvanceTo(7);
  EXPECT_EQ(ran, 1);
  // With a scale of 0 the delay of 100 becomes nothing, so the task is due at the present 7.
  // Advancing to that same time again must still run it.
  thread.SetDelayScale(0);
  thread.Post(100, [&] { ++ran; });
  thread.AdvanceTo(7);
  EXPECT_EQ(ran, 2);
}

TEST(DrivenEventThread, AdvanceDoesNothingToARealTimeThread) {
  EventThread thread(1, {}, DelayTiming::RealTime);
  std::atomic<int> ran = 0;
  // Thirty real seconds are far more than this test takes, so a run here could only come from the
  // advance.
  thread.Post(30, [&] { ++ran; });
  thread.AdvanceTo(1000);
  EXPECT_EQ(ran, 0);
}

// No delay scale is set, so the half seconds count in full. The script unit fails its first load
// and fills the next.
constexpr const char* kSettings = R"({
  "mobileAds": {"adUnits": {"slow": {"loadDelay": 0.5}, "script": {"fill": ["no-inventory", "loaded"]}}},
  "vantor": {"placements": {"slow": {"loadDelay": 0.5}}}
})";

struct DrivenNetworks : ::testing::Test {
  DrivenNetworks() {
    const auto settings = kits::ads::AdNetworkSettings::Parse(kSettings, "test settings");
    // Handing over the engine's time is what makes the delays follow its frames. The engine owns
    // both networks from here on, hence the plain pointers looked up afterwards.
    engine.AddSystem(std::make_unique<MobileAds>(settings.mobileAds, engine.log(), &engine.time()));
    engine.AddSystem(
        std::make_unique<Advertisement>(settings.vantor, engine.log(), &engine.time()));
    first = engine.FindService<MobileAds>();
    second = engine.FindService<Advertisement>();
  }
  engine::Engine engine;
  MobileAds* first = nullptr;
  Advertisement* second = nullptr;
};

// A listener that notes the frame of each call.
struct FrameListener final : kits::ads::vantor::InitializationListener,
                             kits::ads::vantor::LoadListener {
  explicit FrameListener(engine::Engine& e) : engine(e) {}
  // Initialization and loads go into the same list, so its order and length tell of both. It needs
  // no lock, since only the first network calls from its own thread.
  void OnInitializationComplete() override { frames.push_back(engine.time().frameCount()); }
  void OnInitializationFailed(kits::ads::vantor::InitializationError, const std::string&) override {
  }
  void OnLoadComplete(const std::string&) override { frames.push_back(engine.time().frameCount()); }
  void OnLoadFailed(const std::string&, kits::ads::vantor::LoadError, const std::string&) override {
  }
  engine::Engine& engine;
  std::vector<int64_t> frames;
};

TEST_F(DrivenNetworks, EventsComeInTheFrameWhoseTimeReachesThem) {
  // Puts the requests on a known frame: the first load is asked in frame 1, and the second in
  // frame 2.
  engine.Frame();  // the clock at 1/60 s
  // Atomic because the handler writes them on the network's thread while the test reads them on
  // its own.
  std::atomic<int64_t> loadedFrame = -1;
  std::atomic<bool> onNetworkThread = false;
  const std::thread::id main = std::this_thread::get_id();
  InterstitialAd ad(*first, "slow");
  ad.OnAdLoaded += [&] {
    loadedFrame = engine.time().frameCount();
    onNetworkThread = std::this_thread::get_id() != main;
  };
  ad.LoadAd(AdRequest{});
  FrameListener listener(engine);
  second->Initialize("game", false, listener);
  // Completes the initialization in frame 2, the first entry in the list, before the load that
  // relies on it.
  engine.Frame();
  second->Load("slow", listener);

  // Loads of 0.5 s, asked at 1/60 s and 2/60 s, end in frames 31 and 32, however long the frames
  // take in real time.
  while (engine.time().frameCount() < 40) {
    engine.Frame();
    // Uneven real time between frames must not shift the events: 1/60 + 30/60 is frame 31, and
    // 2/60 + 30/60 is frame 32.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(loadedFrame, 31);
  EXPECT_TRUE(onNetworkThread);
  EXPECT_EQ(listener.frames, (std::vector<int64_t>{2, 32}));
}

TEST_F(DrivenNetworks, PausedGameTimeDoesNotHoldTheNetworks) {
  // A scale of 0 halts game time while frames go on. The half-second load must still end within
  // 0.55 s of them.
  engine.time().SetTimeScale(0);
  InterstitialAd ad(*first, "slow");
  std::atomic<bool> loaded = false;
  ad.OnAdLoaded += [&] { loaded = true; };
  ad.LoadAd(AdRequest{});
  engine.AdvanceSeconds(0.55);
  EXPECT_TRUE(loaded);
}

TEST_F(DrivenNetworks, NewSettingsAnswerLaterRequestsAndRestartTheScripts) {
  Calls calls;
  InterstitialAd ad(*first, "script");
  ad.OnAdLoaded += [&] { calls.Add("loaded"); };
  // Notes every failure with the same words, so the unknown unit further down also shows as "no
  // inventory".
  ad.OnAdFailedToLoad += [&](const kits::ads::AdError&) { calls.Add("no inventory"); };
  ad.LoadAd(AdRequest{});
  engine.Frame();
  ad.LoadAd(AdRequest{});
  engine.Frame();
  EXPECT_EQ(calls.Get(), (std::vector<std::string>{"no inventory", "loaded"}));

  // The same settings again start the unit's script from its first entry.
  first->Configure(kits::ads::AdNetworkSettings::Parse(kSettings, "again").mobileAds);
  ad.LoadAd(AdRequest{});
  engine.Frame();
  // Settings without the unit fail it as unknown.
  first->Configure(kits::ads::AdNetworkSettings::Parse(R"({"mobileAds": {}})", "none").mobileAds);
  ad.LoadAd(AdRequest{});
  engine.Frame();
  EXPECT_EQ(calls.Get(),
            (std::vector<std::string>{"no inventory", "loaded", "no inventory", "no inventory"}));

  FrameListener listener(engine);
  second->Initialize("game", false, listener);
  engine.Frame();
  // The new settings give the unit no load delay, so the load asked after them ends in the very
  // next frame. The two entries are the initialization and that load.
  second->Configure(
      kits::ads::AdNetworkSettings::Parse(R"({"vantor": {"placements": {"slow": {}}}})", "fast")
          .vantor);
  second->Load("slow", listener);
  engine.Frame();
  EXPECT_EQ(listener.frames.size(), 2u);
}

}  // namespace
