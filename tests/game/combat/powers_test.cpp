// Special powers: the timeline of one firing, firings that overlap, pausing, and the camera shake.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/services.h"
#include "engine/ui/button.h"
#include "game/combat/powers_controller.h"
#include "game/combat/shake_cam.h"
#include "kits/character/follow_camera.h"
#include "kits/touch/character_rig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using silverback::PowersController;

// The first two times count from DoAction(), the cool-down counts from the moment the effect
// appears. Power 1, for example, lights its hands at 0.5, spawns its effect at 0.8 and gets its
// button back at 0.8 + 1.5 = 2.3 seconds.
struct Timing {
  float handsAt;   // powerTimeAH
  float effectAt;  // powerTime
  float coolDown;  // destroyTime
};

// The gorilla with its animator, hands and power point, the HUD's three power buttons, the
// on-screen rig and a following camera that can shake.
class PowersFixture : public ::testing::Test {
 protected:
  // The hands come before the effect in all three rows, which leaves a window in which they can be
  // seen lit before the effect step turns them off.
  static constexpr Timing kTimings[3] = {
      {0.3f, 1.0f, 2.0f}, {0.5f, 0.8f, 1.5f}, {0.2f, 0.6f, 1.0f}};

  PowersFixture() {
    engine::InstallServices(engine);
    // The sink goes in before the scene objects are created, so errors logged while the scene is
    // being built are collected too and fail the test in TearDown().
    engine.log().AddSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    // The rig has to exist under this name before the PowersController is created further down,
    // because the controller looks it up by name at that point.
    rig = &engine.CreateObject(kits::touch::CharacterRig::kObjectName);
    rig->AddComponent<kits::touch::CharacterRig>();

    camera = &engine.CreateObject("MainCamera");
    camera->transform().SetPosition({5, 8, -10});
    auto& cam = camera->AddComponent<engine::Camera>();
    follow = &camera->AddComponent<kits::character::FollowCamera>();
    // With following switched off nothing but a shake moves the camera, and a test can tell that
    // the end of a shake is what switches it on.
    follow->SetEnabled(false);
    camera->AddComponent<silverback::ShakeCam>();

    GameObject& gorilla = engine.CreateObject("GorillaPlayer");
    animator = &gorilla.AddComponent<engine::Animator>();
    animator->AddParameter("GorillaAttacks", engine::AnimatorParameterType::Int);
    point = &engine.scenes().GetActiveScene().CreateObject("PowerPoint", &gorilla.transform());
    point->transform().SetLocalPosition({0, 2, 1});

    powers = &engine.CreateObject("Powers").AddComponent<PowersController>();
    for (int i = 0; i < 3; ++i) {
      silverback::Powers p;
      const std::string n = std::to_string(i);
      GameObject& effect = engine.scenes().templates().CreateObject("Effect" + n);
      effect.transform().SetLocalPosition({0, 0, 2});
      p.powersParticle = &effect;
      // Each power has its own pair of hands, so that when two firings overlap a test can see
      // whose hands were lit.
      for (int h = 0; h < 2; ++h) {
        GameObject& hand = engine.scenes().GetActiveScene().CreateObject(
            "Hand" + n + "_" + std::to_string(h), &gorilla.transform(), false);
        hands[i].push_back(&hand);
        p.powersParOnHand.emplace_back(&hand);
      }
      p.pos = &point->transform();
      p.anim = animator;
      GameObject& button = engine.CreateObject("Power" + n);
      buttons[i] = &button;
      p.powerBtn = &button.AddComponent<engine::Button>();
      p.powerTimeAH = kTimings[i].handsAt;
      p.powerTime = kTimings[i].effectAt;
      p.destroyTime = kTimings[i].coolDown;
      p.cam = &cam;
      // The list stores a copy of p. A test that wants other timings must change the entry in
      // powers->powers.
      powers->powers.push_back(p);
    }
    engine.Frame();
    EXPECT_EQ(powers->controller.get(), rig) << "found by name when created";
  }

  // A test that provokes an error has to clear the list before it ends. The message is evaluated
  // only when the check fails, so front() is not called on an empty list.
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  // Seconds since `from`, stepping frames.
  void At(double from, double t) { engine.AdvanceSeconds(from + t - engine.time().timeAsDouble()); }
  // Take this right before DoAction() and pass it to At(), which advances by the time still
  // missing: with a start of 5.0 and a clock at 5.3, At(5.0, 0.5) steps 0.2 seconds. The times
  // given to At() must therefore rise within a test.
  double Now() { return engine.time().timeAsDouble(); }
  bool HandsLit(int i) const { return hands[i][0]->activeSelf() && hands[i][1]->activeSelf(); }
  // Not the opposite of HandsLit(): with one hand on and one off both return false, so a half-lit
  // pair fails either check.
  bool HandsOff(int i) const { return !hands[i][0]->activeSelf() && !hands[i][1]->activeSelf(); }
  int Effects(int i) const { return point->transform().childCount() > 0 ? Count(i) : 0; }
  // Copies are told apart by name, which works because a spawned effect keeps its template's name.
  // Only direct children of the power point are counted.
  int Count(int i) const {
    int n = 0;
    for (engine::Transform* child : point->transform().children())
      if (child->gameObject().name() == "Effect" + std::to_string(i)) ++n;
    return n;
  }
  int Animation() const { return animator->GetInteger("GorillaAttacks"); }

  engine::Engine engine;
  std::vector<std::string> errors;
  GameObject* rig = nullptr;
  GameObject* camera = nullptr;
  kits::character::FollowCamera* follow = nullptr;
  engine::Animator* animator = nullptr;
  GameObject* point = nullptr;
  PowersController* powers = nullptr;
  std::vector<GameObject*> hands[3];
  GameObject* buttons[3] = {};
};

class PowerTimeline : public PowersFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PowerTimeline, WindUpEffectControlsAndCoolDown) {
  const int i = GetParam();
  const Timing t = kTimings[i];
  // Time moves in frames, so an event can land a little after its nominal moment. Each one is
  // checked this much before and after.
  const double e = 0.02;
  const double t0 = Now();
  powers->DoAction(i);
  EXPECT_EQ(powers->a, i);
  EXPECT_FALSE(rig->activeSelf()) << "the controls hide for the wind-up";
  EXPECT_FALSE(buttons[i]->activeSelf());
  EXPECT_EQ(Animation(), i + 1);

  At(t0, t.handsAt - e);
  EXPECT_TRUE(HandsOff(i));
  At(t0, t.handsAt + e);
  EXPECT_TRUE(HandsLit(i));

  At(t0, t.effectAt - e);
  EXPECT_EQ(Effects(i), 0);
  EXPECT_FALSE(rig->activeSelf());
  At(t0, t.effectAt + e);
  // An ASSERT, because the next check takes child 0 and needs it to exist.
  ASSERT_EQ(Effects(i), 1);
  EXPECT_EQ(point->transform().GetChild(0)->localPosition(), (Vector3{0, 0, 2}))
      << "placed by the template's own local position under the point";
  EXPECT_TRUE(HandsOff(i));
  EXPECT_TRUE(rig->activeSelf());
  EXPECT_EQ(Animation(), 0);
  EXPECT_FALSE(buttons[i]->activeSelf());

  At(t0, t.effectAt + t.coolDown - e);
  EXPECT_FALSE(buttons[i]->activeSelf());
  EXPECT_EQ(Effects(i), 1);
  At(t0, t.effectAt + t.coolDown + e);
  EXPECT_TRUE(buttons[i]->activeSelf()) << "the power can be fired again";
  // Power 0 spawns at 1.0 with a cool-down of 2.0, so its button returns at 3.0 and its effect
  // goes at 5.0. For the other two both happen together, at 2.3 for power 1 and 1.6 for power 2.
  if (i == 0) {
    EXPECT_EQ(Effects(i), 1) << "power 0's effect stays one cool-down longer";
    At(t0, t.effectAt + 2 * t.coolDown - e);
    EXPECT_EQ(Effects(i), 1);
    At(t0, t.effectAt + 2 * t.coolDown + e);
  }
  EXPECT_EQ(Effects(i), 0);
}

INSTANTIATE_TEST_SUITE_P(Powers, PowerTimeline, ::testing::Values(0, 1, 2));

TEST_F(PowersFixture, OnlyTheThreePowersFire) {
  for (int i : {3, -1, 7}) {
    powers->DoAction(i);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_EQ(Animation(), 0);
    EXPECT_FALSE(powers->IsInvoking("EnableHandPow"));
  }
  // A rejected index is not stored either: `a` still has its initial 0.
  EXPECT_EQ(powers->a, 0);
}

TEST_F(PowersFixture, AnOverlappingFiringLightsTheHandsOfThePowerFiredLast) {
  const double t0 = Now();
  powers->DoAction(0);  // hands at 0.3, effect at 1.0
  At(t0, 0.1);
  powers->DoAction(1);  // hands at 0.6, effect at 0.9
  EXPECT_EQ(powers->a, 1);
  // This moment lies after power 0's hand time of 0.3 but before power 1's own at 0.1 + 0.5 = 0.6,
  // so the lit hands can only come from power 0's pending call.
  At(t0, 0.35);
  EXPECT_TRUE(HandsOff(0)) << "the pending call of power 0 reads `a` when it runs";
  EXPECT_TRUE(HandsLit(1));
  // The controls come back at the first spawning step, though power 0 still winds up.
  At(t0, 0.92);
  EXPECT_EQ(Effects(1), 1);
  EXPECT_EQ(Effects(0), 0);
  EXPECT_TRUE(rig->activeSelf());
  EXPECT_EQ(Animation(), 0);
  At(t0, 1.02);
  // Although `a` is 1 by now, power 0 still spawns its own effect: the routine keeps the index it
  // was started with, unlike the hand call.
  EXPECT_EQ(Effects(0), 1);
  // Each routine holds its own effect.
  At(t0, 0.9 + 1.5 + 0.02);
  EXPECT_EQ(Effects(1), 0);
  EXPECT_EQ(Effects(0), 1);
  EXPECT_TRUE(buttons[1]->activeSelf());
  At(t0, 1.0 + 4.0 + 0.02);
  EXPECT_EQ(Effects(0), 0);
}

TEST_F(PowersFixture, HandsLitAfterTheEffectStayLitUntilThePowerNextGoesOff) {
  // The effect step at 0.6 turns the hands off before the hand call at 1.5 turns them on, and
  // nothing later in that firing turns them off again.
  powers->powers[2].powerTimeAH = 1.5f;  // longer than its powerTime of 0.6
  const double t0 = Now();
  powers->DoAction(2);
  At(t0, 0.62);
  EXPECT_EQ(Effects(2), 1);
  EXPECT_TRUE(HandsOff(2));
  At(t0, 1.52);
  EXPECT_TRUE(HandsLit(2));
  At(t0, 1.6 + 1.0);
  EXPECT_TRUE(buttons[2]->activeSelf());
  EXPECT_TRUE(HandsLit(2));
  const double t1 = Now();
  powers->DoAction(2);
  // The second firing's effect step at 0.6 puts out the hands left over from the first. Its own
  // hand call is due at 1.5 and has not run yet.
  At(t1, 0.62);
  EXPECT_TRUE(HandsOff(2));
}

TEST_F(PowersFixture, AFiringStandsStillWhilePaused) {
  const double t0 = Now();
  powers->DoAction(1);
  // Power 1 lights its hands at 0.5 and spawns at 0.8, so 0.1 and 0.4 seconds remain when the
  // pause begins. After it the checks at 0.12 and 0.42 fall just past those remainders.
  At(t0, 0.4);
  engine.time().SetTimeScale(0);
  engine.AdvanceSeconds(10);
  EXPECT_TRUE(HandsOff(1));
  EXPECT_EQ(Effects(1), 0);
  EXPECT_FALSE(rig->activeSelf());
  engine.time().SetTimeScale(1);
  const double t1 = Now();
  At(t1, 0.12);
  EXPECT_TRUE(HandsLit(1));
  At(t1, 0.42);
  EXPECT_EQ(Effects(1), 1);
  EXPECT_TRUE(rig->activeSelf());
}

TEST_F(PowersFixture, PowerZeroShakesTheCameraAndGivesItsFollowBack) {
  const Vector3 rest = camera->transform().position();
  const double t0 = Now();
  powers->DoAction(0);
  // The shake starts with the effect at 1.0, so this looks 0.1 seconds into it. By 0.55 seconds it
  // must be over.
  At(t0, 1.0 + 0.1);
  const Vector3 shaken = camera->transform().position();
  EXPECT_NE(shaken, rest);
  EXPECT_LE(std::abs(shaken.x - rest.x), 0.1f + 1e-5f) << "magnitude 0.1, sideways";
  EXPECT_NEAR(shaken.y, rest.y, 1e-5f);
  EXPECT_NEAR(shaken.z, rest.z, 1e-5f);
  EXPECT_FALSE(follow->enabled());
  At(t0, 1.0 + 0.55);
  EXPECT_TRUE(engine::Approximately(camera->transform().position(), rest, 1e-5f));
  EXPECT_TRUE(follow->enabled());
}

TEST_F(PowersFixture, WithoutAShakeCamPowerZeroStillGivesTheControlsBack) {
  engine.Destroy(*camera->GetComponent<silverback::ShakeCam>());
  const double t0 = Now();
  powers->DoAction(0);
  At(t0, 1.02);
  EXPECT_TRUE(rig->activeSelf());
  EXPECT_EQ(Effects(0), 1);
  EXPECT_TRUE(HandsOff(0));
  At(t0, 3.02);
  EXPECT_TRUE(buttons[0]->activeSelf());
  // The missing component costs one error and no more: the rest of the firing has already been
  // checked above. The list is cleared below, or TearDown() would fail the test.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ShakeCam"), std::string::npos) << errors[0];
  errors.clear();
}

}  // namespace
