#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bench/lean_bullet.h"
#include "bench/level_in_play.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/boot.h"
#include "kits/character/third_person_controller.h"
#include "kits/touch/character_rig.h"

namespace {

// The gameplay scene read from its file, as a player meets it: the introduction skipped, PLAY
// pressed and the gorilla on its feet. Walking, it goes round a circle of about 3 m (a full turn
// every 4 s), so it stays on open ground however long the benchmark runs.
class GameplayVisit {
 public:
  explicit GameplayVisit(bool walking) : walking_(walking) {
    silverback::BootGame(engine_, SB_ASSETS_DIR);
    engine_.prefs().SetInt("CutSceneOnce", 1);  // the first-run introduction is behind us
    engine_.scenes().LoadScene("GamePlay");
    engine_.StepFrames(2);  // the scene comes in at the end of the first, starts in the second
    Press("/GamePlay/Canvas/SkipAnimation");
    // PLAY shows with the mission panel, once the skipped introduction has handed over.
    for (int i = 0; i < 600 && !engine_.Find("/GamePlay/Canvas/PlayButton"); ++i)
      engine_.Frame();
    Press("/GamePlay/Canvas/PlayButton");
    gorilla_ = engine_.Find("/GamePlay/GorillaPlayer");
    rig_ = Require(engine_.Find("/GamePlay/Canvas/TouchControlRig"))
               .GetComponent<kits::touch::CharacterRig>();
    body_ = Require(gorilla_).GetComponent<engine::Rigidbody>();
    controller_ = Require(gorilla_).GetComponent<kits::character::ThirdPersonController>();
    if (!rig_ || !body_ || !controller_) throw std::runtime_error("the gorilla is not set up");
    for (int i = 0; i < 120; ++i)
      Frame();
  }

  engine::Engine& engine() { return engine_; }
  engine::PhysicsWorld& physics() { return engine_.Service<engine::PhysicsWorld>(); }
  engine::Rigidbody& body() { return *body_; }
  bool grounded() const { return controller_->isGrounded(); }

  // One frame of play, the stick held as the player would hold it.
  void Frame() {
    Steer();
    engine_.Frame();
  }

 private:
  static engine::GameObject& Require(engine::GameObject* object) {
    if (!object) throw std::runtime_error("the gameplay scene lacks an object the benchmark needs");
    return *object;
  }

  void Press(const std::string& path) {
    auto* button = Require(engine_.Find(path)).GetComponent<engine::Button>();
    if (!button || !button->Press()) throw std::runtime_error(path + " does not answer");
    engine_.Frame();
  }

  void Steer() {
    if (!walking_) return;
    const double turn = 2 * 3.14159265358979 * static_cast<double>(frame_++) / 240.0;
    rig_->SetJoystick(static_cast<float>(std::sin(turn)), static_cast<float>(std::cos(turn)));
  }

  engine::Engine engine_;
  bool walking_;
  long long frame_ = 0;
  engine::GameObject* gorilla_ = nullptr;
  kits::touch::CharacterRig* rig_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  kits::character::ThirdPersonController* controller_ = nullptr;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// One frame of the gameplay scene (arg 0: the gorilla standing, 1: walking) against one step of
// a lean Bullet world of the same scene (bench/lean_bullet.h), taken in turns in the same loop so
// that both figures come from the same minutes of a shared machine; one engine in the process.
// The time shown is the frame's; "step_us" is the Bullet step's and "ratio" the frame over it.
void BM_GameplayFrame(benchmark::State& state) {
  const bool walking = state.range(0) != 0;
  GameplayVisit play(walking);
  bench::LeanBullet bullet(play.engine());
  double frames = 0, steps = 0;
  long taken = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    play.Frame();
    const auto framed = Clock::now();
    if (taken++ % bench::kTakeUpEvery == 0) bullet.TakeUp(play.engine());
    bullet.Follow();
    const auto followed = Clock::now();
    bullet.Step();
    const auto stepped = Clock::now();
    frames += Seconds(framed - start);
    steps += Seconds(stepped - followed);
    state.SetIterationTime(Seconds(framed - start));
  }
  if (!play.grounded()) state.SkipWithError("the gorilla left the ground");
  const double n = static_cast<double>(state.iterations());
  state.counters["step_us"] = steps / n * 1e6;
  state.counters["ratio"] = frames / steps;
  state.counters["colliders"] = play.physics().colliderCount();
  state.counters["bodies"] = play.physics().bodyCount();
  state.counters["lean_objects"] = static_cast<double>(bullet.objects());
  state.counters["engine_objects"] = play.physics().simulatedObjectCount();
}
BENCHMARK(BM_GameplayFrame)
    ->ArgName("walking")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The ground check of the gorilla's controller on its own: one ray down from the capsule's centre.
void BM_GameplayGroundCheck(benchmark::State& state) {
  GameplayVisit play(false);
  engine::PhysicsWorld& world = play.physics();
  const engine::Vector3 from = play.body().transform().position() + engine::Vector3{0, 2, 0};
  for (auto _ : state)
    benchmark::DoNotOptimize(world.Raycast(from, engine::Vector3::down(), 2.1f,
                                           engine::PhysicsWorld::kAllLayers, false));
}
BENCHMARK(BM_GameplayGroundCheck);

}  // namespace
