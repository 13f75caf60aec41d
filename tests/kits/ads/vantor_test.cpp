/*
 * Drives the Advertisement system through initialization, loading and showing, and compares what
 * its listeners hear as lines of text. The system lives in an engine and is built from JSON
 * settings; a request returns first and its answer arrives while frames run. One Recorder
 * implements the three listener interfaces, so the order of calls across them is checked as well.
 * A placement can be shown only after initialization and a load, and each show needs a new load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kits/ads/ad_network_settings.h"
#include "kits/ads/vantor/advertisement.h"
#include "wait.h"

using kits::ads::vantor::Advertisement;
using kits::ads::vantor::InitializationError;
using kits::ads::vantor::LoadError;
using kits::ads::vantor::ShowCompletionState;
using kits::ads::vantor::ShowError;
using kits::ads::vantor::ToString;
using kitstest::FramesUntil;

namespace {

// The zero delay scale lets answers arrive within a few frames. Each placement is set up for one
// outcome, and "video" keeps the defaults. No defaultPlacement is given, and the load test relies
// on that when it asks for a name that is not listed.
constexpr const char* kSettings = R"({
  "delayScale": 0,
  "vantor": {
    "placements": {
      "video": {},
      "skippable": {"show": "skipped", "click": true},
      "unsure": {"show": "undetermined"},
      "empty": {"fill": "no-inventory"},
      "slow": {"fill": "error", "error": {"code": "Timeout", "message": "Took too long"}},
      "broken": {"show": "failed", "showError": {"code": "VideoPlayerError", "message": "No codec"}}
    }
  }
})";

// Records every call as text. Plain members: the calls must come on the main thread.
class Recorder final : public kits::ads::vantor::InitializationListener,
                       public kits::ads::vantor::LoadListener,
                       public kits::ads::vantor::ShowListener {
 public:
  std::vector<std::string> calls;
  // Once one call has come from another thread this stays false, so a single check at the end of a
  // test covers all calls before it.
  bool allOnMainThread = true;

  void OnInitializationComplete() override { Add("initialized"); }
  void OnInitializationFailed(InitializationError e, const std::string& message) override {
    Add("initialization failed " + std::string(ToString(e)) + " " + message);
  }
  void OnLoadComplete(const std::string& placement) override { Add("loaded " + placement); }
  void OnLoadFailed(const std::string& placement, LoadError e,
                    const std::string& message) override {
    Add("load failed " + placement + " " + std::string(ToString(e)) + " " + message);
  }
  void OnShowFailed(const std::string& placement, ShowError e,
                    const std::string& message) override {
    Add("show failed " + placement + " " + std::string(ToString(e)) + " " + message);
  }
  void OnShowStart(const std::string& placement) override { Add("start " + placement); }
  void OnShowClick(const std::string& placement) override { Add("click " + placement); }
  void OnShowComplete(const std::string& placement, ShowCompletionState state) override {
    Add("complete " + placement + " " + std::string(ToString(state)));
  }

 private:
  void Add(std::string call) {
    allOnMainThread = allOnMainThread && std::this_thread::get_id() == main_;
    calls.push_back(std::move(call));
  }
  // Taken when the recorder is constructed, so a recorder must be created on the thread that runs
  // the frames.
  std::thread::id main_ = std::this_thread::get_id();
};

// The order of the members matters: vantor is initialized from engine and so has to come after it.
// The recorder is declared last and therefore destroyed first, while the engine and its system
// still exist; no frame may run after that point.
struct VantorTest : ::testing::Test {
  engine::Engine engine;
  Advertisement& vantor = Add(engine, kSettings);
  Recorder recorder;

  // Static, so that a test can also set up a second engine with other settings. The engine takes
  // ownership of the system through the unique_ptr, which is why the reference is fetched back
  // from it; it is valid only as long as that engine lives.
  static Advertisement& Add(engine::Engine& e, const char* json) {
    auto settings = kits::ads::AdNetworkSettings::Parse(json, "test settings");
    e.AddSystem(std::make_unique<Advertisement>(settings.vantor, e.log()));
    return *e.FindService<Advertisement>();
  }
  // Compares with >= because one frame can deliver several calls and step over the exact count.
  // Gives false when the time limit of FramesUntil runs out.
  bool CallsReach(size_t count) {
    return FramesUntil(engine, [&] { return recorder.calls.size() >= count; });
  }
  // Brings the system to the initialized state and then empties the record, so a test can count
  // its own calls from zero. The record must be empty beforehand, since calls[0] is taken to be
  // the answer.
  void Initialize() {
    vantor.Initialize("game-1", false, recorder);
    ASSERT_TRUE(CallsReach(1));
    ASSERT_EQ(recorder.calls[0], "initialized");
    recorder.calls.clear();
  }
};

TEST_F(VantorTest, InitializationCompletesOrFailsWithItsErrorOnTheMainThread) {
  vantor.Initialize("game-1", true, recorder);
  ASSERT_TRUE(CallsReach(1));
  EXPECT_TRUE(vantor.isInitialized());
  EXPECT_TRUE(vantor.testMode());

  // The outcome of initialization is part of the settings, so each further outcome gets its own
  // engine. The recorder is shared and not cleared, which is why the awaited count rises from 1 to
  // 2 to 3.
  engine::Engine other;
  Advertisement& failing = Add(other, R"({"delayScale": 0, "vantor": {
      "initialization": "failed",
      "initializationError": {"code": "AdBlockerDetected", "message": "Blocked"}}})");
  failing.Initialize("game-1", false, recorder);
  ASSERT_TRUE(FramesUntil(other, [&] { return recorder.calls.size() >= 2; }));
  EXPECT_FALSE(failing.isInitialized());

  engine::Engine third;
  // These settings let the first engine initialize, so the empty game id alone causes this
  // failure.
  Advertisement& noGame = Add(third, kSettings);
  noGame.Initialize("", false, recorder);
  ASSERT_TRUE(FramesUntil(third, [&] { return recorder.calls.size() >= 3; }));

  EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                "initialized", "initialization failed AdBlockerDetected Blocked",
                                "initialization failed InvalidArgument The game id is empty"}));
  EXPECT_TRUE(recorder.allOnMainThread);
}

TEST_F(VantorTest, LoadsReportToTheirListener) {
  // Loading before initialization is answered through the listener too. The record is cleared
  // afterwards because Initialize expects its own answer at index 0.
  vantor.Load("video", recorder);
  ASSERT_TRUE(CallsReach(1));
  EXPECT_EQ(recorder.calls[0], "load failed video InitializeFailed Vantor is not initialized");
  recorder.calls.clear();
  Initialize();

  struct Case {
    const char* placement;
    std::string call;
  };
  // "empty" has no message in the settings and gets a standard text with its name, while "slow"
  // passes on the code and message it was given.
  const Case cases[] = {
      {"video", "loaded video"},
      {"empty", "load failed empty NoFill No fill for placement empty"},
      {"slow", "load failed slow Timeout Took too long"},
      {"unlisted",
       "load failed unlisted InvalidArgument Placement 'unlisted' is not in the network settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    recorder.calls.clear();
    vantor.Load(c.placement, recorder);
    // Even with no delay the answer waits for a frame, so a caller is not re-entered from within
    // its own Load call.
    EXPECT_TRUE(recorder.calls.empty()) << "never inside the call";
    ASSERT_TRUE(CallsReach(1));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{c.call});
  }
  EXPECT_TRUE(recorder.allOnMainThread);
}

TEST_F(VantorTest, ShowsReportStartClickAndCompletionOrFailure) {
  Initialize();
  struct Case {
    const char* placement;
    bool load;
    std::vector<std::string> calls;
  };
  // The last case shows "video" without a load. The first case has loaded and shown it already, so
  // this also proves that one load does not serve two shows.
  const Case cases[] = {
      {"video", true, {"start video", "complete video Completed"}},
      {"skippable", true, {"start skippable", "click skippable", "complete skippable Skipped"}},
      {"unsure", true, {"start unsure", "complete unsure Undetermined"}},
      {"broken", true, {"show failed broken VideoPlayerError No codec"}},
      {"video", false, {"show failed video NotReady Placement 'video' is not ready"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    if (c.load) {
      vantor.Load(c.placement);  // no listener: nothing is reported
      // Without a listener there is no call to wait for, so the state of the placement is polled
      // instead.
      ASSERT_TRUE(FramesUntil(engine, [&] { return vantor.isLoaded(c.placement); }));
    }
    recorder.calls.clear();
    vantor.Show(c.placement, recorder);
    ASSERT_TRUE(CallsReach(c.calls.size()));
    // CallsReach stops as soon as the expected number is there. These extra frames give a surplus
    // call time to arrive, which the comparison below would then catch.
    engine.StepFrames(3);
    EXPECT_EQ(recorder.calls, c.calls);
    EXPECT_FALSE(vantor.isLoaded(c.placement)) << "a show uses the placement up";
  }
  EXPECT_TRUE(recorder.allOnMainThread);
}

// The show lasts 60 seconds and no zero delay scale is set, so it is still open when the
// placeholders are read.
TEST_F(VantorTest, APlacementBeingShownIsAPlaceholder) {
  engine::Engine slowEngine;
  Advertisement& slow =
      Add(slowEngine, R"({"vantor": {"placements": {"video": {"showSeconds": 60}}}})");
  slow.Initialize("game-1", true, recorder);
  ASSERT_TRUE(FramesUntil(slowEngine, [&] { return recorder.calls.size() == 1; }));
  slow.Load("video", recorder);
  ASSERT_TRUE(FramesUntil(slowEngine, [&] { return recorder.calls.size() == 2; }));
  slow.Show("video", recorder);
  // The third call, after initialization and load, belongs to the show; from then on the placement
  // is on screen.
  ASSERT_TRUE(FramesUntil(slowEngine, [&] { return recorder.calls.size() == 3; }));
  const auto shown = slow.Placeholders();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].adUnitId, "video");
  EXPECT_TRUE(shown[0].fullScreen);
  // Follows from the true passed to Initialize above.
  EXPECT_TRUE(shown[0].testMode);
}

// Load takes the listener by reference and does not keep it alive, so it can vanish between
// request and answer. Both loads name the same placement, and the surviving listener must still
// get exactly one answer.
TEST_F(VantorTest, ADestroyedListenerIsNotCalled) {
  Initialize();
  auto gone = std::make_unique<Recorder>();
  vantor.Load("video", *gone);
  vantor.Load("video", recorder);
  gone.reset();
  ASSERT_TRUE(CallsReach(1));
  engine.StepFrames(3);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"loaded video"});
}

}  // namespace
