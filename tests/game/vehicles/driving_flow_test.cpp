// The mode's flow: the chosen car, the countdown, the timer, pause, game over, leaving, the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving_scene.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/progress/player_pref_handler.h"

namespace driving_test {
namespace {

using silverback::PlayerPrefHandler;

// Plays the driving mode through its buttons and its clock: choosing a car, counting down, timing,
// pausing, crashing, restarting and going back to the menu. Press clicks the button component of
// an object and returns whether the click was taken, and Child finds an entry of the pause panel
// by name. A button that changes the scene takes effect in a later frame, so the tests run a frame
// or two before reading the active scene. After that the fixture's pointers stand for the objects
// of the new scene. Tests based on GameOver begin in a run already under way.
bool Press(engine::GameObject* object) {
  return object->GetComponent<engine::Button>()->Press();
}

// The named child must exist, because the result of the lookup is dereferenced at once.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  return &parent->transform().Find(name)->gameObject();
}

TEST_F(DrivingScene, TheStoredCarIsShownAndAnyOtherValueShowsNone) {
  struct Case {
    bool stored;
    int value;
    bool first, second;
  };
  // Nothing stored and a stored 0 are different cases: the first falls back to car 1, the second
  // shows no car.
  for (Case c :
       {Case{false, 0, true, false}, Case{true, 1, true, false}, Case{true, 2, false, true},
        Case{true, 0, false, false}, Case{true, 3, false, false}, Case{true, -1, false, false}}) {
    // Clears what the round before has stored, so that the order of the cases does not matter.
    engine.prefs().DeleteAll();
    if (c.stored) PlayerPrefHandler::setSelectedCar(engine.prefs(), c.value);
    LoadRoad();
    EXPECT_EQ(car1->activeSelf(), c.first) << c.stored << " " << c.value;
    EXPECT_EQ(car2->activeSelf(), c.second) << c.stored << " " << c.value;
  }
  // With no car the run still counts down, starts and can be left; the steering finds no car.
  engine.AdvanceSeconds(3.1);
  EXPECT_TRUE(loop->gameStarted);
  // The touch falls on the steering button while no car is there to steer. A behaviour failing
  // over it would be reported by TearDown.
  engine.Service<engine::InputState>().BeginTouch(0, kLeftButton);
  engine.Frame();
  engine.Service<engine::InputState>().EndTouch(0);
  engine.Frame();
  EXPECT_TRUE(Press(pauseButton));
  EXPECT_TRUE(Press(Child(pauseMenu, "Menu")));
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 0);
}

TEST_F(DrivingScene, CountdownReadsThreeTwoOneAndStartsTheCarAfterThreeSeconds) {
  LoadRoad();
  // LoadRoad has already run two frames, so times are measured from the countdown's own start and
  // not from here.
  const float start = countdown->startTime;
  EXPECT_TRUE(countText->gameObject().activeSelf());
  EXPECT_FALSE(timerText->gameObject().activeSelf());
  EXPECT_FALSE(leftButton->activeSelf());

  std::vector<std::string> shown{countText->text};
  while (!loop->gameStarted) {
    engine.Frame(0.02);
    // Also bounds the loop: if the game never started, this would end the test at 3.1 seconds.
    ASSERT_LT(engine.time().time() - start, 3.1f);
    // Notes a text only when it changes and is visible, so many frames of "3" leave one entry.
    if (countText->gameObject().activeSelf() && countText->text != shown.back())
      shown.push_back(countText->text);
    // The start may fall up to one frame of 0.02 seconds early through rounding, hence 2.98 and
    // not 3.
    if (engine.time().time() - start < 2.98f) {
      EXPECT_FALSE(loop->gameStarted);
      EXPECT_FLOAT_EQ(controller->throttle, 0);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_GE(engine.time().time() - start, 2.98f);
  EXPECT_FALSE(countText->gameObject().activeSelf());
  EXPECT_FALSE(countdown->startCountingDown);
  EXPECT_TRUE(timerText->gameObject().activeSelf());
  EXPECT_TRUE(pauseButton->activeSelf());
  EXPECT_TRUE(leftButton->activeSelf());
  EXPECT_TRUE(rightButton->activeSelf());
  EXPECT_TRUE(loop->beginTimer);
  Steps(2);
  EXPECT_FLOAT_EQ(controller->throttle, 1);
  EXPECT_GT(controller->mySpeed, 0);
}

TEST_F(DrivingScene, PausingDuringTheCountdownFreezesIt) {
  LoadRoad();
  // Between one and two seconds have passed, so two of the three remain to be shown.
  engine.AdvanceSeconds(1.5);
  EXPECT_EQ(countText->text, "2");
  ASSERT_TRUE(Press(pauseButton));
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0);
  EXPECT_TRUE(pauseMenu->activeSelf());
  EXPECT_TRUE(resumeButton->activeSelf());
  // Ten seconds would end the countdown more than three times over if it did not stand still with
  // the time scale at 0.
  engine.AdvanceSeconds(10);
  EXPECT_EQ(countText->text, "2");
  EXPECT_FALSE(loop->gameStarted);

  ASSERT_TRUE(Press(resumeButton));
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  EXPECT_FALSE(pauseMenu->activeSelf());
  EXPECT_TRUE(pauseButton->activeSelf());
  // Resuming shows the pause and both steering buttons, countdown or not; the car stays inert
  // until the start.
  EXPECT_TRUE(leftButton->activeSelf());
  EXPECT_TRUE(rightButton->activeSelf());
  // The paused time does not count: 1.5 and 1.4 make 2.9 seconds, just short of the start, and the
  // next 0.2 bring it to 3.1.
  engine.AdvanceSeconds(1.4);
  EXPECT_FALSE(loop->gameStarted);
  EXPECT_FLOAT_EQ(controller->throttle, 0);
  engine.AdvanceSeconds(0.2);
  EXPECT_TRUE(loop->gameStarted);
  EXPECT_TRUE(leftButton->activeSelf());
}

TEST_F(DrivingScene, ACountdownEndingInTheFrameOfAPauseLeavesTheControlsToResume) {
  LoadRoad();
  // Called directly and not through frames, so that the countdown can end below before another
  // frame runs.
  loop->pause();
  // The clock stands still, so the start is moved back instead: five seconds have then passed,
  // more than the three needed.
  countdown->startTime -= 5;
  countdown->updateImage();
  EXPECT_TRUE(loop->gameStarted);
  // The start must not bring the controls back over the open pause panel; resume does that later.
  EXPECT_FALSE(pauseButton->activeSelf());
  EXPECT_FALSE(leftButton->activeSelf());
  EXPECT_TRUE(resumeButton->activeSelf());
  loop->resume();
  EXPECT_TRUE(pauseButton->activeSelf());
  EXPECT_TRUE(leftButton->activeSelf());
  EXPECT_TRUE(rightButton->activeSelf());
}

TEST_F(DrivingScene, TheTimerShowsMinutesSecondsAndHundredths) {
  options.countdown = false;
  LoadRoad();
  // Hundredths are cut off, not rounded: 9.255 shows 25. Minutes run on past 59 and may take three
  // digits: 6000.255 seconds are 100 minutes, 0 seconds and 25 hundredths.
  struct Case {
    double elapsed;
    const char* text;
  };
  loop->beginTimer = true;
  // Halfway through a hundredth, so that the float start time does not tip the figure.
  for (Case c : {Case{0.002, "00:00:00"}, Case{0.505, "00:00:50"}, Case{9.255, "00:09:25"},
                 Case{59.755, "00:59:75"}, Case{61.125, "01:01:12"}, Case{3600.505, "60:00:50"},
                 Case{6000.255, "100:00:25"}}) {
    // Moves the start into the past by the wanted time, so no case has to wait for it.
    loop->startTime = static_cast<float>(engine.time().timeAsDouble() - c.elapsed);
    loop->updateGUITime();
    EXPECT_EQ(timerText->text, c.text) << c.elapsed;
  }
  // Until the timer begins, the text is left alone.
  loop->beginTimer = false;
  timerText->text = "--";
  loop->updateGUITime();
  EXPECT_EQ(timerText->text, "--");
}

TEST_F(DrivingScene, TheTimerRunsFromTheStartAndStandsStillWhilePaused) {
  LoadRoad();
  engine.AdvanceSeconds(3.1);
  ASSERT_TRUE(loop->gameStarted);
  engine.AdvanceSeconds(1.5);
  // 3.1 and 1.5 seconds less the three of the countdown leave about 1.6. The hundredths are left
  // out, since they depend on the exact frame of the start.
  EXPECT_EQ(timerText->text.substr(0, 5), "00:01");
  ASSERT_TRUE(Press(pauseButton));
  const std::string paused = timerText->text;
  EXPECT_FALSE(leftButton->activeSelf());
  EXPECT_FALSE(rightButton->activeSelf());
  EXPECT_FALSE(pauseButton->activeSelf());
  engine.AdvanceSeconds(20);
  EXPECT_EQ(timerText->text, paused);
  ASSERT_TRUE(Press(resumeButton));
  EXPECT_TRUE(leftButton->activeSelf());
  EXPECT_TRUE(rightButton->activeSelf());
  engine.AdvanceSeconds(1);
  // About 1.6 seconds before the pause and 1 after it make 2.6; the twenty in between are not
  // counted.
  EXPECT_EQ(timerText->text.substr(0, 5), "00:02");
}

class GameOver : public DrivingScene {
 protected:
  void SetUp() override {
    LoadRoad();
    // Past the three seconds of the countdown, so the timer has been running for about one.
    engine.AdvanceSeconds(4);
    ASSERT_TRUE(loop->gameStarted);
  }
  // Delivers the contact without any driving, so the crash comes at a known moment. It reads car
  // when called, and so wrecks the new car after another LoadRoad.
  void Crash() {
    engine::GameObject& cop = engine.scenes().GetActiveScene().CreateObject("Cop");
    cop.SetTag("police_car");
    engine.Service<engine::PhysicsWorld>().DeliverCollisionEnter(
        *car, cop.AddComponent<engine::BoxCollider>(), {});
  }
};

TEST_F(GameOver, FreezesTheTimerAndLeavesOnlyRestartAndMenu) {
  Crash();
  engine.Frame();
  const std::string frozen = timerText->text;
  engine.AdvanceSeconds(5);
  EXPECT_EQ(timerText->text, frozen);
  EXPECT_TRUE(pauseMenu->activeSelf());
  EXPECT_FALSE(resumeButton->activeSelf());
  EXPECT_FALSE(pauseButton->activeSelf());
  EXPECT_FALSE(leftButton->activeSelf());
  // A hidden button refuses the press, so a finished run cannot be resumed.
  EXPECT_FALSE(Press(resumeButton));
  // Game over leaves the time running; the timer stands still without the help of the time scale.
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
}

TEST_F(GameOver, RestartReloadsTheDrivingSceneByItsIndexAtNormalSpeed) {
  Crash();
  EXPECT_TRUE(Press(Child(pauseMenu, "Restart")));
  // Twice in one frame loads it once.
  EXPECT_TRUE(Press(Child(pauseMenu, "Restart")));
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
  // These pointers now belong to the reloaded scene, whose loop and car begin afresh.
  EXPECT_FALSE(loop->gameOver);
  EXPECT_FALSE(loop->gameStarted);
  EXPECT_FALSE(controller->exploded);
  EXPECT_EQ(countText->text, "3");

  // From the pause panel as well, which also sets the time running again.
  engine.AdvanceSeconds(4);
  ASSERT_TRUE(Press(pauseButton));
  ASSERT_TRUE(Press(Child(pauseMenu, "Restart")));
  // Read before the next frame, so it is the press itself that sets the time running.
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
  EXPECT_FALSE(loop->gameStarted);
}

TEST_F(GameOver, MainMenuLoadsBuildIndexZero) {
  ASSERT_TRUE(Press(pauseButton));
  ASSERT_TRUE(Press(Child(pauseMenu, "Menu")));
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 0);
  // SetUp loaded the road alone; this pointer is set once the menu scene has been built.
  ASSERT_NE(menu, nullptr);
}

TEST_F(GameOver, ACrashBeforeTheStartKeepsThePanelWhenTheCountdownEnds) {
  // Loads the road again because SetUp has already let the first countdown run out.
  LoadRoad();
  Crash();
  // Long enough for the countdown to end after the crash, which must neither begin the timer nor
  // bring the controls back.
  engine.AdvanceSeconds(3.5);
  EXPECT_TRUE(loop->gameOver);
  EXPECT_FALSE(loop->beginTimer);
  EXPECT_FALSE(pauseButton->activeSelf());
  EXPECT_FALSE(leftButton->activeSelf());
  EXPECT_TRUE(pauseMenu->activeSelf());
  EXPECT_FALSE(resumeButton->activeSelf());
}

TEST_F(DrivingScene, MenuOpensTheCarChoiceAndEachCarButtonDrivesThatCar) {
  LoadMenu();
  ASSERT_TRUE(Press(playButton));
  // The second press may be taken or refused, but a refusal is accepted only if the button is
  // hidden.
  EXPECT_TRUE(Press(playButton) || !playButton->activeSelf());
  EXPECT_FALSE(playButton->activeSelf());
  EXPECT_TRUE(car1Button->activeSelf());
  EXPECT_TRUE(car2Button->activeSelf());
  EXPECT_TRUE(backButton->activeSelf());
  ASSERT_TRUE(Press(backButton));
  EXPECT_TRUE(playButton->activeSelf());
  EXPECT_FALSE(car1Button->activeSelf());
  EXPECT_FALSE(backButton->activeSelf());

  ASSERT_TRUE(Press(playButton));
  ASSERT_TRUE(Press(car2Button));
  EXPECT_EQ(engine.prefs().GetInt("selectedcar"), 2);
  // One frame for the load and another for the new scene to start.
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex(), 1);
  EXPECT_TRUE(car2->activeSelf());
  EXPECT_FALSE(car1->activeSelf());

  LoadMenu();
  ASSERT_TRUE(Press(playButton));
  ASSERT_TRUE(Press(car1Button));
  // Pressing twice before the frame must be harmless: the same car is stored again, replacing the
  // 2 from before.
  ASSERT_TRUE(Press(car1Button));
  EXPECT_EQ(engine.prefs().GetInt("selectedcar"), 1);
  engine.Frame();
  engine.Frame();
  EXPECT_TRUE(car1->activeSelf());
  EXPECT_FALSE(car2->activeSelf());
}

}  // namespace
}  // namespace driving_test
